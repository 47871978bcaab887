/*
 * Puts a two-button question table on the popup layer. Show and Ask both start with ShowTable,
 * which creates the picture, and then lay their question over it as an image or as text. Tapping a
 * button runs only the handler passed in, so that handler has to call Hide itself. However the
 * prompt goes, Closed drops the picture and resets the flag and the layer order.
 */
#include "game/app/ExitPrompt.h"

#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/SceneFrame.h"

void ExitPrompt::Show(std::function<void(eng::Node*)> no, std::function<void(eng::Node*)> yes) {
    ShowTable(std::move(no), std::move(yes));
    auto question = eng::Sprite::create(frame_.ctx, "ui/exit.png");
    question->setAnchorPoint({0, 0});
    question->setPosition(138, 76);
    picture->addChild(question, 1);
}

void ExitPrompt::Ask(const std::string& question, std::function<void(eng::Node*)> no,
                     std::function<void(eng::Node*)> yes, float size) {
    ShowTable(std::move(no), std::move(yes));
    auto label = eng::Label::createWithSystemFont(frame_.ctx, question, "Arial", size);
    label->setAlignment(eng::TextAlign::Center);
    label->setPosition(168, 100);
    label->setColor(eng::Color3::White);
    picture->addChild(label, 1);
}

void ExitPrompt::ShowTable(std::function<void(eng::Node*)> no,
                           std::function<void(eng::Node*)> yes) {
    SceneFrame& f = frame_;
    // Hide ends in Closed, which clears picture and showing_, so it has to run before either is
    // set for the new prompt.
    if (showing()) Hide();
    showing_ = true;
    picture = eng::Sprite::create(f.ctx, "ui/event/minipopup_table.png");
    picture->setScale(2);
    picture->setPosition(f.PopupCentre());
    // Any popup opening over it closes it: none of its buttons is ever hidden under one.
    f.OpenPopup(picture, 0, PopupRole::Prompt, [this] { Closed(); });
    // The title lies over the popups; a prompt behind it would leave the key looking dead.
    if (f.titleLayer) f.popupLayer->setLocalZOrder(SceneFrame::kTitleZ + 1);

    auto menu = eng::Menu::create({
        f.LocalizedImageButton("event/button_no.png", "event/button_no_pushed.png", std::move(no),
                               {26, 10}, 0.5f),
        f.LocalizedImageButton("event/button_yes.png", "event/button_yes_pushed.png",
                               std::move(yes), {190, 10}, 0.5f),
    });
    picture->addChild(menu, 1);
}

void ExitPrompt::Hide() {
    // If the frame closed no popup for this picture, the picture is detached here. Closed may
    // already have run as the popup's callback; running it twice gives the same result.
    if (picture && !frame_.ClosePopupOf(picture.get())) picture->removeFromParent();
    Closed();
}

void ExitPrompt::Closed() {
    picture.reset();
    showing_ = false;
    frame_.popupLayer->setLocalZOrder(SceneFrame::kPopupZ);
}
