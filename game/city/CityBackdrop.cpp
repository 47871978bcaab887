// The static city: street, sign, bank, company building and far backdrop, day and night.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/base/Log.h"
#include "engine/device/Clock.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "game/city/CityFeature.h"
#include "game/city/Company.h"
#include "game/city/DayNight.h"
#include "game/frame/NumberedPath.h"
#include "game/frame/SceneFrame.h"
#include "game/state/Income.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kSignFrameSeconds = 0.1f;
// Fronts are drawn over the figures on the street, backs under them, so robbers and
// officers walk into the buildings.
constexpr int kFrontZ = 17;
constexpr int kBackZ = 3;

}  // namespace

std::array<eng::Sprite*, 8> CityFeature::NightPictures() const {
    return {nightCity.get(),     nightSign.get(),         nightBankFront.get(),
            nightBankBack.get(), nightCompanyFront.get(), nightCompanyBack.get(),
            nightBackdrop.get(), nightWork.get()};
}

eng::Ref<eng::Sprite> CityFeature::AddCityPicture(const std::string& path, eng::Vec2 position,
                                                  int z, eng::Node* parent) {
    auto sprite = eng::Sprite::create(frame_.ctx, path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    sprite->setScale(2);
    (parent ? parent : frame_.cityLayer.get())->addChild(sprite, z);
    return sprite;
}

void CityFeature::LoadBGInfo() {
    eng::Context& ctx = frame_.ctx;
    eng::Store& store = ctx.store();

    // Street, sign, bank and company, day then night (night drawn above).
    dayCity = AddCityPicture("bg/bg_city.png", {0, 0}, 2);
    nightCity = AddCityPicture("bg/nbg_city.png", {0, 0}, 2);
    daySign = AddCityPicture("bg/bg_city_fx1.png", {342, 406}, 3);
    daySign->runAction(eng::RepeatForever::create(
        eng::Animate::create(NumberedFrames("bg/bg_city_fx%d.png", 1, 4), kSignFrameSeconds)));
    nightSign = AddCityPicture("bg/nbg_city_fx1.png", {342, 406}, 3);
    nightSign->runAction(eng::RepeatForever::create(
        eng::Animate::create(NumberedFrames("bg/nbg_city_fx%d.png", 1, 4), kSignFrameSeconds)));

    bankFront = AddCityPicture("bg/bank1.png", {876, 338}, kFrontZ);
    bankBack = AddCityPicture("bg/bank2.png", {876, 338}, kBackZ);
    companyFront = AddCityPicture("bg/company1_1.png", {0, 338}, kFrontZ);
    companyBack = AddCityPicture("bg/company2_1.png", {0, 338}, kBackZ);
    nightBankFront = AddCityPicture("bg/nbank1.png", {876, 338}, kFrontZ);
    nightBankBack = AddCityPicture("bg/nbank2.png", {876, 338}, kBackZ);
    nightCompanyFront = AddCityPicture("bg/ncompany1_1.png", {0, 338}, kFrontZ);
    nightCompanyBack = AddCityPicture("bg/ncompany2_1.png", {0, 338}, kBackZ);

    // The building level, 1 on the first start.
    if (!LoadKey(store, key::Build_Check)) {
        SaveKey(store, key::Build_Check, true);
        SaveKey(store, key::BuildLevel, 1);
    }
    const int storedLevel = LoadKey(store, key::BuildLevel);
    building = CompanyBuilding(storedLevel);
    if (building.level() != storedLevel) {
        eng::log("BuildLevel: stored %d is not a floor; using %d", storedLevel, building.level());
    }

    // The floor label, before the company pictures that decide whether it shows.
    floorLabel = eng::Label::createWithBMFont(ctx, "font/qrnfont.fnt", "");
    floorLabel->setScale(1, 2);
    floorLabel->setAnchorPoint({0.5f, 0});
    floorLabel->setPosition(304, 392);
    frame_.cityLayer->addChild(floorLabel, 3);
    floorLabel->setString(StartFloorLabelText(building.level()));

    ShowCompanyLevel(building.level());

    // The far backdrop.
    dayBackdrop = AddCityPicture("bg/bg_cityback.png", {0, 0}, 0, frame_.backdropLayer.get());
    nightBackdrop = AddCityPicture("bg/nbg_cityback.png", {0, 0}, 0, frame_.backdropLayer.get());

    // The night-work notice.
    nightWork = eng::Sprite::create(ctx, frame_.Localized("nwork.png"));
    nightWork->setAnchorPoint({0.5f, 0});
    nightWork->setPosition(375, 340);
    frame_.uiLayer->addChild(nightWork, -1);

    // Night is the last twenty minutes of every hour; by day the night pictures are
    // there but transparent, ready to fade in.
    const bool night = IsNightMinute(frame_.gameTime->getnowTime().minute);
    income_.night = night;
    if (!night) {
        for (eng::Sprite* picture : NightPictures()) {
            if (picture) picture->setOpacity(0);
        }
    }
    SaveKey(store, key::isNight, night);
}

void CityFeature::ShowCompanyLevel(int level) {
    const int look = CompanyLook(level);
    companyFront->setTexture(CompanyPicture(look, false, false));
    nightCompanyFront->setTexture(CompanyPicture(look, true, false));
    // The first look has no back.
    if (look > 1) {
        companyBack->setTexture(CompanyPicture(look, false, true));
        nightCompanyBack->setTexture(CompanyPicture(look, true, true));
    }
    companyBack->setVisible(look > 1);
    nightCompanyBack->setVisible(look > 1);
    floorLabel->setVisible(level > 4);
}

void CityFeature::MakeCars() {
    for (auto& car : cars) {
        car = eng::Sprite::create(frame_.ctx);
        frame_.cityLayer->addChild(car, 1);
    }
}

void CityFeature::ResetForRetirement() {
    building.Reset();
    SaveKey(frame_.ctx.store(), key::BuildLevel, building.level());
    ShowCompanyLevel(building.level());
}

void CityFeature::BringNightWorkForward() {
    if (nightWork) nightWork->setLocalZOrder(-1);
}
