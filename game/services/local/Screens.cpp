// The games service's toast and its two screens, drawn in the game's own pictures over
// whatever scene runs, as a phone's service draws its own over the game.
#include <algorithm>
#include <cstdio>
#include <functional>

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
#include "game/frame/Language.h"
#include "game/services/local/Catalogue.h"
#include "game/services/local/LocalGames.h"
#include "game/state/StoredKeys.h"

namespace {

// Above every layer of every scene of the game.
constexpr int kToastZ = 1000, kScreenZ = 1001;
constexpr const char* kFont = "font/qrnfont.fnt";
// The screens' pictures (ui/games, and the localized words in each language's games/)
// are drawn at scale 2; sizes here are design units.
constexpr float kPlateW = 738, kRowH = 88, kBoardH = 88, kScoreH = 52, kToastH = 136;
constexpr float kTitleH = 100, kMargin = 6;
constexpr float kWindowMid = 664;  // the middle of a plate's right-hand window
const eng::Color3 kGold{255, 214, 80};
const eng::Color3 kLockedWords{130, 130, 150};  // a locked row's words, dimmed
const eng::Color3 kEmptyFigures{90, 90, 120};

// `at` is in design units and stays unscaled; only the picture is doubled. The default anchor puts
// its lower left corner there.
eng::Ref<eng::Sprite> Picture(eng::Context& ctx, const std::string& path, eng::Vec2 at,
                              eng::Vec2 anchor = {0, 0}) {
    auto s = eng::Sprite::create(ctx, path);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    s->setScale(2);
    return s;
}

// By default the text ends at `at` and is centred on its height, so longer numbers grow to the
// left and a column stays aligned on the right.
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

std::string Words(Language lang, const std::string& name) {
    return LocalizedPath(lang, "games/" + name);
}

// Two digits with a leading zero: id 3 gives "achievement_03.png" in the language's games folder.
std::string AchievementWords(Language lang, int id) {
    char name[32];
    std::snprintf(name, sizeof name, "achievement_%02d.png", id);
    return Words(lang, name);
}

}  // namespace

// The reference taken by lock() ends with this statement, so the pointer is good only while
// something else, normally the parent node, holds the toast. Do not keep it.
eng::Node* LocalGames::Toast() const {
    return toast_.lock().get();
}

eng::Node* LocalGames::Screen() const {
    return screen_.lock().get();
}

bool LocalGames::ScreenOpen() const {
    auto s = screen_.lock();
    // Being alive is not enough: a node can outlive its removal while something still refers to
    // it, and then it is no longer on screen.
    return s && s->parent();
}

void LocalGames::ShowToast(int id) {
    eng::Scene* scene = ctx_.director().runningScene();
    const games::AchievementInfo* info = games::Achievement(id);
    // Without a running scene the toast is dropped, not kept for later.
    if (!scene || !info) return;
    const Language lang = LanguageOf(ctx_);
    const eng::Size visible = ctx_.director().visibleSize();
    auto toast = eng::Node::create();
    toast->setContentSize({kPlateW, kToastH});
    toast->addChild(Picture(ctx_, "ui/games/toast.png", {0, 0}));
    toast->addChild(Picture(ctx_, Words(lang, "unlocked.png"), {118, 88}));
    toast->addChild(Picture(ctx_, AchievementWords(lang, id), {118, 14}));
    // Several at once come one after another.
    auto older = toast_.lock();
    // toast_ is the newest toast, the last in the queue to leave, so once it has gone no earlier
    // one is left either and the count can start again at 0.
    const bool waiting = older && older->parent();
    // Three unlocked together get 0, 1 and 2, so they start after 0, 3.5 and 7 seconds. The delay
    // runs from each toast's own creation, so one that comes later may leave a gap but never
    // overlaps the one before.
    toastsWaiting_ = waiting ? toastsWaiting_ + 1 : 0;
    const float shown = visible.height - 150 - kToastH;  // under the top bar
    toast->setPosition(kMargin, visible.height + 10);
    // After the delay the steps last 0.25 + 3.0 + 0.25 = 3.5 seconds, exactly kToastSeconds.
    // Slides of another length need the 0.5 changed with them, or queued toasts overlap or drift
    // apart.
    toast->runAction(eng::Sequence::create(
        {eng::DelayTime::create(static_cast<float>(toastsWaiting_) * kToastSeconds),
         eng::MoveTo::create(0.25f, {kMargin, shown}), eng::DelayTime::create(kToastSeconds - 0.5f),
         eng::MoveTo::create(0.25f, {kMargin, visible.height + 10}),
         eng::CallFunc::create([node = eng::WeakRef<eng::Node>(toast)] {
             // This callback is part of an action running on the toast itself. With a strong
             // reference the action would keep its own node alive.
             if (auto n = node.lock()) n->removeFromParent();
         })}));
    scene->addChild(toast, kToastZ);
    toast_ = toast;
}

