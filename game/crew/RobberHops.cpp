// The hopping styles' hops: the hopper's, the skippers', the dasher's, the teleporter's
// spell and jump in a puff of dust, and the leaper's leap. Each is one fixed action whose
// times are divided by the factor the buffs give (some ways home keep their own pace).
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "game/crew/Robber.h"
#include "game/frame/NumberedPath.h"

namespace {

constexpr float kHopStep = 113.6f;  // a tenth of the street
constexpr float kLeap = 189.3f;

}  // namespace

eng::Ref<eng::FiniteTimeAction> Robber::Hop(bool outbound, float f) {
    const float dir = outbound ? 1.0f : -1.0f;
    switch (style()) {
        case MoveStyle::Hopper:
            if (outbound) {
                return eng::Sequence::create({
                    eng::EaseInOut::create(eng::MoveBy::create(1.5f / f, {kHopStep, 150}), 2),
                    eng::EaseSineInOut::create(eng::MoveBy::create(0.8f / f, {0, -150})),
                });
            }
            // Home again at his own pace: only the frames follow the buff.
            return eng::Sequence::create({
                eng::EaseSineOut::create(eng::MoveBy::create(1.8f, {-kHopStep, 150})),
                eng::EaseSineInOut::create(eng::MoveBy::create(0.5f, {0, -150})),
            });
        case MoveStyle::Skipper:
        case MoveStyle::FastSkipper: {
            // The skipper's way home keeps its pace; the fast skipper's follows the buff.
            const bool fast = style() == MoveStyle::FastSkipper;
            const float seconds = fast ? 0.375f / f : outbound ? 2.14f / f : 2.14f;
            const eng::Vec2 half{dir * kHopStep / 2, 0};
            return eng::Sequence::create({
                eng::JumpBy::create(seconds, half, kHopStep / 4, 1),
                eng::JumpBy::create(seconds, half, -kHopStep / 4, 1),
            });
        }
        case MoveStyle::Dasher:
            return eng::Sequence::create({
                eng::EaseOut::create(eng::MoveBy::create(1.25f / f, {dir * kHopStep, 0}), 1.5f),
                eng::DelayTime::create(0.25f / f),
            });
        case MoveStyle::Teleporter: {
            // The spell: frames 1 to 4 three times, 5 to 7 once; then the jump.
            std::vector<std::string> frames;
            const std::vector<std::string> spell = NumberedFrames("character/mob23_%d.png", 1, 4);
            for (int i = 0; i < 3; ++i) frames.insert(frames.end(), spell.begin(), spell.end());
            const std::vector<std::string> release = NumberedFrames("character/mob23_%d.png", 5, 7);
            frames.insert(frames.end(), release.begin(), release.end());
            const int direction = outbound ? 0 : 1;
            return eng::Sequence::create({
                eng::Animate::create(std::move(frames), 0.1f / f),
                eng::CallFunc::create(
                    [this, direction, f] { mob23Ani(figure.get(), direction, f); }),
            });
        }
        case MoveStyle::Leaper: {
            eng::Sprite* body = figure.get();
            return eng::Sequence::create({
                eng::Animate::create(NumberedFrames("character/mob25_%d.png", 1, 2), 0.1f / f),
                eng::Spawn::create({
                    eng::CallFunc::create([body] { ChangeImage(body, "character/mob25_3.png"); }),
                    eng::JumpBy::create(1.0f / f, {dir * kLeap, 0}, 100, 1),
                    eng::Sequence::create({
                        eng::DelayTime::create(0.5f / f),
                        eng::CallFunc::create(
                            [body] { ChangeImage(body, "character/mob25_4.png"); }),
                    }),
                }),
            });
        }
        case MoveStyle::Walker:
        case MoveStyle::Glider:
            break;
    }
    return eng::DelayTime::create(0);
}

void Robber::mob23Ani(eng::Sprite* body, int direction, float factor) {
    if (!body) return;
    Play("sound/ninja.wav");
    const float centre = body->contentSize().width / 2;
    const float behind = direction == 0 ? -kHopStep / 2 : kHopStep / 2;
    for (float x : {centre, centre + behind}) {
        auto dust = eng::Sprite::create(*ctx_, "character/dust_1.png");
        dust->setAnchorPoint({0.5f, 0});
        dust->setPosition(x, 0);
        body->addChild(dust);
        eng::Node* dustNode = dust.get();
        dust->runAction(eng::Sequence::create({
            eng::Spawn::create(
                {eng::FadeOut::create(0.5f / factor), eng::ScaleTo::create(0.5f / factor, 1.5f)}),
            eng::CallFunc::create([dustNode] { DeleteDust(dustNode); }),
        }));
    }
    body->setPositionX(body->positionX() + (direction == 0 ? kHopStep : -kHopStep));
}

void Robber::DeleteDust(eng::Node* dust) {
    if (dust) dust->removeFromParent();
}

void Robber::ChangeImage(eng::Sprite* body, const std::string& picture) {
    if (body) body->setTexture(picture);
}
