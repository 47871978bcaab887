// The how-to-play popup of the ETC panel: five pages and two arrows that wrap around.
#include <algorithm>

#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/NumberedPath.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/Tabs.h"
#include "game/guidance/GuidanceFeature.h"
#include "game/police/PoliceFeature.h"

namespace {

// Builds the how-to-play popup and turns its pages. LoadPopuptuto puts up the table, the buttons
// and an empty picture; ShowReplayPage then fills the picture from replayPage_, and the arrows
// change that number and call it again. The number outlives the popup, while the popup and its
// picture are held weakly.
const char* const kArrow = "ui/tutorial/ttable_arrow.png";
const char* const kArrowPushed = "ui/tutorial/ttable_arrow_pushed.png";

// The arrow's picture faces left; "next" shows it the other way round.
void Mirror(eng::MenuItemImage& button) {
    for (const auto& child : button.children()) {
        // The button's children are searched for sprites, so this has to run after the button is
        // created; children of other kinds are left alone.
        if (auto* picture = dynamic_cast<eng::Sprite*>(child.get())) picture->setFlippedX(true);
    }
}

}  // namespace

void GuidanceFeature::LoadPopuptuto() {
    SceneFrame& f = frame_;
    eng::Context& ctx = f.ctx;
    f.tabs.CloseUI(nullptr);
    auto table = eng::Sprite::create(ctx, "ui/tutorial/tuto_table.png");
    table->setScale(2);
    table->setPosition(f.PopupCentre());
    f.OpenPopup(table);
    replayPopup = table;

    auto title = eng::Sprite::create(ctx, f.Localized("tutorial/n_tuto.png"));
    title->setScale(0.5f);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(160, 406);
    table->addChild(title);

    auto ok = f.LocalizedImageButton(
        "etc/button_ok.png", "etc/button_ok_pushed.png", [this](eng::Node*) { CloseReplay(); },
        {160, 8}, 0.5f);
    ok->setAnchorPoint({0.5f, 0});
    auto prev =
        eng::MenuItemImage::create(ctx, kArrow, kArrowPushed, [this](eng::Node* s) { prevPop(s); });
    prev->setAnchorPoint({0, 0});
    prev->setPosition(8, 200);
    auto next =
        eng::MenuItemImage::create(ctx, kArrow, kArrowPushed, [this](eng::Node* s) { nextPop(s); });
    next->setAnchorPoint({0, 0});
    next->setPosition(286, 200);
    Mirror(*next);
    table->addChild(eng::Menu::create({ok, prev, next}), 1);

    auto page = eng::Sprite::create(ctx);
    page->setScale(0.5f);
    page->setAnchorPoint({0, 0});
    page->setPosition(0, 72);
    table->addChild(page);
    // Must be set before ShowReplayPage, which reaches the sprite only through this reference and
    // does nothing without it.
    replayPicture = page;
    ShowReplayPage();
}

void GuidanceFeature::prevPop(eng::Node*) {
    // Together with nextPop this keeps the number within 1 to 5, the pages that have a picture:
    // from 3 it goes to 2, from 1 to 5.
    replayPage_ = replayPage_ <= 1 ? kReplayPages : replayPage_ - 1;
    ShowReplayPage();
    frame_.PlayEffect("sound/button1.wav");
}

void GuidanceFeature::nextPop(eng::Node*) {
    replayPage_ = replayPage_ >= kReplayPages ? 1 : replayPage_ + 1;
    ShowReplayPage();
    frame_.PlayEffect("sound/button1.wav");
}

void GuidanceFeature::ShowReplayPage() {
    auto page = replayPicture.lock();
    if (!page) return;
    page->setTexture(frame_.Localized(NumberedPath("tutorial/tuto%d.png", replayPage_)));
}

void GuidanceFeature::CloseReplay() {
    // Its own popup, whatever opened over it since (an arrest, a confiscation).
    auto popup = replayPopup.lock();
    // With its own popup gone, or not closed by the frame, it falls back to the general close and
    // returns before the button sound.
    if (!popup || !frame_.ClosePopupOf(popup.get())) {
        frame_.ClosePopup(nullptr);
        return;
    }
    frame_.PlayEffect("sound/button1.wav");
}
