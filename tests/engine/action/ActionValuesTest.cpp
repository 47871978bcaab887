// Where each action puts its node at chosen moments, driven frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/node/Node.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

// One reading of the node. Probes of a case must be in ascending time, since the test only steps
// forward: an earlier one would be compared with the value at the later time.
struct Probe {
    float time;      // seconds since the action started
    float expected;  // value read from the node then
};

// One row of the table. The action is built by a function, so each test gets a fresh one, and read
// picks the single property that is compared.
struct Case {
    std::string name;
    std::function<Ref<Action>()> make;
    std::function<float(const Node&)> read;
    std::vector<Probe> probes;
    // Suits positions, scales and rotations. Rows on opacity widen it to 1, as a half-way value
    // may fall between whole steps: FadeIn passes 227.5 and expects 228. Blink uses 0, its values
    // being just 0 or 1.
    float tolerance = 0.02f;
};

float x(const Node& n) {
    return n.position().x;
}
float y(const Node& n) {
    return n.position().y;
}
float sx(const Node& n) {
    return n.scaleX();
}
float sy(const Node& n) {
    return n.scaleY();
}
float opacity(const Node& n) {
    return n.opacity();
}
float visible(const Node& n) {
    return n.isVisible() ? 1.0f : 0.0f;
}

// Every node starts at (10, 20), scale 2, rotation 30, opacity 200.
std::vector<Case> cases() {
    const auto move10 = [] { return MoveBy::create(1, {100, 0}); };
    // Expected values follow from the start state and the progress. The ease rows use rate 2 on a
    // move of 100 from x = 10: EaseIn squares the progress, so 0.5 becomes 0.25 and x is 35;
    // EaseOut takes the root, so 0.25 becomes 0.5 and x is 60; EaseInOut turns 0.25 into 0.125, so
    // x is 22.5. EaseSineOut at half time is sin 45°, or 80.71.
    return {
        {"MoveTo",
         [] {
             return MoveTo::create(2, {110, 220});
         },
         x,
         {{0.5f, 35}, {1, 60}, {2, 110}, {3, 110}}},
        {"MoveToY",
         [] {
             return MoveTo::create(2, {110, 220});
         },
         y,
         {{1, 120}, {2, 220}}},
        {"MoveBy",
         [] {
             return MoveBy::create(4, {-40, 8});
         },
         x,
         {{1, 0}, {4, -30}}},
        {"JumpByArcTop",
         [] {
             // Two jumps in 2 s take 1 s each, so the tops are at 0.5 and 1.5 s, at 20 + 50 = 70,
             // and the node is back at 20 in between.
             return JumpBy::create(2, {100, 0}, 50, 2);
         },
         y,
         {{0.5f, 70}, {1, 20}, {1.5f, 70}, {2, 20}}},
        {"JumpByX",
         [] {
             return JumpBy::create(2, {100, 0}, 50, 2);
         },
         x,
         {{0.5f, 35}, {2, 110}}},
        {"JumpByNegativeHeight",
         [] {
             // Half of the rise of 10 and the full height of -30 meet at the middle: 20 + 5 - 30 =
             // -5.
             return JumpBy::create(1, {0, 10}, -30, 1);
         },
         y,
         {{0.5f, -5}, {1, 30}}},
        {"ScaleToUniform", [] { return ScaleTo::create(1, 4); }, sy, {{0.25f, 2.5f}, {1, 4}}},
        {"ScaleToXY", [] { return ScaleTo::create(1, 0, 3); }, sx, {{0.5f, 1}, {1, 0}}},
        {"ScaleByMultiplies", [] { return ScaleBy::create(1, 1.5f); }, sx, {{0.5f, 2.5f}, {1, 3}}},
        {"RotateBy",
         [] { return RotateBy::create(2, -90); },
         [](const Node& n) { return n.rotation(); },
         {{1, -15}, {2, -60}}},
        {"FadeOut", [] { return FadeOut::create(2); }, opacity, {{1, 100}, {2, 0}}, 1},
        {"FadeIn", [] { return FadeIn::create(1); }, opacity, {{0.5f, 228}, {1, 255}}, 1},
        {"FadeTo", [] { return FadeTo::create(1, 100); }, opacity, {{0.5f, 150}, {1, 100}}, 1},
        // Two blinks per second: hidden for the first half of each.
        {"Blink",
         [] { return Blink::create(1, 2); },
         visible,
         {{0.1f, 0}, {0.35f, 1}, {0.6f, 0}, {0.9f, 1}, {1.2f, 1}},
         0},
        {"EaseIn", [&] { return EaseIn::create(move10(), 2); }, x, {{0.5f, 35}, {1, 110}}},
        {"EaseOut", [&] { return EaseOut::create(move10(), 2); }, x, {{0.25f, 60}, {1, 110}}},
        {"EaseInOutFirstHalf",
         [&] { return EaseInOut::create(move10(), 2); },
         x,
         {{0.25f, 22.5f}, {0.5f, 60}, {0.75f, 97.5f}, {1, 110}}},
        {"EaseSineOut",
         [&] { return EaseSineOut::create(move10()); },
         x,
         {{0.5f, 80.71f}, {1, 110}}},
        {"EaseSineInOut",
         [&] { return EaseSineInOut::create(move10()); },
         x,
         {{0.25f, 24.64f}, {0.5f, 60}, {1, 110}}},
        {"SequenceLegs",
         [] {
             // The delay holds x at 20 from 1 to 2 s; at 3 s the last move is half done, 20 - 10 =
             // 10.
             return Sequence::create(
                 {MoveBy::create(1, {10, 0}), DelayTime::create(1), MoveBy::create(2, {-20, 0})});
         },
         x,
         {{0.5f, 15}, {1.5f, 20}, {3, 10}, {4, 0}}},
        {"SpawnLongestDecides",
         [] {
             // Both moves act on the same x and add up: 10 + 5 + 5 = 20 at 0.5 s, and 10 + 10 + 10
             // = 30 at 1 s. After that the longer one goes on alone to 50.
             return Spawn::create({MoveBy::create(1, {10, 0}), MoveBy::create(3, {30, 0})});
         },
         x,
         {{0.5f, 20}, {1, 30}, {3, 50}}},
        {"SpawnMixesKinds",
         [] {
             return Spawn::create({MoveBy::create(2, {0, 10}), FadeTo::create(1, 0)});
         },
         opacity,
         {{0.5f, 100}, {1, 0}, {2, 0}},
         1},
        {"RepeatRelative",
         [] {
             // Each round starts where the last one ended: at 2.5 s x is 10 + 5 + 5 + 2.5 = 22.5.
             // After three rounds it stays at 25.
             return Repeat::create(MoveBy::create(1, {5, 0}), 3);
         },
         x,
         {{0.5f, 12.5f}, {2.5f, 22.5f}, {3, 25}, {5, 25}}},
        {"RepeatForeverBy",
         [] { return RepeatForever::create(RotateBy::create(1, 360)); },
         [](const Node& n) { return n.rotation(); },
         {{0.25f, 120}, {10.25f, 3720}},
         0.1f},
        {"DelayTimeHolds", [] { return DelayTime::create(1); }, x, {{0.5f, 10}, {2, 10}}},
    };
}

