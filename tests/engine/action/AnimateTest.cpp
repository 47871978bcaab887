// Frame animation on a sprite: which picture shows when, at a changed rate, and on a node that
// is no sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/backend/headless/Runner.h"
#include "engine/base/Log.h"
#include "engine/node/Sprite.h"

using namespace eng;

namespace {

class AnimateTest : public testing::Test {
  protected:
    void SetUp() override {
        // The frames are names only: their pictures do not matter here.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { setLogSink(nullptr); }

    headless::Runner runner;
    std::vector<std::string> lines;
    const std::vector<std::string> frames{"f1.png", "f2.png", "f3.png", "f4.png"};
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    auto sprite = Sprite::create(runner.context());
    auto anim = Animate::create(frames, 0.1f);
    EXPECT_FLOAT_EQ(anim->duration(), 0.4f);
    anim->startWithTarget(sprite.get());
    struct Probe {
        int frame60;  // 1/60 s frames since the start
        const char* shows;
    };
    int done = 0;
    for (const Probe p : {Probe{1, "f1.png"},
                          {5, "f1.png"},
                          {6, "f2.png"},
                          {12, "f3.png"},
                          {17, "f3.png"},
                          {18, "f4.png"},
                          {30, "f4.png"}}) {
        while (done < p.frame60) {
            anim->step(1.0f / 60);
            ++done;
        }
        EXPECT_EQ(sprite->texturePath(), p.shows) << "after " << p.frame60 << " frames";
    }
    EXPECT_TRUE(anim->isDone());
}

TEST_F(AnimateTest, RepeatsForEverAndFollowsASpeedChange) {
    auto sprite = Sprite::create(runner.context());
    auto loop = Speed::create(RepeatForever::create(Animate::create(frames, 0.1f)), 1);
    loop->startWithTarget(sprite.get());
    std::vector<std::string> seen;
    auto record = [&](int n) {
        for (int i = 0; i < n; ++i) {
            loop->step(0.05f);
            if (seen.empty() || seen.back() != sprite->texturePath())
                seen.push_back(sprite->texturePath());
        }
    };
    record(9);  // 0.45 s: one round and the first frame of the next
    EXPECT_EQ(seen, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f4.png", "f1.png"}));
    loop->setSpeed(2.5f);  // a buffed robber's walk
    seen.clear();
    record(4);  // 0.2 s at 2.5 = 0.5 s of animation
    EXPECT_EQ(sprite->texturePath(), "f2.png");
}

TEST_F(AnimateTest, NodeThatIsNoSpriteIsLeftAloneWithAMessage) {
    auto node = Node::create();
    auto anim = Animate::create(frames, 0.1f);
    anim->startWithTarget(node.get());
    anim->step(1);
    EXPECT_TRUE(anim->isDone());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("not a sprite"), std::string::npos);

    auto empty = Animate::create({}, 0.1f);
    EXPECT_EQ(empty->duration(), 0);
    EXPECT_NE(lines.back().find("no frames"), std::string::npos);
}

}  // namespace
