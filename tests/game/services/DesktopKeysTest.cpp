// The keys desktop players reach for, in the real game: M mutes and unmutes everything as
// the ETC switches do, and the wheel scrolls the open panel and the city.
#include "../GameFixture.h"
#include "engine/app/Context.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"

namespace {

class DesktopKeysTest : public GameTest {};

TEST_F(DesktopKeysTest, TheMuteKeyTurnsBothSwitchesOffThenBothOnAndTheyAreStored) {
    Start();
    const struct {
        bool effects, music;  // before the key
        bool expectOn;        // both after it
    } cases[] = {
        {true, true, false}, {false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        frame().soundOn = c.effects;
        frame().musicOn = c.music;
        h->key(eng::KeyCode::Mute);
        EXPECT_EQ(frame().soundOn, c.expectOn);
        EXPECT_EQ(frame().musicOn, c.expectOn);
        EXPECT_EQ(h->store().getBool("BGM"), c.expectOn);
        EXPECT_EQ(h->store().getBool("Music"), c.expectOn);
    }
    EXPECT_FALSE(scene->exitPrompt.showing()) << "the key is not the back key";
}

TEST_F(DesktopKeysTest, TheWheelScrollsTheOpenPanelAndTheCity) {
    Start();
    tabs().ViewUI_safe(nullptr);
    h->frames(1);
    eng::ScrollView& panel = *frame().panelScrollView;
    const float top = panel.contentOffset().y;
    h->director().input().wheel({375, 300}, -2);  // down the list
    h->frames(1);
    EXPECT_GT(panel.contentOffset().y, top);
    h->director().input().wheel({375, 300}, 50);  // far up: stops at the top
    h->frames(1);
    EXPECT_EQ(panel.contentOffset().y, top);

    eng::ScrollView& city = *frame().cityScrollView;
    const float x = city.contentOffset().x;
    h->director().input().wheel({375, 1100}, -1);  // over the city
    h->frames(1);
    EXPECT_NE(city.contentOffset().x, x);
    EXPECT_EQ(panel.contentOffset().y, top);
}

}  // namespace
