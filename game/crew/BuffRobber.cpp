// A robber's buffs and debuffs: the icons over its head, the change of pace they bring
// and take away, and the flash of a tap.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Sprite.h"
#include "game/crew/Buff.h"
#include "game/crew/Robber.h"

namespace {

constexpr float kIconHalfWidth = 25;  // the icon is 50 wide, centred over the head
constexpr float kFlashScale = 2.5f;

void RemoveIcon(eng::Ref<eng::Sprite>& icon) {
    if (icon) icon->removeFromParent();
    icon.reset();
}

}  // namespace

eng::Ref<eng::Sprite> Robber::MakeIcon(const char* pattern) {
    std::vector<std::string> frames;
    for (int f = 1; f <= 4; ++f) {
        char buf[40];
        std::snprintf(buf, sizeof buf, pattern, f);
        frames.emplace_back(buf);
    }
    auto icon = eng::Sprite::create(*ctx_, frames.front());
    icon->setAnchorPoint({0, 0});
    const eng::Size picture = figure->contentSize();
    icon->setPosition(picture.width / 2 - kIconHalfWidth,
                      static_cast<float>(BuffIconHeight(number)) - picture.height);
    icon->runAction(eng::RepeatForever::create(
        eng::Animate::create(std::move(frames), BuffRules::kIconFrameSeconds)));
    figure->addChild(icon);
    return icon;
}

void Robber::Buff(int) {
    if (!figure || !ctx_) return;
    buffOffered = true;
    RemoveIcon(buffIcon);  // one icon, however often it is offered
    buffIcon = MakeIcon("character/buff_%d.png");
}

void Robber::Debuf(int n) {
    if (!figure || !ctx_) return;
    debuffOffered = true;
    RemoveIcon(debuffIcon);
    debuffIcon = MakeIcon("character/debuff_%d.png");
    ApplyDebuf(n);
}

void Robber::ApplyBuff(int) {
    buffed = true;
    buffOffered = false;
    RemoveIcon(buffIcon);
    if (!walks()) return;  // the others take it from their next leg or hop
    if (walkAnimation) walkAnimation->setSpeed(BuffRules::kBuffedFrames);
    RestartLeg(BuffRules::kRestartRate);
}

void Robber::ApplyDebuf(int) {
    debuffed = true;
    if (!walks() && style() != MoveStyle::Glider) return;  // hoppers: from the next hop
    if (walkAnimation) walkAnimation->setSpeed(BuffRules::kDebuffRate);
    RestartLeg(BuffRules::kDebuffRate);
}

void Robber::EndBuff() {
    buffed = false;
    ResumeRates();
}

void Robber::EndDebuf() {
    debuffed = false;
    debuffOffered = false;
    RemoveIcon(debuffIcon);
    ResumeRates();
}

void Robber::WithdrawBuff() {
    buffOffered = false;
    RemoveIcon(buffIcon);
}

void Robber::RestartLeg(float rate) {
    if (state != RobberState::Outbound && state != RobberState::Homebound) return;
    const eng::Ref<eng::Speed>& leg = state == RobberState::Outbound ? outboundLeg : returnLeg;
    if (!leg || leg->isDone() || !figure) return;
    StartStraightLeg(state, legSeconds_, legEnd_);
    (state == RobberState::Outbound ? outboundLeg : returnLeg)->setSpeed(rate);
}

void Robber::ResumeRates() {
    // Hoppers pace every hop afresh; only the straight legs change under way.
    if (!walks() && style() != MoveStyle::Glider) return;
    const float legRate = LegRate();
    if (outboundLeg) outboundLeg->setSpeed(legRate);
    if (returnLeg) returnLeg->setSpeed(legRate);
    float frames = 1;
    if (debuffed) frames = BuffRules::kDebuffRate;
    if (buffed && walks()) frames = BuffRules::kBuffedFrames;
    if (walkAnimation) walkAnimation->setSpeed(frames);
}

void Robber::BuffEffect(eng::Node* cityLayer) {
    if (!cityLayer || !figure || !ctx_) return;
    const eng::Rect box = figure->boundingBox();
    const eng::Vec2 centre{box.midX(), box.midY()};
    const int z = figure->localZOrder();
    struct Flash {
        const char* picture;
        int above;
        float seconds;
    };
    // The ring under the star.
    for (const Flash& f : {Flash{"ui/buff2_fx.png", 1, 0.15f}, Flash{"ui/buff1_fx.png", 2, 0.2f}}) {
        auto flash = eng::Sprite::create(*ctx_, f.picture);
        flash->setPosition(centre);
        cityLayer->addChild(flash, z + f.above);
        eng::Node* node = flash.get();  // its own action: gone together with it
        flash->runAction(eng::Sequence::create({
            eng::Spawn::create(
                {eng::ScaleTo::create(f.seconds, kFlashScale), eng::FadeOut::create(f.seconds)}),
            eng::CallFunc::create([node] { node->removeFromParent(); }),
        }));
    }
}
