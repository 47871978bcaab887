// The games service's toast and its two screens, drawn in the game's own pictures over
// whatever scene runs, as a phone's service draws its own over the game.
#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/services/local/Catalogue.h"
#include "game/services/local/LocalGames.h"
#include "game/state/StoredKeys.h"

namespace {

// Above every layer of every scene of the game.
constexpr int kToastZ = 1000, kScreenZ = 1001;
constexpr const char* kFont = "font/qrnfont.fnt";
constexpr const char* kTextFont = "Arial";  // the system font, with CJK fallbacks
constexpr float kRow = 150;                 // rows as in the game's panel lists
const eng::Color3 kGold{255, 214, 80};
const eng::Color3 kDim{120, 120, 120};
const eng::Color3 kInk{24, 20, 48};        // on the rows' light name plate
const eng::Color3 kLockedInk{44, 44, 58};  // readable; the dim trophy tells it is locked

// `at` is the picture's lower left corner in its parent, and the art is drawn at twice its size
// unless told otherwise.
eng::Ref<eng::Sprite> Picture(eng::Context& ctx, const char* path, eng::Vec2 at, float scale = 2) {
    auto s = eng::Sprite::create(ctx, path);
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

// With the default anchor `at` is the left end of the text at half its height, so y gives the
// line's centre and not its foot.
eng::Ref<eng::Label> Text(eng::Context& ctx, const std::string& text, float size, eng::Vec2 at,
                          eng::Vec2 anchor = {0, 0.5f}) {
    auto l = eng::Label::createWithSystemFont(ctx, text, kTextFont, size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

// Anchored at the right by default, so figures of different lengths end at the same x and line up
// as a column.
eng::Ref<eng::Label> Figures(eng::Context& ctx, const std::string& text, eng::Vec2 at,
                             eng::Vec2 anchor = {1, 0.5f}) {
    auto l = eng::Label::createWithBMFont(ctx, kFont, text);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

Language LanguageOf(const eng::Context& ctx) {
    return LanguageFromCode(ctx.language());
}

}  // namespace

// The temporary strong reference is gone on return, so the pointer is good only while something
// else, normally the scene, holds the node.
eng::Node* LocalGames::Toast() const {
    return toast_.lock().get();
}

eng::Node* LocalGames::Screen() const {
    return screen_.lock().get();
}

bool LocalGames::ScreenOpen() const {
    auto s = screen_.lock();
    // A node can outlive its removal if somebody still holds it, so being alive is not enough: it
    // must also have a parent.
    return s && s->parent();
}

// Builds the toast above the visible area, then lets one action sequence wait its turn, slide it
// in, hold it, slide it out and remove it. Without a running scene no toast is made, though the
// unlock is already stored by then.
void LocalGames::ShowToast(int id) {
    eng::Scene* scene = ctx_.director().runningScene();
    const games::AchievementInfo* info = games::Achievement(id);
    if (!scene || !info) return;
    const Language lang = LanguageOf(ctx_);
    const eng::Size visible = ctx_.director().visibleSize();
    auto toast = eng::Node::create();
    toast->setContentSize({738, 144});
    toast->addChild(Picture(ctx_, "ui/ui_smalltable.png", {0, 0}));
    toast->addChild(Picture(ctx_, "ui/etc/achievement.png", {10, 12}));
    auto head = Text(ctx_, games::kUnlockedToast.in(lang), 26, {150, 100});
    head->setColor(kGold);
    toast->addChild(head);
    toast->addChild(Text(ctx_, info->name.in(lang), 34, {150, 50}));
    // Several at once come one after another.
    auto older = toast_.lock();
    // toast_ follows the newest toast, so it keeps its parent until the last of the queue has
    // left. Three unlocks in one go get 0, 1 and 2 here and start after 0, 3.5 and 7 seconds; once
    // the queue is empty the count starts again at 0.
    const bool waiting = older && older->parent();
    toastsWaiting_ = waiting ? toastsWaiting_ + 1 : 0;
    // With a visible height of 1000 the toast rests at y 720, and being 144 high it reaches up to
    // 864.
    const float shown = visible.height - 150 - 130;  // under the top bar
    toast->setPosition(6, visible.height + 10);
    // The two slides of 0.25 s and the hold of kToastSeconds - 0.5 add up to exactly
    // kToastSeconds, the step of the waiting delay, so one toast leaves as the next comes in.
    // Change these times together.
    toast->runAction(eng::Sequence::create(
        {eng::DelayTime::create(static_cast<float>(toastsWaiting_) * kToastSeconds),
         eng::MoveTo::create(0.25f, {6, shown}), eng::DelayTime::create(kToastSeconds - 0.5f),
         eng::MoveTo::create(0.25f, {6, visible.height + 10}),
         eng::CallFunc::create([node = eng::WeakRef<eng::Node>(toast)] {
             if (auto n = node.lock()) n->removeFromParent();
         })}));
    scene->addChild(toast, kToastZ);
    toast_ = toast;
}

void LocalGames::OpenScreen(const eng::Ref<eng::Node>& screen) {
    // The old screen goes first, so at most one is open. This happens even if no scene is running,
    // in which case the new screen is dropped when its last reference goes.
    CloseScreen();
    eng::Scene* scene = ctx_.director().runningScene();
    if (!scene || !screen) return;
    scene->addChild(screen, kScreenZ);
    screen_ = screen;
}

bool LocalGames::CloseScreen() {
    // The local reference keeps the node alive through its removal, and clearing screen_ at once
    // also forgets a screen that went away with its scene.
    auto screen = screen_.lock();
    screen_.reset();
    if (!screen || !screen->parent()) return false;
    screen->removeFromParent();
    // The click sounds only for a screen that was really open, and only with the "BGM" setting on.
    if (ctx_.store().getBool("BGM")) ctx_.audio().playEffect("sound/button1.wav");
    return true;
}

void LocalGames::ShowAchievements() {
    OpenScreen(BuildAchievements());
}

void LocalGames::ShowLeaderboards(int board) {
    OpenScreen(BuildLeaderboards(board));
}

namespace {

// The frame of both screens: a dimmed backdrop that keeps every touch from the game, the
// title with its icon, the close button and a scrolling list `listHeight` high.
struct Frame {
    // The root goes to OpenScreen; the list already hangs below it inside the scroll view and is
    // handed out so that the builders can add their rows.
    eng::Ref<eng::LayerColor> root;
    eng::Ref<eng::Layer> list;
};

// Lays everything out downwards from the top of the visible area. `close` is moved into the
// button's callback, so whatever it captures must live as long as the screen.
Frame MakeFrame(eng::Context& ctx, const std::string& title, const char* icon, float listHeight,
                std::function<void()> close) {
    const eng::Size visible = ctx.director().visibleSize();
    Frame f;
    f.root = eng::LayerColor::create({18, 16, 34}, 255, visible);
    auto swallow = eng::TouchListener::create();
    swallow->swallow = true;
    // Answering true claims the touch, and with `swallow` set it goes no further down to the game.
    swallow->onBegan = [](eng::Touch&) { return true; };
    f.root->addTouchListener(swallow);

    const float top = visible.height - 20;
    f.root->addChild(Picture(ctx, "ui/ui_smalltable.png", {6, top - 144}));
    f.root->addChild(Picture(ctx, icon, {16, top - 132}));
    auto heading = Text(ctx, title, 44, {150, top - 72});
    heading->setColor(kGold);
    f.root->addChild(heading);
    auto button = eng::MenuItemImage::create(ctx, "ui/button_exit.png", "ui/button_exit.png",
                                             [close = std::move(close)](eng::Node*) { close(); });
    button->setAnchorPoint({0, 0});
    button->setScale(2);
    button->setPosition(visible.width - 100, top - 104);
    button->setName("close");
    auto menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    // Above the list's 1, so scrolled rows cannot cover the close button.
    f.root->addChild(menu, 2);

    // At a visible height of 1000, top is 980 and the view is 816 high; starting at y 10 it ends
    // at 826, 10 below the title panel.
    const float viewHeight = top - 144 - 20;
    f.list = eng::Layer::create();
    // At least as tall as the view, so the opening offset below is never positive.
    f.list->setContentSize({visible.width, std::max(listHeight, viewHeight)});
    auto view = eng::ScrollView::create({visible.width, viewHeight}, f.list);
    view->setDirection(eng::ScrollDirection::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 10);
    view->setContentSize(f.list->contentSize());
    view->setBounceable(true);
    // Content is placed from its lower edge, so offset 0 would show the end of the list. For a
    // view of 816 and a list of 1960, -1144 brings the two upper edges together.
    view->setContentOffset({0, viewHeight - f.list->contentSize().height});  // the top
    view->setName("list");
    f.root->addChild(view, 1);
    return f;
}

}  // namespace

// Rows are placed from the top down: thirteen of 150 plus 10 make 1960, so id 1 sits at y 1810 and
// id 13 at y 10. The states are read once, while building; an open screen does not follow later
// unlocks.
eng::Ref<eng::Node> LocalGames::BuildAchievements() {
    const Language lang = LanguageOf(ctx_);
    const float height = games::kAchievementCount * kRow + 10;
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", UnlockedCount(), games::kAchievementCount);
    Frame f = MakeFrame(ctx_, games::kAchievementsTitle.in(lang), "ui/etc/achievement.png", height,
                        [this] { CloseScreen(); });
    f.root->addChild(Figures(
        ctx_, count,
        {ctx_.director().visibleSize().width - 130, ctx_.director().visibleSize().height - 92}));
    for (int id = 1; id <= games::kAchievementCount; ++id) {
        // Dereferenced unchecked because the loop stays within the ids for which Achievement gives
        // no null.
        const games::AchievementInfo& info = *games::Achievement(id);
        const float y = height - static_cast<float>(id) * kRow;
        const auto at = UnlockedAt(id);
        auto row = eng::Node::create();
        row->setPosition(6, y);
        row->addChild(Picture(ctx_, "ui/ui_smalltable.png", {0, 0}));
        auto icon = Picture(ctx_, "ui/etc/achievement.png", {10, 12});
        auto name = Text(ctx_, info.name.in(lang), 32, {150, 100});
        name->setColor(kInk);
        auto line = Text(ctx_, info.line.in(lang), 22, {150, 58});
        line->setDimensions(560, 0);
        if (!at) {
            icon->setColor(kDim);
            icon->setOpacity(140);
            name->setColor(kLockedInk);
        }
        row->addChild(icon);
        row->addChild(name);
        row->addChild(line);
        // Either the date or the locked word stands here; Text needs its right anchor spelt out to
        // end at the same x as the figures.
        auto when = at ? Figures(ctx_, Date(*at), {722, 24})
                       : Text(ctx_, games::kLocked.in(lang), 22, {722, 24}, {1, 0.5f});
        if (!at) when->setColor(kDim);
        row->addChild(when);
        f.list->addChild(row);
    }
    return f.root;
}

eng::Ref<eng::Node> LocalGames::BuildLeaderboards(int board) {
    const Language lang = LanguageOf(ctx_);
    // The board asked for first, then the others in their order.
    std::vector<int> order{games::BoardName(board) ? board : 1};
    for (int b = 1; b <= games::kBoardCount; ++b)
        if (b != order.front()) order.push_back(b);
    // 150 for the head, five lines of 58 and a gap of 30 make 470 a board, 1420 for the whole
    // list.
    constexpr float kLine = 58, kBoardHeight = kRow + kBestKept * kLine + 30;
    const float height = games::kBoardCount * kBoardHeight + 10;
    Frame f = MakeFrame(ctx_, games::kLeaderboardsTitle.in(lang), "ui/etc/ranking.png", height,
                        [this] { CloseScreen(); });
    // y is the running lower edge: the first head stands at 1270, its lines are centred at 1241,
    // 1183 and so on, and the block ends at 950.
    float y = height;
    for (int b : order) {
        y -= kRow;
        auto head = eng::Node::create();
        head->setPosition(6, y);
        head->addChild(Picture(ctx_, "ui/ui_smalltable.png", {0, 0}));
        head->addChild(Picture(ctx_, "ui/etc/ranking.png", {10, 12}));
        auto name = Text(ctx_, games::BoardName(b)->in(lang), 32, {150, 90});
        name->setColor(kGold);
        head->addChild(name);
        const auto best = Best(b);
        if (!best.empty())
            head->addChild(Figures(ctx_, std::to_string(best.front().score), {150, 40}, {0, 0.5f}));
        f.list->addChild(head);
        if (best.empty()) {
            auto none =
                Text(ctx_, games::kNoScore.in(lang), 26, {375, y - kLine / 2}, {0.5f, 0.5f});
            none->setColor(kDim);
            f.list->addChild(none);
        }
        for (size_t i = 0; i < best.size(); ++i) {
            const float ly = y - kLine * (static_cast<float>(i) + 0.5f);
            f.list->addChild(Figures(ctx_, std::to_string(i + 1) + ".", {110, ly}));
            f.list->addChild(Figures(ctx_, std::to_string(best[i].score), {150, ly}, {0, 0.5f}));
            f.list->addChild(Figures(ctx_, Date(best[i].at), {720, ly}));
        }
        // Room for all five lines is taken even when fewer are filled, as kBoardHeight reckons;
        // otherwise the blocks would not fill the list's height.
        y -= kBestKept * kLine + 30;
    }
    return f.root;
}
