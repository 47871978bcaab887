// Image buttons in menus: the pressed look while the finger is on them, the action on release
// over them, which touches a menu takes, and callbacks that tear the menu down.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace eng::test {
namespace {

// Drives a menu of two image buttons with simulated touches and checks which button looks pressed,
// which callback fires and which touches pass through to what lies behind. The scene is built anew
// for each test, and the callbacks only add to counters, so a test acts through the harness and
// then compares counts. A touch belongs to the item it began on until it lifts: moving changes the
// pressed look, and only the release decides whether the action runs.
class MenuTest : public UiTest {
  protected:
    // Two buttons: `first` covers (100..200, 200..250), `second` (300..400, 200..250).
    void SetUp() override {
        start([this](Context& ctx, Node& scene) {
            // `first` has a picture for the disabled state and `second` has none; later tests use
            // `second` to see what is shown in its place.
            first = MenuItemImage::create(ctx, "button.bmp", "button_on.bmp", "button_off.bmp",
                                          [this](Node*) { ++firstFired; });
            second = MenuItemImage::create(ctx, "button.bmp", "button_on.bmp",
                                           [this](Node*) { ++secondFired; });
            first->setAnchorPoint({0, 0});
            first->setPosition(100, 200);
            second->setAnchorPoint({0, 0});
            second->setPosition(300, 200);
            menu = Menu::create({first, second});
            scene.addChild(menu, 1);
        });
    }

    Ref<MenuItemImage> first, second;
    Ref<Menu> menu;
    int firstFired = 0, secondFired = 0;
};

TEST_F(MenuTest, ShowsPressedWhileTheFingerIsOnAndFiresOnReleaseOver) {
    // (150, 225) is the middle of `first`, the point most tests here press.
    h().touchDown(150, 225);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(first->shownImage(), "button_on.bmp");
    h().touchMove(150, 300);  // off the button
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(first->shownImage(), "button.bmp");
    h().touchMove(190, 240);  // back on
    EXPECT_TRUE(first->isSelected());
    h().touchUp(190, 240);
    EXPECT_EQ(firstFired, 1);
    EXPECT_FALSE(first->isSelected());

    // Lifted elsewhere, even over the other button of the same menu: nothing fires.
    h().touchDown(150, 225);
    // The touch stays tied to `first`, so sliding onto `second` neither presses it nor lets it
    // fire.
    h().touchMove(350, 225);
    EXPECT_FALSE(second->isSelected());
    h().touchUp(350, 225);
    EXPECT_EQ(firstFired, 1);
    EXPECT_EQ(secondFired, 0);
    // The menu keeps the touches it took even after the finger leaves the button, so none reach
    // the listener behind.
    EXPECT_EQ(touchesBehind(), 0);
}

TEST_F(MenuTest, TakesOnlyTouchesThatBeginOnAnEnabledVisibleItem) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vec2 at;
        bool taken;
    };
    // The edge case is the button's upper right corner, which counts as inside. (250, 225) lies in
    // the gap between x 200 and 300, so the menu's own area takes nothing there.
    const Case cases[] = {
        {"enabled button", [] {}, {150, 225}, true},
        {"its very edge", [] {}, {200, 250}, true},
        {"between the buttons", [] {}, {250, 225}, false},
        {"disabled button", [this] { first->setEnabled(false); }, {150, 225}, false},
        {"hidden button", [this] { first->setVisible(false); }, {150, 225}, false},
        {"disabled menu", [this] { menu->setEnabled(false); }, {150, 225}, false},
        {"hidden menu", [this] { menu->setVisible(false); }, {150, 225}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four switches are set back first, since the cases share one scene and each arrange()
        // turns off just one.
        first->setEnabled(true);
        first->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        c.arrange();
        // The counters run on from case to case, so only the difference made by this tap is
        // compared.
        const int fired = firstFired, behind = touchesBehind();
        h().tap(c.at);
        EXPECT_EQ(firstFired - fired, c.taken ? 1 : 0);
        EXPECT_EQ(touchesBehind() - behind, c.taken ? 0 : 1);
    }
}

TEST_F(MenuTest, FrontmostOfOverlappingButtonsTakesTheTouch) {
    // `second` now covers (150..250, 220..270), so (180, 230) lies in both buttons. With equal z
    // order the one added later is in front.
    second->setPosition(150, 220);  // over the right half of `first`, added after it
    h().tap(180, 230);
    EXPECT_EQ(secondFired, 1);
    EXPECT_EQ(firstFired, 0);
    second->setLocalZOrder(-1);  // now behind
    h().tap(180, 230);
    EXPECT_EQ(firstFired, 1);
}

