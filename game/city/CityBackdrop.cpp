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
#include "game/app/GameScene.h"
#include "game/state/StoredKeys.h"

namespace {

constexpr float kSignFrameSeconds = 0.1f;
// Fronts are drawn over the figures on the street, backs under them, so robbers and
// officers walk into the buildings.
constexpr int kFrontZ = 17;
constexpr int kBackZ = 3;

std::vector<std::string> SignFrames(const char* prefix) {
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i)
        frames.push_back("bg/" + std::string(prefix) + std::to_string(i) + ".png");
    return frames;
}

}  // namespace

std::array<eng::Sprite*, 8> CityFields::NightPictures() const {
    return {nightCity.get(),     nightSign.get(),         nightBankFront.get(),
            nightBankBack.get(), nightCompanyFront.get(), nightCompanyBack.get(),
            nightBackdrop.get(), nightWork.get()};
}

eng::Ref<eng::Sprite> GameScene::AddCityPicture(const std::string& path, eng::Vec2 position, int z,
                                                eng::Node* parent) {
    auto sprite = eng::Sprite::create(ctx, path);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    sprite->setScale(2);
    (parent ? parent : cityLayer.get())->addChild(sprite, z);
    return sprite;
}

void GameScene::LoadBGInfo() {
    CityFields& c = city;
    eng::Store& store = ctx.store();

    // 1-3. Street, sign, bank and company, day then night (night drawn above).
    c.dayCity = AddCityPicture("bg/bg_city.png", {0, 0}, 2);
    c.nightCity = AddCityPicture("bg/nbg_city.png", {0, 0}, 2);
    c.daySign = AddCityPicture("bg/bg_city_fx1.png", {342, 406}, 3);
    c.daySign->runAction(eng::RepeatForever::create(
        eng::Animate::create(SignFrames("bg_city_fx"), kSignFrameSeconds)));
    c.nightSign = AddCityPicture("bg/nbg_city_fx1.png", {342, 406}, 3);
    c.nightSign->runAction(eng::RepeatForever::create(
        eng::Animate::create(SignFrames("nbg_city_fx"), kSignFrameSeconds)));

    c.bankFront = AddCityPicture("bg/bank1.png", {876, 338}, kFrontZ);
    c.bankBack = AddCityPicture("bg/bank2.png", {876, 338}, kBackZ);
    c.companyFront = AddCityPicture("bg/company1_1.png", {0, 338}, kFrontZ);
    c.companyBack = AddCityPicture("bg/company2_1.png", {0, 338}, kBackZ);
    c.nightBankFront = AddCityPicture("bg/nbank1.png", {876, 338}, kFrontZ);
    c.nightBankBack = AddCityPicture("bg/nbank2.png", {876, 338}, kBackZ);
    c.nightCompanyFront = AddCityPicture("bg/ncompany1_1.png", {0, 338}, kFrontZ);
    c.nightCompanyBack = AddCityPicture("bg/ncompany2_1.png", {0, 338}, kBackZ);

    // 4. The building level, 1 on the first start.
    if (!LoadKey(store, key::Build_Check)) {
        SaveKey(store, key::Build_Check, true);
        SaveKey(store, key::BuildLevel, 1);
    }
    buildingLevel = LoadKey(store, key::BuildLevel);
    if (buildingLevel < 1) {
        eng::log("BuildLevel: stored %d is not a floor; using 1", buildingLevel);
        buildingLevel = 1;
    }

    // 6. The floor label, before the company pictures that decide whether it shows.
    c.floorLabel = eng::Label::createWithBMFont(ctx, "font/qrnfont.fnt", "");
    c.floorLabel->setScale(1, 2);
    c.floorLabel->setAnchorPoint({0.5f, 0});
    c.floorLabel->setPosition(304, 392);
    cityLayer->addChild(c.floorLabel, 3);

    // 5.
    ShowCompanyLevel(buildingLevel);

    // 7. The far backdrop.
    c.dayBackdrop = AddCityPicture("bg/bg_cityback.png", {0, 0}, 0, backdropLayer.get());
    c.nightBackdrop = AddCityPicture("bg/nbg_cityback.png", {0, 0}, 0, backdropLayer.get());

    // 8. The night-work notice.
    c.nightWork = eng::Sprite::create(ctx, Localized("nwork.png"));
    c.nightWork->setAnchorPoint({0.5f, 0});
    c.nightWork->setPosition(375, 340);
    uiLayer->addChild(c.nightWork, -1);

    // 9. Night is the last twenty minutes of every hour; by day the night pictures are
    // there but transparent, ready to fade in.
    night = state.gameTime->getnowTime().minute >= 40;
    if (!night) {
        for (eng::Sprite* picture : c.NightPictures()) {
            if (picture) picture->setOpacity(0);
        }
    }
    SaveKey(store, key::isNight, night);
}

void GameScene::ShowCompanyLevel(int level) {
    CityFields& c = city;
    if (level <= 1) {
        c.companyFront->setTexture("bg/company1_1.png");
        c.nightCompanyFront->setTexture("bg/ncompany1_1.png");
        c.companyBack->setVisible(false);
        c.nightCompanyBack->setVisible(false);
    } else {
        const std::string n = std::to_string(level < 5 ? level : 5);
        c.companyFront->setTexture("bg/company" + n + "_1.png");
        c.companyBack->setTexture("bg/company" + n + "_2.png");
        c.nightCompanyFront->setTexture("bg/ncompany" + n + "_1.png");
        c.nightCompanyBack->setTexture("bg/ncompany" + n + "_2.png");
        c.companyBack->setVisible(true);
        c.nightCompanyBack->setVisible(true);
    }
    c.floorLabel->setString(std::to_string(level) + "f");
    c.floorLabel->setVisible(level > 4);
}
