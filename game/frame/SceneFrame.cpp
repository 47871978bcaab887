// What the frame is, and the operations every feature shares.
#include "game/frame/SceneFrame.h"

#include <utility>

#include "engine/app/Context.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/state/StoredKeys.h"

SceneFrame::SceneFrame(eng::Context& context, eng::Layer& sceneNode, Tabs* tabBar)
    : ctx(context), scene(sceneNode), tabs(*tabBar) {
    popups.passThrough = [this] { return titleShowing; };
    eng::Size visible = ctx.director().visibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    visibleOrigin = ctx.director().visibleOrigin();
    language = LanguageFromCode(ctx.language());
}

SceneFrame::~SceneFrame() = default;

void SceneFrame::Schedule(const timer::Timer& t, std::function<void(float)> tick) {
    scene.schedule(t.name, std::move(tick), t.interval);
}

void SceneFrame::Unschedule(const timer::Timer& t) {
    scene.unschedule(t.name);
}

bool SceneFrame::IsScheduled(const timer::Timer& t) const {
    return scene.isScheduled(t.name);
}

eng::Ref<eng::MenuItemImage> SceneFrame::LocalizedImageButton(
    const std::string& picture, const std::string& pressed, std::function<void(eng::Node*)> action,
    eng::Vec2 position, float scale) {
    auto button = eng::MenuItemImage::create(ctx, Localized(picture), Localized(pressed), "",
                                             std::move(action));
    button->setAnchorPoint({0, 0});
    button->setPosition(position);
    button->setScale(scale);
    return button;
}

bool SceneFrame::BackFromAway() const {
    // Waits while the shop is actually open: the open panel keeps its last value after
    // closing, and a closed shop must not hold this up.
    return LoadKey(ctx.store(), key::isEnter) && !(panelOpen && openPanel == PanelId::Shop);
}

void SceneFrame::SettledComingBack() {
    SaveKey(ctx.store(), key::isEnter, false);
}