TEST_F(MenuTest, HeldButtonThatIsDisabledStaysPressedButDoesNotFire) {
    h().touchDown(150, 225);
    // Holding still for 30 frames must not let the pressed state lapse.
    for (int frame = 0; frame < 30; ++frame) {
        h().frames(1);
        ASSERT_TRUE(first->isSelected()) << "frame " << frame;
    }
    first->setEnabled(false);  // ran out of gold while holding
    EXPECT_TRUE(first->isSelected());
    // The disabled picture wins over the pressed one, although the button still counts as
    // selected.
    EXPECT_EQ(first->shownImage(), "button_off.bmp");
    h().touchUp(150, 225);
    EXPECT_EQ(firstFired, 0);
    // The release ends the pressed state even though the action is held back.
    EXPECT_FALSE(first->isSelected());
}

TEST_F(MenuTest, ActionMayRemoveItsMenuOrRebuildTheList) {
    WeakRef<Menu> gone = menu;
    // The callback runs in the midst of the menu's own touch handling and drops the test's last
    // hold on the menu, so that handling must get by without the menu staying alive.
    first->setCallback([this](Node*) {
        ++firstFired;
        menu->removeFromParent();
        menu.reset();
    });
    // Fetched now because `menu` is empty after the tap, and the second half still needs the
    // scene.
    Node* scene = menu->parent();
    // With the fixture's Refs given up, the test no longer keeps the items alive when the menu
    // goes.
    first.reset();
    second.reset();
    h().tap(150, 225);
    EXPECT_EQ(firstFired, 1);
    // The menu is really destroyed, so nothing in the touch delivery went on holding it after the
    // tap.
    EXPECT_TRUE(gone.expired());

    // A list rebuilt while a button is held: the new buttons are not pressed and nothing
    // fires on release.
    auto held = MenuItemImage::create(ctx(), "button.bmp", "button_on.bmp",
                                      [this](Node*) { ++firstFired; });
    held->setAnchorPoint({0, 0});
    held->setPosition(100, 200);
    auto oldMenu = Menu::create({held});
    scene->addChild(oldMenu, 1);
    h().frames(1);
    h().touchDown(150, 225);
    ASSERT_TRUE(held->isSelected());
    // `held` is still referenced by the test, so it can be checked after its menu has left the
    // scene with the finger down.
    oldMenu->removeFromParent();
    auto fresh = MenuItemImage::create(ctx(), "button.bmp", "button_on.bmp",
                                       [this](Node*) { ++secondFired; });
    fresh->setAnchorPoint({0, 0});
    fresh->setPosition(100, 200);
    // The new button lies right under the finger, but the touch began before it existed, so the
    // release is not its own.
    scene->addChild(Menu::create({fresh}), 1);
    h().frames(1);
    h().touchUp(150, 225);
    // Still the 1 from the first half: the held button's callback adds to the same counter and
    // must not have run.
    EXPECT_EQ(firstFired, 1);
    EXPECT_EQ(secondFired, 0);
    EXPECT_FALSE(fresh->isSelected());
    EXPECT_FALSE(held->isSelected());
}

TEST_F(MenuTest, PicturesChangeAtRunTimeAndSizeTheButton) {
    EXPECT_EQ(first->contentSize(), Size(100, 50));
    // The button takes the size of its normal picture. From the corner at (100, 200) it now covers
    // 100..260 by 200..260, which is why (250, 255) hits.
    first->setNormalImage("wide.bmp");
    EXPECT_EQ(first->contentSize(), Size(160, 60));
    h().tap(250, 255);  // only inside the wider picture
    EXPECT_EQ(firstFired, 1);

    first->setSelectedImage("block.bmp");
    h().touchDown(150, 225);
    EXPECT_EQ(first->shownImage(), "block.bmp");
    h().touchUp(150, 225);

    // Without a pressed or disabled picture the normal one stands in.
    second->setEnabled(false);
    EXPECT_EQ(second->shownImage(), "button.bmp");
    second->setEnabled(true);
    second->setSelectedImage("");
    h().touchDown(350, 225);
    // Being pressed does not depend on having a picture for it: the state is kept and the action
    // still fires on release.
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(second->shownImage(), "button.bmp");
    h().touchUp(350, 225);
    EXPECT_EQ(secondFired, 1);
    // Falling back to the normal picture is not a failed load, so nothing may be listed as
    // missing.
    EXPECT_TRUE(h().missingAssets().empty());
}

}  // namespace
}  // namespace eng::test
