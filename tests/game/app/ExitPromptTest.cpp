// The back key: closing popups, the exit prompt, quitting.
#include <cmath>

#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Sprite.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

using AppTest = GameTest;

namespace {

// Gives null for no node and for several, so a caller's null check also catches a button that is
// drawn twice.
eng::Node* Only(const std::vector<eng::Node*>& nodes) {
    return nodes.size() == 1 ? nodes[0] : nullptr;
}

}  // namespace

TEST_F(AppTest, BackOpensThePromptAndBackClosesIt) {
    StartGame();
    h->seconds(1);
    // The clock has a fraction to show that EndTime is cut to whole seconds: .6 would round up to
    // 1767620001, but 1767620000 is expected.
    h->setClock(1767620000.6);
    pGold = 55;
    h->back();
    EXPECT_TRUE(scene->exitPrompt.showing());
    EXPECT_FALSE(frame().ModalOpen()) << "the prompt is not modal";
    EXPECT_EQ(Showing("ui/exit.png"), 1);
    EXPECT_EQ(Showing("ui/event/button_yes.png"), 1);
    EXPECT_EQ(h->store().getDouble("EndTime"), 1767620000.0);
    EXPECT_EQ(h->store().getFloat("Gold"), 55);

    h->key(eng::KeyCode::Enter);  // only the back key counts
    EXPECT_TRUE(scene->exitPrompt.showing());

    h->back();
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_EQ(Showing("ui/exit.png"), 0);
    // Neither opening nor closing the prompt with the key plays the button sound.
    EXPECT_EQ(h->audio().timesPlayed("sound/button1.wav"), 0);
}

TEST_F(AppTest, BackClosesEveryPopupInsteadOfPrompting) {
    StartGame();
    // One plain popup and one that closes on a tap, so the press must clear the popup list, the
    // layer and the tap-close state together.
    frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"));
    frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"), 0,
                      PopupRole::TapClose);
    pGold = 66;
    h->back();
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_FALSE(frame().popups.TapCloseOpen());
    EXPECT_TRUE(frame().popups.Listed().empty());
    EXPECT_TRUE(frame().popupLayer->children().empty());
    // The press saves the gold even though it opens no prompt.
    EXPECT_EQ(h->store().getFloat("Gold"), 66);
}

TEST_F(AppTest, BackClosesThePanelAndPromptsInOnePress) {
    StartGame();
    h->seconds(1);
    // An open panel, unlike a popup, does not use up the press: the same press closes it and goes
    // on to the prompt.
    ASSERT_TRUE(h->tapNode(*tabs().tabHack));
    ASSERT_TRUE(tabs().panelBackground->isVisible());
    h->back();
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_FALSE(tabs().panelBackground->isVisible());
    EXPECT_TRUE(scene->exitPrompt.showing());
}

TEST_F(AppTest, TapsUnderThePromptKeepEarningAndYesSavesThem) {
    StartGame();
    h->tap(375, 1200);  // dismiss the title
    h->seconds(1);
    h->back();
    ASSERT_TRUE(scene->exitPrompt.showing());
    // The back press has just saved, so this is the stored gold before the next tap adds 2. Yes
    // must save again, or those 2 would be missing from the store.
    const float saved = h->store().getFloat("Gold");
    h->tap(375, 1200);
    EXPECT_EQ(pGold, saved + 2);

    eng::Node* yes = Only(h->spritesShowing("ui/event/button_yes.png"));
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(h->tapNode(*yes));
    EXPECT_TRUE(h->director().isEnded());
    EXPECT_EQ(h->store().getFloat("Gold"), saved + 2) << "nothing earned under the prompt is lost";
    // The tap that earned gold and the back key add no button sound to this count.
    EXPECT_EQ(h->audio().timesPlayed("sound/button1.wav"), 2);  // the title, yes
    EXPECT_TRUE(scene->children().empty()) << "the leaving steps ran";
    EXPECT_FALSE(scene->isScheduled("SaveGoldTick"));
}

TEST_F(AppTest, NoClosesThePrompt) {
    StartGame();
    h->seconds(1);
    h->back();
    eng::Node* no = Only(h->spritesShowing("ui/event/button_no.png"));
    ASSERT_NE(no, nullptr);
    ASSERT_TRUE(h->tapNode(*no));
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_EQ(Showing("ui/exit.png"), 0);
    EXPECT_FALSE(h->director().isEnded());
    // The title is still up in this test, so the one sound is the button's own; a title dismissed
    // by the same tap would have added another.
    EXPECT_EQ(h->audio().timesPlayed("sound/button1.wav"), 1);
}

TEST_F(AppTest, ThePromptShowsOverTheTitle) {
    StartGame();
    ASSERT_TRUE(frame().titleShowing);
    h->back();
    // Popups normally lie below the title. The prompt lifts their layer above it while it shows,
    // and closing the prompt must put the layer back.
    EXPECT_GT(frame().popupLayer->localZOrder(), frame().titleLayer->localZOrder());
    h->back();
    EXPECT_LT(frame().popupLayer->localZOrder(), frame().titleLayer->localZOrder())
        << "popups wait under the title again";
}
