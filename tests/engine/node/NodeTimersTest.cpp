// Member timers on a running scene (60 frames a second), and changes made from inside
// timers and action callbacks: nodes removing themselves, adding and removing others.
#include <gtest/gtest.h>

#include <vector>

#include "../support/EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/node/Node.h"

namespace eng::test {
namespace {

class NodeTimers : public EngineTest {
  protected:
    Ref<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(NodeTimers, IntervalsDelaysAndRepeats) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> firingFrames;  // within the first 130 frames
    };
    const Case cases[] = {
        {"every frame", 0, kRepeatForever, 0, {1, 2, 3}},
        {"every second", 1, kRepeatForever, 0, {60, 120}},
        {"delay then every second", 1, kRepeatForever, 0.5f, {30, 90}},
        {"once after 0.25 s", 0, 0, 0.25f, {15}},
        {"three times in all", 0.5f, 2, 0, {30, 60, 90}},
    };
    for (const Case& c : cases) {
        auto n = addNode();
        std::vector<int> fired;
        int frame = 0;
        n->schedule(
            "t", [&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay);
        for (frame = 1; frame <= 130; ++frame) frames(1);
        if (c.interval == 0 && c.repeat == kRepeatForever) fired.resize(3);
        EXPECT_EQ(fired, c.firingFrames) << c.what;
        EXPECT_EQ(n->isScheduled("t"), c.repeat == kRepeatForever) << c.what;
        n->removeFromParent();
    }
}

TEST_F(NodeTimers, DtIsTheTimeSinceTheLastFiring) {
    auto n = addNode();
    std::vector<float> dts;
    n->schedule(
        "t", [&](float dt) { dts.push_back(dt); }, 0.5f, kRepeatForever, 2);
    frames(150);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 2.0, 1e-4);
    EXPECT_NEAR(dts[1], 0.5, 1e-4);
}

TEST_F(NodeTimers, OneTimerPerKeyAndReschedulingOnlyChangesTheInterval) {
    auto n = addNode();
    int first = 0, second = 0;
    n->schedule(
        "tick", [&](float) { ++first; }, 1);
    frames(30);
    // Same key: no second timer, the first function stays, and the phase carries on.
    n->schedule(
        "tick", [&](float) { ++second; }, 0.25f);
    frames(45);  // the half second left of the first interval, then a quarter
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    n->unschedule("tick");
    EXPECT_FALSE(n->isScheduled("tick"));
    n->schedule(
        "tick", [&](float) { ++second; }, 0.25f);
    frames(15);
    EXPECT_EQ(second, 1);
}

TEST_F(NodeTimers, PausedNodesAndDirectorStandStill) {
    auto n = addNode();
    int fired = 0;
    n->schedule("t", [&](float) { ++fired; });
    auto move = n->runAction(MoveBy::create(1, {60, 0}));
    n->pauseUpdates();
    frames(10);
    EXPECT_EQ(fired, 0);
    n->resumeUpdates();
    director().pause();
    frames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(n->position().x, 0);
    director().resume();
    frames(10);
    EXPECT_EQ(fired, 10);
    EXPECT_NEAR(n->position().x, 10, 0.01);
}

TEST_F(NodeTimers, NodeRemovesItselfFromItsOwnTimer) {
    WeakRef<Node> weak;
    int after = 0;
    {
        auto n = addNode();
        weak = n;
        Node* raw = n.get();
        raw->schedule(
            "die", [raw](float) { raw->removeFromParent(); }, 0.1f);
        // A second timer of the same node must not run once it is gone.
        raw->schedule(
            "later", [&](float) { ++after; }, 0.1f);
    }
    frames(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
    frames(10);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(NodeTimers, NodeRemovesItselfFromItsOwnActionCallback) {
    WeakRef<Node> weak;
    int after = 0;
    {
        auto n = addNode();
        weak = n;
        Node* raw = n.get();
        raw->runAction(Sequence::create({DelayTime::create(0.1f),
                                         CallFunc::create([raw] { raw->removeFromParent(); }),
                                         CallFunc::create([&] { ++after; })}));
        raw->runAction(MoveBy::create(1, {10, 0}));
    }
    frames(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
}

TEST_F(NodeTimers, CallbacksMayChangeTheTreeAndOtherTimers) {
    auto a = addNode();
    auto b = addNode();
    int bFired = 0, newFired = 0;
    a->schedule("a", [&](float) {
        // Runs before b's timer in the same frame: b's timers must not fire afterwards.
        b->removeFromParent();
        auto fresh = Node::create();
        fresh->schedule("new", [&](float) { ++newFired; });
        scene->addChild(fresh);
        a->unscheduleAll();
        a->scheduleOnce(
            "again", [&](float) { a->removeAllChildren(); }, 0);
    });
    b->schedule("b", [&](float) { ++bFired; });  // timers run in the order they were first set
    frames(1);
    EXPECT_EQ(bFired, 0);
    EXPECT_EQ(newFired, 0);  // joins on the next frame
    frames(1);
    EXPECT_EQ(newFired, 1);
    EXPECT_FALSE(a->isScheduled("a"));
}

TEST_F(NodeTimers, AnActionRestartedByATimerBeginsOnTheNextFrame) {
    for (bool alone : {true, false}) {
        auto n = addNode();
        if (!alone) n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        auto move = n->runAction(MoveBy::create(1, {60, 0}));  // one unit a frame
        n->scheduleOnce(
            "again", [&](float) { n->runAction(move); }, 0.5f);  // fires in frame 30
        frames(29);
        EXPECT_NEAR(n->position().x, 29, 1e-3) << alone;
        frames(1);  // timers run first: restarted, it waits for the next frame
        EXPECT_NEAR(n->position().x, 29, 1e-3) << alone;
        frames(1);
        EXPECT_NEAR(n->position().x, 30, 1e-3) << alone;
        n->removeFromParent();
    }
}

TEST_F(NodeTimers, StoppingActionsFromInsideAnotherActionsCallback) {
    auto n = addNode();
    auto slow = n->runAction(MoveBy::create(1, {60, 0}));
    n->runAction(Sequence::create(
        {DelayTime::create(0.25f), CallFunc::create([&] { n->stopAllActions(); })}));
    frames(30);
    EXPECT_TRUE(slow->isDone());
    EXPECT_NEAR(n->position().x, 15, 0.5);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    n->runAction(slow);  // a stopped action can be run again
    frames(60);
    EXPECT_NEAR(n->position().x, 75, 0.5);
}

}  // namespace
}  // namespace eng::test
