// Scroll views: the offset convention and its range, dragging, gliding, bounce, the listener,
// the visibility test, clipping, and menus inside a view.
#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/backend/headless/Runner.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

namespace eng::test {
namespace {

struct CountingListener : ScrollViewListener {
    int calls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
};

TEST(ScrollViewRange, OffsetsRunFromViewMinusContentToZero) {
    struct Case {
        const char* what;
        ScrollDirection direction;
        Size view, content;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"tall list", ScrollDirection::Vertical, {750, 400}, {750, 1000}, {0, -600}, {0, 0}},
        {"short list rests at the top",
         ScrollDirection::Vertical,
         {750, 400},
         {750, 160},
         {0, 240},
         {0, 240}},
        {"wide city", ScrollDirection::Horizontal, {750, 944}, {1136, 1334}, {-386, -390}, {0, 0}},
        {"narrow strip", ScrollDirection::Horizontal, {750, 100}, {500, 100}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = ScrollView::create(c.view);
        view->setDirection(c.direction);
        view->setContentSize(c.content);
        EXPECT_EQ(view->contentSize(), c.content);
        EXPECT_EQ(view->viewSize(), c.view);
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), c.max);
    }
}

// The content is drawn at the offset rounded to whole design units, so a scrolled frame
// moves what it drew by whole pixels; the offset itself, and touches, stay exact.
TEST(ScrollViewRange, ContentIsDrawnOnWholeDesignUnits) {
    auto view = ScrollView::create({750, 400});
    view->setContentSize({1500, 1000});
    struct Case {
        Vec2 asked, drawn;
    };
    for (const Case c : {Case{{-100.4f, -250.6f}, {-100, -251}}, {{-3.5f, -7}, {-4, -7}}}) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->contentOffset(), c.asked);
        const Affine at =
            view->drawnChildWorld(Affine::Identity) * view->container()->nodeToParentTransform();
        EXPECT_FLOAT_EQ(at.tx, c.drawn.x);
        EXPECT_FLOAT_EQ(at.ty, c.drawn.y);
    }
}

TEST(ScrollViewRange, OffsetsSetFromCodeStayInRange) {
    auto view = ScrollView::create({750, 400});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentSize({750, 1000});
    CountingListener listener;
    view->setListener(&listener);
    struct Case {
        float asked, got;
    };
    for (const Case c : {Case{-250, -250}, {-700, -600}, {30, 0}, {0, 0}}) {
        view->setContentOffset({0, c.asked});
        EXPECT_EQ(view->contentOffset(), Vec2(0, c.got)) << "asked " << c.asked;
    }
    EXPECT_EQ(listener.calls, 3);  // the last one changed nothing

    // A list that shrinks keeps its offset inside the new range.
    view->setContentOffset({0, -600});
    view->setContentSize({750, 160});
    EXPECT_EQ(view->contentOffset(), Vec2(0, 240));
    view->setListener(nullptr);
}

class ScrollViewTest : public UiTest {
  protected:
    // A vertical view over (0..750, 100..500) showing a 750 x 1200 list, at its top.
    void SetUp() override {
        start([this](Context& ctx, Node& scene) {
            list = Node::create();
            view = ScrollView::create({750, 400}, list);
            view->setDirection(ScrollDirection::Vertical);
            view->setPosition(0, 100);
            view->setContentSize({750, 1200});
            view->setContentOffset({0, -800});
            view->setListener(&listener);
            button = MenuItemImage::create(ctx, "button.bmp", "button_on.bmp",
                                           [this](Node*) { ++fired; });
            button->setAnchorPoint({0, 0});
            button->setPosition(300, 1000);  // at (300..400, 300..350) on screen at the top
            list->addChild(Menu::create({button}));
            scene.addChild(view);
        });
    }
    void TearDown() override { view->setListener(nullptr); }

    float offset() const { return view->contentOffset().y; }
    // Finger down at (x, y), moved by dy in `steps` frames, lifted.
    void flick(float x, float y, float dy, int steps) {
        h().touchDown(x, y);
        for (int i = 1; i <= steps; ++i) h().touchMove(x, y + dy * i / steps);
        h().touchUp(x, y + dy);
    }
    // Frames until the offset holds still for 10 frames; the seconds that took.
    double settle() {
        double seconds = 0;
        for (int still = 0; still < 10 && seconds < 10; seconds += Harness::kFrame) {
            const float before = offset();
            h().frames(1);
            still = offset() == before ? still + 1 : 0;
        }
        return seconds;
    }

    Ref<Node> list;
    Ref<ScrollView> view;
    Ref<MenuItemImage> button;
    CountingListener listener;
    int fired = 0;
};

TEST_F(ScrollViewTest, DragMovesAlongItsDirectionAndNeverSwallows) {
    h().touchDown(100, 300);
    h().touchMove(160, 305);  // under the drag threshold
    EXPECT_EQ(offset(), -800);
    EXPECT_FALSE(view->isDragging());
    h().touchMove(200, 330);
    EXPECT_TRUE(view->isDragging());
    h().touchMove(250, 380);
    // Only the vertical part counts, from the move that passed the threshold on.
    EXPECT_EQ(view->contentOffset(), Vec2(0, -725));
    h().touchUp(250, 380);
    EXPECT_FALSE(view->isDragging());
    settle();
    EXPECT_EQ(touchesBehind(), 1);
    EXPECT_GT(listener.calls, 0);

    // Outside the view the touch is not the view's.
    const float before = offset();
    h().drag({100, 550}, {100, 650}, 5);
    settle();
    EXPECT_EQ(offset(), before);
    EXPECT_EQ(touchesBehind(), 2);
}

