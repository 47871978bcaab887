// The back key over every popup the game opens: what closes, what is saved, and what the
// exit prompt's "no" brings back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/node/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/state/Money.h"
#include "tests/game/GameFixture.h"

namespace {

struct OverPopup {
    const char* popup;
    const char* back;  // what "no" brings back: "roulette", "confiscation" or nothing
};

class BackKeyTest : public GameTest, public ::testing::WithParamInterface<OverPopup> {
  protected:
    static void Save(eng::Store& s) {
        Levels("Rob", {1}, 2)(s);
        TutorialsDone(s);
        s.setInt("DestFiredIndex", 16);  // no blacklist firing on its own
        s.setBool("FirstRoulet", true);
    }
    void Open(const std::string& popup) {
        if (popup == "settlement") {
            // A second start, an hour after the first one ended: the time away is settled.
            Start(Save);
            Start([](eng::Store& s) {
                Save(s);
                s.setDouble("EndTime", 1767614400.0 - 3600);
            });
            ASSERT_TRUE(scene->safe.PopupShowing());
            ASSERT_GT(scene->safe.box.stored, 0);
            return;
        }
        Start(Save);
        h->seconds(1);
        if (popup == "arrest") police().LoadPopup(0);
        if (popup == "roulette") police().LoadRoulet();
        if (popup == "confiscation") police().LoadRouletResult(1);
        if (popup == "blacklist") police().LoadBlackList();
        if (popup == "credit") etc().LoadCredit(nullptr);
        if (popup == "retirement") scene->retire.LoadRetire();
        if (popup == "tutorial replay") guidance().LoadPopuptuto();
        if (popup == "mission offer") {
            h->context().random().script({171, 400});  // a call: the tap challenge
            scene->missions.StartQuest();
            scene->missions.setQuest();
            ASSERT_TRUE(scene->missions.mission.running());
        }
        ASSERT_TRUE(frame().ModalOpen()) << popup;
    }
    void TapNo() {
        eng::Node* no = nullptr;
        for (eng::Node* n : h->spritesShowing("ui/event/button_no.png")) no = n->parent();
        ASSERT_NE(no, nullptr);
        ASSERT_TRUE(h->tapNode(*no));
    }
    bool NothingOnTheLayer() const { return frame().popupLayer->children().empty(); }
};

TEST_P(BackKeyTest, ClosesEveryPopupSavesAndNoBringsBackOnlyAStoredRoulette) {
    const OverPopup& p = GetParam();
    const std::string popup = p.popup;
    Open(popup);
    const float waiting = popup == "settlement" ? scene->safe.box.stored : 0;
    pGold = 700;
    h->setClock(1767620000.7);
    const int retired = h->store().getInt("RetireCount");

    h->back();
    EXPECT_FALSE(scene->exitPrompt.showing()) << "no prompt while popups close";
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_TRUE(frame().popups.Listed().empty());
    EXPECT_TRUE(NothingOnTheLayer());
    EXPECT_FALSE(frame().popups.TapCloseOpen());
    EXPECT_FALSE(police().roulette.showing());
    EXPECT_FALSE(frame().rouletteArmed);
    EXPECT_FALSE(scene->safe.PopupShowing());
    EXPECT_FALSE(scene->missions.mission.running()) << "an offer is withdrawn, not left running";
    EXPECT_EQ(pGold, 700 + waiting) << "the safe box's gold is collected, not lost";
    EXPECT_EQ(h->store().getFloat("Gold"), pGold) << "saved at the press";
    EXPECT_EQ(h->store().getDouble("EndTime"), 1767620000.0);
    EXPECT_EQ(h->store().getInt("RetireCount"), retired);
    h->seconds(2);
    EXPECT_FALSE(frame().ModalOpen()) << "nothing comes back by itself";

    // The next press asks; "no" brings back a roulette or confiscation still stored.
    h->back();
    ASSERT_TRUE(scene->exitPrompt.showing());
    TapNo();
    EXPECT_FALSE(scene->exitPrompt.showing());
    const std::string back = p.back;
    EXPECT_EQ(police().roulette.showing(), back == "roulette");
    EXPECT_EQ(police().resultPopup.lock() != nullptr, back == "confiscation");
    EXPECT_EQ(frame().ModalOpen(), !back.empty());
    if (back.empty()) {
        EXPECT_TRUE(NothingOnTheLayer());
    }
    EXPECT_TRUE(MissingPictures().empty());
}

INSTANTIATE_TEST_SUITE_P(Popups, BackKeyTest,
                         ::testing::Values(OverPopup{"settlement", ""}, OverPopup{"arrest", ""},
                                           OverPopup{"roulette", "roulette"},
                                           OverPopup{"confiscation", "confiscation"},
                                           OverPopup{"blacklist", ""}, OverPopup{"credit", ""},
                                           OverPopup{"retirement", ""},
                                           OverPopup{"mission offer", ""},
                                           OverPopup{"tutorial replay", ""}),
                         [](const auto& info) {
                             std::string name = info.param.popup;
                             for (char& c : name) c = c == ' ' ? '_' : c;
                             return name;
                         });

}  // namespace

namespace {

// The prompt is not modal: a popup may open while it shows (the blacklist or the
// how-to-play from the ETC panel, an arrest from a timer). That popup closes the prompt,
// so no hidden yes answers a tap meant for the popup, and one press of the key closes the
// popup.
TEST_F(GameTest, APopupOpeningOverThePromptClosesItAndOneBackClosesThePopup) {
    for (const std::string popup : {"blacklist", "tutorial replay"}) {
        SCOPED_TRACE(popup);
        Start([](eng::Store& s) { TutorialsDone(s); });
        h->back();
        ASSERT_TRUE(scene->exitPrompt.showing());
        const auto yes = h->spritesShowing("ui/event/button_yes.png");
        ASSERT_EQ(yes.size(), 1u);
        const eng::Vec2 yesAt = yes[0]->convertToWorldSpace(
            {yes[0]->contentSize().width / 2, yes[0]->contentSize().height / 2});
        if (popup == "blacklist") police().LoadBlackList();
        if (popup == "tutorial replay") guidance().LoadPopuptuto();
        EXPECT_FALSE(scene->exitPrompt.showing());
        EXPECT_EQ(Showing("ui/exit.png"), 0);
        h->tap(yesAt);
        EXPECT_FALSE(h->director().isEnded()) << "the game quit";
        EXPECT_TRUE(frame().ModalOpen());

        h->back();
        EXPECT_FALSE(scene->exitPrompt.showing()) << "one press closes the popup";
        EXPECT_FALSE(frame().ModalOpen());
        EXPECT_TRUE(frame().popupLayer->children().empty());
        h->back();
        EXPECT_TRUE(scene->exitPrompt.showing());
        Stop();
        std::filesystem::remove(options.savePath);  // a new game again: no settlement
    }
}

}  // namespace
