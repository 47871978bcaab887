/*
 * Builds the showcase's two scenes and starts the program on the first. Small helpers make labels,
 * sprites and captioned buttons, and the two scene makers place them by absolute coordinates: x is
 * fixed for a width of 750, while y is largely counted down from the visible height. Each scene's
 * navigation button makes the other scene anew and fades to it, so nothing carries over, the press
 * count included. The button callbacks keep plain pointers to the context and the assets, so both
 * must outlive the scenes.
 */
#include "DemoScenes.h"

#include <string>

#include "DemoAssets.h"
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

using namespace eng;

namespace {

constexpr float kArt = 2;  // one art pixel is two design units
constexpr const char* kFamily = "sans-serif";
constexpr float kFadeSeconds = 1;
constexpr float kActorScale = 4;  // the moving sprites are shown large

Ref<Label> text(Context& ctx, const std::string& s, float size, Vec2 at,
                Color3 color = Color3::White) {
    auto l = Label::createWithSystemFont(ctx, s, kFamily, size);
    l->setPosition(at);
    l->setColor(color);
    return l;
}

// Leaving `scale` out gives the art scale, which suits the demo's own small pictures; the game's
// name pictures in the list pass 1 to keep their size.
Ref<Sprite> sprite(Context& ctx, const std::string& path, Vec2 at, float scale = kArt) {
    auto s = Sprite::create(ctx, path);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// A demo button plate with a caption on it.
Ref<MenuItemImage> captioned(Context& ctx, const std::string& normal, const std::string& pressed,
                             const std::string& caption, MenuItemImage::Callback action) {
    auto item =
        MenuItemImage::create(ctx, normal, pressed, "demo/button_disabled.png", std::move(action));
    // The caption is a child of the plate and grows with it: at a scale of 2 its font size 11 is
    // seen as 22.
    item->setScale(kArt);
    auto l = Label::createWithSystemFont(ctx, caption, kFamily, 11);
    const Size s = item->contentSize();
    // In the plate's own units, before scaling: the middle, raised by 2, which shows as 4 design
    // units.
    l->setPosition(s.width / 2, s.height / 2 + 2);
    item->addChild(l, 1);
    return item;
}

// Chooses the file by the same pick as the preload in onLaunched; change both together, or the
// preloaded sound is no longer the one played.
void playClick(Context& ctx, const DemoAssets& assets) {
    ctx.audio().playEffect(assets.pick("sound/button1.wav", "demo/blip.wav"));
}

// The order of -10 keeps the opaque backdrop beneath everything else, as the other children use 0
// or more.
void addBackdrop(Scene& scene, Context& ctx, Color3 color) {
    scene.addChild(LayerColor::create(color, 255, ctx.director().visibleSize()), -10);
}

// Five sprites, each showing a kind of action.
void addActors(Scene& scene, Context& ctx, float y) {
    // Starts at x 110 and travels 530, so it turns at 640, inside the width of 750.
    auto car = sprite(ctx, "demo/car.png", {110, y}, kActorScale);
    // The two moves cancel out, so the endless loop doesn't drift. The callbacks hold a bare
    // pointer because they belong to the car's own action: a counted reference there would let
    // that action keep the car alive.
    car->runAction(RepeatForever::create(
        Sequence::create({EaseInOut::create(MoveBy::create(1.6f, {530, 0}), 2),
                          CallFunc::create([c = car.get()] { c->setFlippedX(true); }),
                          EaseInOut::create(MoveBy::create(1.6f, {-530, 0}), 2),
                          CallFunc::create([c = car.get()] { c->setFlippedX(false); })})));
    scene.addChild(car);

    auto gem = sprite(ctx, "demo/gem.png", {150, y + 90}, kActorScale);
    gem->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    scene.addChild(gem);

    // Pulses between 4 and 6 times the picture's size. Both targets are absolute, so rounding
    // can't build up over the repeats.
    auto heart = sprite(ctx, "demo/heart.png", {300, y + 90}, kActorScale);
    heart->runAction(RepeatForever::create(
        Sequence::create({EaseSineInOut::create(ScaleTo::create(0.5f, kActorScale * 1.5f)),
                          EaseSineInOut::create(ScaleTo::create(0.5f, kActorScale))})));
    scene.addChild(heart);

    // One round takes 3 seconds: 0.8 fading down to 40, 0.8 back to 255, 1 of blinking and 0.4 at
    // rest.
    auto crate = sprite(ctx, "demo/crate.png", {450, y + 90}, kActorScale);
    crate->runAction(
        RepeatForever::create(Sequence::create({FadeTo::create(0.8f, 40), FadeTo::create(0.8f, 255),
                                                Blink::create(1, 4), DelayTime::create(0.4f)})));
    scene.addChild(crate);

    // Two hops of height 40 on the spot, then a short rest; with no sideways distance it lands
    // where it began.
    auto coin = sprite(ctx, "demo/coin.png", {600, y + 90}, kActorScale);
    coin->runAction(RepeatForever::create(
        Sequence::create({JumpBy::create(1, {0, 0}, 40, 2), DelayTime::create(0.3f)})));
    scene.addChild(coin);
}

}  // namespace

// Lays the scene out once, from the visible size at the time of the call; a later change of that
// size doesn't move anything here. The order numbers decide what covers what: backdrop -10, most
// content 0, the list 1, the menu 2 and the jumping coin 5.
Ref<Scene> makeShowcaseScene(Context& ctx, const DemoAssets& assets) {
    auto scene = Scene::create();
    const Size vis = ctx.director().visibleSize();
    const float top = vis.height;
    addBackdrop(*scene, ctx, {28, 30, 46});

    scene->addChild(text(ctx, "Engine showcase", 44, {375, top - 50}, {255, 220, 120}));

    // Labels: the game's bitmap font (with its coin and gem glyphs), then system fonts.
    auto bm = Label::createWithBMFont(ctx, "font/qrnfont.fnt", "#12.5K  @42  QRN 2026!");
    bm->setPosition(375, top - 115);
    bm->setScale(3);
    scene->addChild(bm);
    scene->addChild(text(ctx, "Hello, city! Tap, hire, grow.", 30, {375, top - 170}));
    scene->addChild(
        text(ctx, "안녕하세요, 도시! 해킹하고 고용하세요.", 30, {375, top - 215}, {170, 220, 255}));
    scene->addChild(
        text(ctx, "こんにちは、街！ハッキングして雇おう。", 30, {375, top - 260}, {255, 190, 210}));

    // This is the car's line; the other four actors stand 90 higher, at top - 350.
    addActors(*scene, ctx, top - 440);

    // Buttons: a press counts, makes a coin jump and clicks; a disabled one; the fade.
    auto counter = text(ctx, "Pressed 0 times", 28, {375, top - 560});
    scene->addChild(counter);
    auto flyer = sprite(ctx, "demo/coin.png", {140, top - 650}, 3);
    scene->addChild(flyer, 5);
    const bool gameButtons = assets.has("ui/bankjob/button_hire.png");
    // Shared, because the callback outlives this function and is copied into more than one button:
    // all copies must count on the same number.
    auto pressed = std::make_shared<int>(0);
    Context* c = &ctx;
    const DemoAssets* a = &assets;
    // The label and the coin are held weakly, so the callback doesn't prolong their lives, and
    // each is locked before use in case it is gone.
    auto onPress = [c, a, pressed, wc = WeakRef<Label>(counter),
                    wf = WeakRef<Sprite>(flyer)](Node*) {
        playClick(*c, *a);
        ++*pressed;
        if (auto l = wc.lock())
            l->setString("Pressed " + std::to_string(*pressed) +
                         (*pressed == 1 ? " time" : " times"));
        if (auto f = wf.lock()) {
            // A quick second press cuts the running jump short. The angle goes back to 0 so that
            // the new double turn of 720 degrees ends upright rather than at the angle where the
            // old one stopped.
            f->stopAllActions();
            f->setRotation(0);
            f->runAction(
                Spawn::create({JumpBy::create(0.6f, {0, 0}, 120, 1), RotateBy::create(0.6f, 720)}));
        }
    };
    Ref<MenuItemImage> hire;
    if (gameButtons) {
        hire = MenuItemImage::create(ctx, "ui/bankjob/button_hire.png",
                                     "ui/bankjob/button_hire_pushed.png",
                                     "ui/bankjob/button_hire_nem.png", onPress);
    } else {
        hire = captioned(ctx, "demo/button.png", "demo/button_pressed.png", "Press me", onPress);
    }
    if (gameButtons) {
        // The game writes the price into the button's window.
        auto price = Label::createWithBMFont(ctx, "font/qrnfont.fnt", "#100");
        price->setScale(3);
        // Centred across the button, 44 up from its lower edge, in the button's own units.
        price->setPosition(hire->contentSize().width / 2, 44);
        hire->addChild(price, 1);
    }
    hire->setPosition(270, top - 650);
    Ref<MenuItemImage> off;
    // Asks for the third picture, the disabled one, since this button is there to show that state.
    if (assets.has("ui/bankjob/button_lvup_nem.png")) {
        off = MenuItemImage::create(ctx, "ui/bankjob/button_lvup.png",
                                    "ui/bankjob/button_lvup_pushed.png",
                                    "ui/bankjob/button_lvup_nem.png", onPress);
    } else {
        off = captioned(ctx, "demo/button.png", "demo/button_pressed.png", "Disabled", onPress);
    }
    off->setEnabled(false);
    off->setPosition(530, top - 650);
    // The next scene is made only when the button is pressed. Making it here would never end, as
    // each scene's maker would call the other's.
    auto next =
        captioned(ctx, "demo/button_blue.png", "demo/button_blue_pressed.png", "Next scene  >",
                  [c, a](Node*) {
                      playClick(*c, *a);
                      c->director().replaceSceneWithFade(makeSecondScene(*c, *a), kFadeSeconds);
                  });
    next->setPosition(375, top - 750);
    scene->addChild(Menu::create({hire, off, next}), 2);

    // A list of thirty rows to drag, clipped to its view.
    const float rowH = 90;
    // The list takes what is left under the buttons, but at least 300: a visible height of 1334
    // gives 484, and one of 1000 gives 300 rather than 150.
    const Size view{650, std::max(300.0f, top - 850)};
    auto list = Node::create();
    auto scroll = ScrollView::create(view, list);
    scroll->setDirection(ScrollDirection::Vertical);
    // Thirty rows of 90 make 2700, far taller than the view. The size must be set before the
    // starting offset is asked for below.
    scroll->setContentSize({view.width, rowH * 30});
    scroll->setPosition(50, 20);
    for (int i = 0; i < 30; ++i) {
        // y grows upwards, so the first row gets the highest place: row 0 is centred at 90 * 29 +
        // 45 = 2655 and row 29 at 45, which fills the 2700 exactly.
        const float y = rowH * (29 - i) + rowH / 2;
        auto row =
            sprite(ctx, i % 2 ? "demo/row_odd.png" : "demo/row_even.png", {view.width / 2, y});
        list->addChild(row);
        auto n = text(ctx, "Row " + std::to_string(i + 1), 28, {80, y});
        list->addChild(n);
        char name[64];
        // Files are numbered from 01 while i starts at 0. Each row is tested by itself, so a
        // partial set of pictures still gives a full list.
        std::snprintf(name, sizeof name, "ui/bankjob/mobname_%02d.png", i + 1);
        if (assets.has(name)) {
            list->addChild(sprite(ctx, name, {400, y}, 1));
        } else {
            list->addChild(sprite(ctx, i % 2 ? "demo/gem.png" : "demo/coin.png", {400, y}));
        }
    }
    scroll->setContentOffset(scroll->minContainerOffset());  // the first row at the top
    // A dark plate 8 larger than the view each way and set 4 further left and down, which leaves
    // an even border of 4 around the list.
    auto well = LayerColor::create({14, 16, 26}, 255, {view.width + 8, view.height + 8});
    well->setPosition(46, 16);
    scene->addChild(well, 0);
    scene->addChild(scroll, 1);
    return scene;
}

Ref<Scene> makeSecondScene(Context& ctx, const DemoAssets& assets) {
    auto scene = Scene::create();
    const Size vis = ctx.director().visibleSize();
    addBackdrop(*scene, ctx, {70, 30, 60});
    scene->addChild(text(ctx, "Second scene", 56, {375, vis.height - 200}, {255, 220, 120}));
    scene->addChild(text(ctx, "두 번째 장면 · 二番目のシーン", 32, {375, vis.height - 270}));
    auto car = sprite(ctx, "demo/car.png", {375, vis.height / 2}, 6);
    // Hop, full turn, rest: each step ends where it started, so the loop can repeat for ever
    // without moving the car.
    car->runAction(RepeatForever::create(
        Sequence::create({JumpBy::create(0.8f, {0, 0}, 60, 1), RotateBy::create(0.6f, 360),
                          DelayTime::create(0.4f)})));
    scene->addChild(car);
    Context* c = &ctx;
    const DemoAssets* a = &assets;
    auto back = captioned(
        ctx, "demo/button_blue.png", "demo/button_blue_pressed.png", "<  Back", [c, a](Node*) {
            playClick(*c, *a);
            c->director().replaceSceneWithFade(makeShowcaseScene(*c, *a), kFadeSeconds);
        });
    back->setPosition(375, 300);
    scene->addChild(Menu::create({back}), 2);
    return scene;
}

bool DemoApp::onLaunched(Context& ctx) {
    // The resolution must be fitted before the scene is made, because the scene makers read the
    // visible size and count on a width of 750.
    Director& d = ctx.director();
    // Portrait windows keep the full width; a wider one the full height, between bars.
    d.fitDesignResolution(750, 1334);
    d.setAnimationInterval(1.0 / 60);
    ctx.audio().preloadEffect(assets_.pick("sound/button1.wav", "demo/blip.wav"));
    d.runWithScene(makeShowcaseScene(ctx, assets_));
    return true;
}