TEST_F(ScrollViewTest, ReleasedContentGlidesThenStops) {
    flick(100, 150, 120, 4);  // fast upward flick
    const float atRelease = offset();
    const int callsAtRelease = listener.calls;
    EXPECT_TRUE(view->isMoving());
    h().frames(5);
    EXPECT_GT(offset(), atRelease);
    EXPECT_GT(listener.calls, callsAtRelease);
    EXPECT_LT(settle(), 4.0);
    EXPECT_FALSE(view->isMoving());
    const int callsAtRest = listener.calls;
    h().seconds(1);
    EXPECT_EQ(listener.calls, callsAtRest);
    EXPECT_GE(offset(), view->minContainerOffset().y);
    EXPECT_LE(offset(), view->maxContainerOffset().y);

    // A finger that stops before lifting leaves no glide.
    h().touchDown(100, 300);
    for (int i = 1; i <= 5; ++i) h().touchMove(100, 300 - 20.0f * i);
    h().frames(10);
    const float held = offset();
    h().touchUp(100, 200);
    h().frames(5);
    EXPECT_EQ(offset(), held);
}

TEST_F(ScrollViewTest, BounceSpringsBackAndNoBounceStopsAtTheEnd) {
    // Pulled down past the top of the list: with bounce it follows (at half pace) and springs
    // back after release.
    h().touchDown(100, 200);
    for (int i = 1; i <= 10; ++i) h().touchMove(100, 200 - 20.0f * i);
    EXPECT_LT(offset(), -800);
    h().frames(10);
    h().touchUp(100, 0);
    settle();
    EXPECT_EQ(offset(), -800);

    // A glide that runs past the bottom end springs back too.
    view->setContentOffset({0, -50});
    flick(100, 150, 150, 3);
    settle();
    EXPECT_EQ(offset(), 0);

    view->setBounceable(false);
    view->setContentOffset({0, -800});
    h().touchDown(100, 200);
    for (int i = 1; i <= 10; ++i) h().touchMove(100, 200 - 20.0f * i);
    EXPECT_EQ(offset(), -800);
    h().touchUp(100, 0);
    flick(100, 150, 200, 3);
    settle();
    EXPECT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, TouchSwitchTakesEffectAtOnceEvenMidDrag) {
    view->setTouchEnabled(false);
    h().drag({100, 200}, {100, 350}, 5);
    settle();
    EXPECT_EQ(offset(), -800);

    view->setTouchEnabled(true);
    h().touchDown(100, 200);
    h().touchMove(100, 240);
    h().touchMove(100, 280);
    const float dragged = offset();
    EXPECT_GT(dragged, -800);
    view->setTouchEnabled(false);  // the game's guard while a panel is dragged
    h().touchMove(100, 400);
    h().touchUp(100, 400);
    settle();
    EXPECT_EQ(offset(), dragged);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, ButtonInsideWorksUntilTheTouchBecomesADrag) {
    h().tap(350, 325);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(touchesBehind(), 0);  // the menu swallowed it

    // Dragging from the button scrolls the list and the button lets go.
    h().touchDown(350, 325);
    EXPECT_TRUE(button->isSelected());
    h().touchMove(350, 345);
    h().touchMove(350, 375);
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(view->isDragging());
    EXPECT_GT(offset(), -800);
    h().touchMove(350, 330);
    h().touchUp(350, 330);
    settle();
    EXPECT_EQ(fired, 1);

    // Scrolled out of the view, the button is clipped and cannot be touched.
    view->setContentOffset({0, -590});  // the button now sits at (300..400, 510..560)
    EXPECT_FALSE(view->isNodeVisible(button.get()));
    h().tap(350, 535);
    EXPECT_EQ(fired, 1);
}

TEST_F(ScrollViewTest, VisibilityTestFollowsTheOffset) {
    struct Case {
        float offset;
        bool visible;
    };
    // The button spans list y 1000..1050; the view shows list y -offset .. -offset + 400.
    for (const Case c :
         {Case{-800, true}, {-640, true}, {-601, true}, {-500, false}, {-200, false}}) {
        view->setContentOffset({0, c.offset});
        EXPECT_EQ(view->isNodeVisible(button.get()), c.visible) << "offset " << c.offset;
    }
    EXPECT_FALSE(view->isNodeVisible(nullptr));
}

TEST_F(ScrollViewTest, DrawsNothingOutsideTheView) {
    auto block = Sprite::create(ctx(), "block.bmp");  // red 40 x 40
    block->setAnchorPoint({0, 0});
    block->setPosition(600, 1180);  // half inside: list y 1180..1220, the view ends at 1200
    list->addChild(block);
    SDL_Surface* shot = h().runner().render();
    ASSERT_NE(shot, nullptr);
    auto redAt = [&](int x, float worldY) {
        const int row = static_cast<int>(1334 - worldY);
        uint8_t r, g, b, a;
        const auto* px = static_cast<const uint8_t*>(shot->pixels) + row * shot->pitch + x * 4;
        SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(px), shot->format, &r, &g, &b, &a);
        return r > 200 && g < 50 && b < 50;
    };
    EXPECT_TRUE(redAt(620, 490));   // inside the view
    EXPECT_FALSE(redAt(620, 510));  // above it: clipped
    SDL_FreeSurface(shot);

    view->setClippingToBounds(false);
    shot = h().runner().render();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(redAt(620, 510));
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace eng::test
