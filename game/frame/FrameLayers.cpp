// The frame's layer stack and its two scroll views, and the bottom frame.
#include "engine/app/Context.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"

namespace {

eng::Ref<eng::Layer> MakeLayer(eng::Vec2 position, eng::Size size) {
    auto layer = eng::Layer::create();
    layer->setAnchorPoint({0, 0});
    layer->setPosition(position);
    layer->setContentSize(size);
    return layer;
}

}  // namespace

// Must run before the other Make methods here: they need uiLayer, panelBase and the two content
// layers. cityLayer and panelListLayer are not added to the scene, since each becomes the content
// of its scroll view.
void SceneFrame::MakeLayers() {
    scene.setContentSize({visibleWidth, visibleHeight});
    // At 768 x 1024 the ratio is 0.75 and the base is 76; at 720 x 1280 it is 0.5625 and the base
    // is 1280 - 1254 = 26. MakePanelView adds 506, which gives views 582 and 532 high.
    panelBase = visibleWidth / visibleHeight >= 0.7f ? 76 : visibleHeight - 1254;
    cityLayer = MakeLayer({0, 0}, kCityLayerSize);
    backdropLayer = MakeLayer({0, visibleHeight - kCityViewHeight}, {944, 944});
    scene.addChild(backdropLayer, kBackdropZ);
    uiLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    scene.addChild(uiLayer, kUiZ);
    panelListLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight / 2});
    popupLayer = eng::Layer::create();
    scene.addChild(popupLayer, kPopupZ);
    titleLayer = MakeLayer({0, 0}, {visibleWidth, visibleHeight});
    scene.addChild(titleLayer, kTitleZ);
}

void SceneFrame::MakeCityView(eng::ScrollViewListener* listener) {
    cityScrollView = eng::ScrollView::create({visibleWidth, kCityViewHeight}, cityLayer);
    cityScrollView->setDirection(eng::ScrollDirection::Horizontal);
    cityScrollView->setAnchorPoint({0, 0});
    // Hung from the top edge, so extra screen height opens up below the city.
    cityScrollView->setPosition(0, visibleHeight - kCityViewHeight);
    cityScrollView->setContentSize(kCityLayerSize);
    cityScrollView->setContentOffset({0, 0});
    cityScrollView->setBounceable(false);
    // Set after the size and offset, so that this first placing does not reach the listener.
    cityScrollView->setListener(listener);
    scene.addChild(cityScrollView, kCityZ);
}

void SceneFrame::MakeBottomUi() {
    bottomFrame = MakePicture(ctx, "ui/ui_main.png", {0, 0});
    uiLayer->addChild(bottomFrame, 2);
}

void SceneFrame::MakePanelView(eng::ScrollViewListener* listener) {
    panelScrollView = eng::ScrollView::create({visibleWidth, panelBase + 506}, panelListLayer);
    panelScrollView->setDirection(eng::ScrollDirection::Vertical);
    panelScrollView->setAnchorPoint({0, 0});
    panelScrollView->setPosition(0, 76);
    panelScrollView->setContentSize(panelListLayer->contentSize());
    panelScrollView->setBounceable(true);
    panelScrollView->setListener(listener);
    panelScrollView->setVisible(false);
    // At 1 the list lies under the bottom frame, which MakeBottomUi adds at 2, so the frame covers
    // rows that scroll beneath it.
    uiLayer->addChild(panelScrollView, 1);
}
