// Actions on a running scene: callbacks that remove their node, stop their own action or
// start the next one, and nodes removed while their actions run.
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/backend/headless/Runner.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"

using namespace eng;

namespace {

class ActionLifetime : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runner.ok());
        scene = Scene::create();
        runner.director().runWithScene(scene);
    }
    Ref<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }

    headless::Runner runner;
    Ref<Scene> scene;
};

TEST_F(ActionLifetime, CallbackMayRemoveItsOwnNode) {
    Node* raw = nullptr;
    WeakRef<Node> gone;
    {
        auto node = addNode();
        raw = node.get();
        gone = node;
    }
    auto bystander = addNode();
    int after = 0;
    raw->runAction(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), CallFunc::create([raw] { raw->removeFromParent(); }),
         CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, {10, 0})}));
    bystander->runAction(MoveBy::create(1, {100, 0}));
    runner.frames(29);
    EXPECT_FALSE(gone.expired());
    runner.frames(2);
    EXPECT_TRUE(gone.expired());  // destroyed from inside its own action
    EXPECT_EQ(after, 0);
    runner.frames(40);
    EXPECT_NEAR(bystander->position().x, 100, 1e-3);
}

TEST_F(ActionLifetime, CallbackMayStopItsActionAndStartTheNextLeg) {
    // A walker: each leg's end starts the next leg from its callback, as robbers do.
    auto walker = addNode();
    int legs = 0;
    std::function<void(float)> leg = [&](float toX) {
        ++legs;
        walker->stopAllActions();
        walker->runAction(Speed::create(
            Sequence::create({MoveTo::create(1, {toX, 0}),
                              CallFunc::create([&, toX] { leg(toX == 0 ? 100.0f : 0.0f); })}),
            1));
    };
    leg(100);
    runner.seconds(10.001);
    EXPECT_EQ(legs, 11);  // the first, then one per second
    EXPECT_NEAR(walker->position().x, 0, 2);
    EXPECT_EQ(walker->numberOfRunningActions(), 1u);

    // Stopping its own action from the callback: the rest of the sequence never runs.
    auto stopper = addNode();
    int later = 0;
    Ref<Action> own;
    own = stopper->runAction(Sequence::create(
        {DelayTime::create(0.25f), CallFunc::create([&] { stopper->stopAction(own); }),
         CallFunc::create([&] { ++later; }), MoveBy::create(1, {10, 0})}));
    runner.seconds(2);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(own->isDone());
    EXPECT_EQ(stopper->position(), Vec2(0, 0));
    EXPECT_EQ(stopper->numberOfRunningActions(), 0u);
    own.reset();
}

TEST_F(ActionLifetime, RemovedNodeStopsItsActionsAndRefusesNewOnes) {
    auto node = addNode();
    auto blink = node->runAction(RepeatForever::create(Blink::create(1, 2)));
    auto move = node->runAction(MoveBy::create(10, {100, 0}));
    runner.frames(6);  // 0.1 s: in the hidden half of the first blink
    ASSERT_FALSE(node->isVisible());
    node->removeFromParent();
    EXPECT_TRUE(blink->isDone());
    EXPECT_TRUE(move->isDone());
    EXPECT_TRUE(node->isVisible());  // the blink gave the visibility back
    const Vec2 at = node->position();

    auto late = node->runAction(MoveBy::create(1, {50, 0}));
    runner.frames(120);
    EXPECT_EQ(node->position(), at);
    EXPECT_EQ(late->target(), nullptr);
}

TEST_F(ActionLifetime, StoppedBlinkGivesBackTheVisibilityItFound) {
    auto shown = addNode();
    auto hidden = addNode();
    hidden->setVisible(false);
    auto a = shown->runAction(Blink::create(1, 2));
    auto b = hidden->runAction(Blink::create(1, 2));
    runner.frames(20);  // 0.33 s: the shown half, so the hidden node is showing now
    ASSERT_TRUE(hidden->isVisible());
    hidden->stopAction(b);
    EXPECT_FALSE(hidden->isVisible());
    runner.frames(60);
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(shown->isVisible());
    // Hidden by the game right after stopping, as the title's "Tap to Start" is.
    auto again = shown->runAction(RepeatForever::create(Blink::create(1, 2)));
    runner.frames(20);
    shown->stopAction(again);
    shown->setVisible(false);
    runner.frames(60);
    EXPECT_FALSE(shown->isVisible());
}

}  // namespace
