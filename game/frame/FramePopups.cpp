// The features' way to the popup stack, with the click of a popup's close button.
#include <utility>

#include "game/frame/SceneFrame.h"

void SceneFrame::OpenPopup(const eng::Ref<eng::Node>& popup, int z, PopupRole role,
                           std::function<void()> onClosed) {
    popups.Open(popup, z, role, std::move(onClosed));
}

void SceneFrame::ClosePopup(eng::Node*) {
    PlayEffect("sound/button1.wav");
    popups.CloseNewest();
}

bool SceneFrame::ClosePopupOf(const eng::Node* popup) {
    return popups.Close(popup);
}

void SceneFrame::CloseAllPopups() {
    popups.CloseAll();
}

void SceneFrame::CloseTapClosePopup() {
    if (!popups.TapCloseOpen()) return;
    PlayEffect("sound/button1.wav");
    popups.CloseTapClose();
    PlayEffect("sound/button1.wav");
}