void LocalGames::OpenScreen(const eng::Ref<eng::Node>& screen) {
    // Closing first keeps at most one screen up. It happens even if the new one then finds no
    // running scene and is dropped.
    CloseScreen();
    eng::Scene* scene = ctx_.director().runningScene();
    if (!scene || !screen) return;
    scene->addChild(screen, kScreenZ);
    screen_ = screen;
}

bool LocalGames::CloseScreen() {
    auto screen = screen_.lock();
    // Forgotten in any case, so a screen that left with its scene is not found again. The local
    // reference keeps the node alive while it is detached below.
    screen_.reset();
    if (!screen || !screen->parent()) return false;
    screen->removeFromParent();
    if (ctx_.store().getBool("BGM")) ctx_.audio().playEffect("sound/button1.wav");
    return true;
}

void LocalGames::ShowAchievements() {
    OpenScreen(BuildAchievements());
}

void LocalGames::ShowLeaderboards(int board) {
    // Figures from an earlier opening go, so the screen starts with the local scores and
    // AskWorld's count of answered boards starts at zero.
    world_.clear();
    OpenScreen(BuildLeaderboards(board));
    // Asked last: an answer is only shown if the screen is open and shownBoard_ is already set.
    AskWorld(board);
}

namespace {

// The frame of both screens: a dark backdrop that keeps every touch from the game, the
// title bar with the close button, and a scrolling list `listHeight` high under it (it
// scrolls only where the screen is shorter than the list).
struct Frame {
    eng::Ref<eng::LayerColor> root;
    eng::Ref<eng::Layer> list;
    float top = 0;  // the title bar's top
};

// The height under the title bar the list may fill.
float ListRoom(eng::Context& ctx) {
    // From the top: 14 above the title bar, the bar, a gap of 12, and 10 below the list. MakeFrame
    // uses the same 14 and 10, so they change together. A height of 1280 leaves 1144.
    return ctx.director().visibleSize().height - 14 - kTitleH - 12 - 10;
}

Frame MakeFrame(eng::Context& ctx, const std::string& titlePicture, float listHeight,
                std::function<void()> close) {
    const eng::Size visible = ctx.director().visibleSize();
    Frame f;
    f.root = eng::LayerColor::create({18, 16, 34}, 255, visible);
    auto swallow = eng::TouchListener::create();
    swallow->swallow = true;
    // Returning true claims the touch, and swallow then stops it from going on to the listeners
    // underneath.
    swallow->onBegan = [](eng::Touch&) { return true; };
    f.root->addTouchListener(swallow);

    f.top = visible.height - 14;
    f.root->addChild(Picture(ctx, titlePicture, {kMargin, f.top - kTitleH}));
    auto button = eng::MenuItemImage::create(ctx, "ui/button_exit.png", "ui/button_exit.png",
                                             [close = std::move(close)](eng::Node*) { close(); });
    button->setAnchorPoint({0.5f, 0.5f});
    button->setScale(2);
    button->setPosition(kMargin + kPlateW - 56, f.top - kTitleH / 2 - 2);
    button->setName("close");
    auto menu = eng::Menu::create({button});
    menu->setPosition(0, 0);
    f.root->addChild(menu, 2);

    const float viewHeight = ListRoom(ctx);
    f.list = eng::Layer::create();
    // Never lower than the view, so a short list still fills the window.
    f.list->setContentSize({visible.width, std::max(listHeight, viewHeight)});
    auto view = eng::ScrollView::create({visible.width, viewHeight}, f.list);
    view->setDirection(eng::ScrollDirection::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(0, 10);
    view->setContentSize(f.list->contentSize());
    view->setBounceable(true);
    // The list's origin is at its bottom, so an offset of 0 would show its end. A list of 1196 in
    // a view of 1144 starts at -52, which brings the first row to the top.
    view->setContentOffset({0, viewHeight - f.list->contentSize().height});  // the top
    view->setName("list");
    f.root->addChild(view, 1);
    return f;
}

}  // namespace

eng::Ref<eng::Node> LocalGames::BuildAchievements() {
    const Language lang = LanguageOf(ctx_);
    // The rows share out the screen's height, never closer than a row and its gap.
    const float pitch = std::clamp(ListRoom(ctx_) / games::kAchievementCount, kRowH + 4, 128.0f);
    const float height = games::kAchievementCount * pitch;
    Frame f =
        MakeFrame(ctx_, Words(lang, "title_achievements.png"), height, [this] { CloseScreen(); });
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", UnlockedCount(), games::kAchievementCount);
    f.root->addChild(Figures(ctx_, count, {kMargin + kPlateW - 104, f.top - kTitleH / 2 - 2}), 1);
    for (int id = 1; id <= games::kAchievementCount; ++id) {
        // Positions count up from the list's bottom, so id 1 is the highest. Half the spare pitch
        // goes under each row: with a pitch of 100 the last row stands at 6.
        const float y = height - static_cast<float>(id) * pitch + (pitch - kRowH) / 2;
        const auto at = UnlockedAt(id);
        auto row = eng::Node::create();
        row->setPosition(kMargin, y);
        row->setContentSize({kPlateW, kRowH});
        row->addChild(Picture(ctx_, at ? "ui/games/row.png" : "ui/games/row_locked.png", {0, 0}));
        auto words = Picture(ctx_, AchievementWords(lang, id), {96, 8});
        if (!at) words->setColor(kLockedWords);
        row->addChild(words);
        if (at)
            row->addChild(Figures(ctx_, Date(*at), {kWindowMid, kRowH / 2}, {0.5f, 0.5f}));
        else
            row->addChild(
                Picture(ctx_, Words(lang, "locked.png"), {kWindowMid, kRowH / 2}, {0.5f, 0.5f}));
        f.list->addChild(row);
    }
    return f.root;
}

void LocalGames::AskWorld(int board) {
    // Otherwise the screen simply stays as built, with the local scores alone.
    if (!online || !online->enabled() || !online->consented()) return;
    for (int b = 1; b <= games::kBoardCount; ++b) {
        online->FetchBoard(b, [this, board, b](bool ok, const OnlineBoard& answer) {
            // A failed board stays out of world_, so the count below does not reach kBoardCount
            // through this answer and the local figures remain.
            if (!ok) return;
            // Keyed by board, so the map's size tells how many have answered. Waiting for all of
            // them means one rebuild, not one for each answer, and the other tests keep a screen
            // closed or switched meanwhile from being replaced.
            world_[b] = answer;
            // The screen as it stands is built again with the world's figures on it.
            if (ScreenOpen() && world_.size() == games::kBoardCount && shownBoard_ == board) {
                CloseScreen();
                OpenScreen(BuildLeaderboards(board));
            }
        });
    }
}

void LocalGames::AddWorld(eng::Node& list, const OnlineBoard& world, float top) {
    auto plate = eng::Node::create();
    plate->setPosition(kMargin, top - kBoardH);
    plate->addChild(Picture(ctx_, "ui/games/board.png", {0, 0}));
    auto title = Figures(ctx_, "WORLD TOP 100", {96, kBoardH / 2}, {0, 0.5f});
    title->setScale(1.5f);
    plate->addChild(title);
    list.addChild(plate);
    // The heights used from here on (8 under the plate, kScoreH + 4 for each line) are the ones
    // BuildLeaderboards adds up as worldHeight; a change here must be made there too, or the
    // list's end is cut off or left blank.
    float y = top - kBoardH - 8;
    for (const OnlineBoard::Entry& e : world.top) {
        auto line = eng::Node::create();
        line->setPosition(kMargin, y - kScoreH);
        line->addChild(Picture(ctx_, "ui/games/score.png", {0, 0}));
        const float mid = kScoreH / 2;
        // A name is the player's own text: drawn as it is, never read as markup.
        const std::string name = e.name.empty() ? "-" : e.name;
        // The rank comes with the entry and is not counted from its place in the list.
        auto rank = Figures(ctx_, std::to_string(e.rank), {16, mid}, {0, 0.5f});
        auto who = Figures(ctx_, name, {150, mid}, {0, 0.5f});
        auto score = Figures(ctx_, std::to_string(e.score), {kPlateW - 16, mid});
        if (e.me)
            for (eng::Label* l : {rank.get(), who.get(), score.get()}) l->setColor(kGold);
        line->addChild(rank);
        line->addChild(who);
        line->addChild(score);
        list.addChild(line);
        y -= kScoreH + 4;
    }
}

eng::Ref<eng::Node> LocalGames::BuildLeaderboards(int board) {
    // Stored as asked, even if no such board exists, because AskWorld's answers compare it with
    // the same number.
    shownBoard_ = board;
    const Language lang = LanguageOf(ctx_);
    // The board asked for first, then the others in their order.
    std::vector<int> order{games::BoardName(board) ? board : 1};
    for (int b = 1; b <= games::kBoardCount; ++b)
        if (b != order.front()) order.push_back(b);
    // Each board takes a third of the screen: its plate, then its best scores, every
    // place shown (a place not reached yet stays an empty line).
    const float least = kBoardH + 8 + kBestKept * (kScoreH + 4) + 16;
    const float boardPitch = std::max(least, ListRoom(ctx_) / games::kBoardCount);
    // At the least pitch this gives 280 / 5 = 56, a line and a gap of 4. Taller boards spread
    // their lines up to 72 and leave the rest as space below.
    const float linePitch =
        std::min(kScoreH + 20, (boardPitch - kBoardH - 8 - 16) / static_cast<float>(kBestKept));
    // Only the board listed first gets a world section. Before the answers are in there is none,
    // and its height is 0.
    const auto worldIt = world_.find(order.front());
    const float worldHeight =
        worldIt == world_.end()
            ? 0
            : kBoardH + 8 + static_cast<float>(worldIt->second.top.size()) * (kScoreH + 4) + 16;
    const float height = games::kBoardCount * boardPitch + worldHeight;
    Frame f =
        MakeFrame(ctx_, Words(lang, "title_leaderboards.png"), height, [this] { CloseScreen(); });
    // Walks down one boardPitch per board. After the last it equals worldHeight, exactly the room
    // AddWorld needs.
    float top = height;
    for (int b : order) {
        auto plate = eng::Node::create();
        plate->setPosition(kMargin, top - kBoardH);
        plate->addChild(Picture(ctx_, "ui/games/board.png", {0, 0}));
        plate->addChild(Picture(ctx_, Words(lang, "board_" + std::to_string(b) + ".png"),
                                {96, kBoardH / 2}, {0, 0.5f}));
        const auto best = Best(b);
        // Best returns the highest first, so the front is the record; an empty board shows a dash.
        auto leader = Figures(ctx_, best.empty() ? "-" : std::to_string(best.front().score),
                              {kWindowMid - 20, kBoardH / 2}, {0.5f, 0.5f});
        leader->setColor(best.empty() ? kEmptyFigures : kGold);
        plate->addChild(leader);
        // Online: the player's place among everyone, under the best score.
        if (auto w = world_.find(b); w != world_.end() && w->second.myRank > 0) {
            auto rank = Figures(ctx_, "WORLD RANK " + std::to_string(w->second.myRank),
                                {kWindowMid - 20, 14}, {0.5f, 0.5f});
            rank->setScale(0.8f);
            plate->addChild(rank);
        }
        f.list->addChild(plate);
        for (int i = 0; i < kBestKept; ++i) {
            const bool reached = static_cast<size_t>(i) < best.size();
            auto line = eng::Node::create();
            // The lower edge of the line: the first is at top - 148, and each next one linePitch
            // lower.
            line->setPosition(kMargin,
                              top - kBoardH - 8 - linePitch * static_cast<float>(i) - kScoreH);
            line->addChild(
                Picture(ctx_, reached ? "ui/games/score.png" : "ui/games/score_empty.png", {0, 0}));
            const float mid = kScoreH / 2;
            if (reached) {
                line->addChild(Picture(ctx_, "ui/games/place_" + std::to_string(i + 1) + ".png",
                                       {8, mid}, {0, 0.5f}));
                line->addChild(Figures(ctx_, std::to_string(best[static_cast<size_t>(i)].score),
                                       {76, mid}, {0, 0.5f}));
                line->addChild(
                    Figures(ctx_, Date(best[static_cast<size_t>(i)].at), {kPlateW - 16, mid}));
            } else {
                // Every place stands, dimmed until a score reaches it.
                auto place = Picture(ctx_, "ui/games/place_" + std::to_string(i + 1) + ".png",
                                     {8, mid}, {0, 0.5f});
                place->setColor(kEmptyFigures);
                line->addChild(place);
                // An unreached first place means the board has no score at all, so the words
                // appear once and not on every empty line.
                if (i == 0)
                    line->addChild(
                        Picture(ctx_, Words(lang, "no_score.png"), {76, mid}, {0, 0.5f}));
            }
            f.list->addChild(line);
        }
        top -= boardPitch;
    }
    // Comes after the loop because it hangs from the final value of top.
    if (worldIt != world_.end()) AddWorld(*f.list, worldIt->second, top);
    return f.root;
}