class ActionValues : public testing::TestWithParam<Case> {};

TEST_P(ActionValues, MatchAtChosenTimes) {
    const Case& c = GetParam();
    auto node = Node::create();
    // The state must be set before the action starts, because the expected values in the table are
    // worked out from it.
    node->setPosition(10, 20);
    node->setScale(2);
    node->setRotation(30);
    node->setOpacity(200);
    Ref<Action> action = c.make();
    action->startWithTarget(node.get());
    double now = 0;
    for (const Probe& p : c.probes) {
        // Whole frames up to the probe, then the remainder, as a frame of odd length would be.
        while (now + kFrame <= p.time + 1e-6) {
            // 0.35 s takes 21 whole frames. The slack in the loop condition is needed because the
            // float step is slightly long: 15 frames sum to just over 0.25 s, and the 15th would
            // otherwise be refused.
            action->step(kFrame);
            now += kFrame;
        }
        // A probe at 0.36 s would get 21 frames and then a step of 0.01 s. Differences within the
        // slack are rounding and are not stepped.
        if (p.time - now > 1e-6) {
            action->step(static_cast<float>(p.time - now));
            now = p.time;
        }
        EXPECT_NEAR(c.read(*node), p.expected, c.tolerance) << c.name << " at " << p.time << " s";
    }
}

// The row's name becomes the end of the test's name, as in
// All/ActionValues.MatchAtChosenTimes/MoveTo. gtest needs these to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, ActionValues, testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ActionValues, RelativeActionsAddUp) {
    auto node = Node::create();
    auto a = MoveBy::create(1, {100, 0});
    auto b = MoveBy::create(2, {0, 50});
    a->startWithTarget(node.get());
    b->startWithTarget(node.get());
    // The steps alternate, so a move that wrote its start plus its own progress would wipe out the
    // other's. The first move ends after 60 frames, and its later steps must add nothing.
    for (int i = 0; i < 120; ++i) {
        a->step(kFrame);
        b->step(kFrame);
    }
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

TEST(ActionValues, CloneRunsApartFromItsOriginal) {
    auto first = Node::create();
    auto second = Node::create();
    auto original = Sequence::create({MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})});
    // The copy is made before either one starts and must have inner moves of its own; shared ones
    // would mix up targets and elapsed times. After 1.5 s the first node is at (10, 5), while the
    // copy at 0.5 s has its node at (5, 0).
    auto copy = original->clone();
    original->startWithTarget(first.get());
    original->step(1.5f);
    copy->startWithTarget(second.get());
    copy->step(0.5f);
    EXPECT_EQ(first->position(), Vec2(10, 5));
    EXPECT_EQ(second->position(), Vec2(5, 0));
    EXPECT_FALSE(original->isDone());
}

}  // namespace
