// The four panel tabs, closing the panel, holding a buy button, and the help caption that
// crawls over the panel.
#include "game/frame/Tabs.h"

#include <array>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Layer.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/frame/HoldToRepeat.h"
#include "game/frame/PanelRows.h"
#include "game/frame/SceneFrame.h"
#include "game/frame/SceneUtil.h"

namespace {

// What sets one tab apart from the others. kTabs is indexed by PanelId, both in OpenTab() and in
// the loop of MakePanelFrame(), so its rows must stay in the order of that enum.
struct Tab {
    const char* button;   // localized picture of the tab button
    const char* pressed;  // and its pressed form
    float x;              // the button's left edge; all stand at y 6
    timer::Timer helpTick;
    bool startsHold;     // AutoUpgrade
    bool startsRefresh;  // UIRefrash
};

// By panel: hacking, bank job, ETC, shop. The ETC panel's builder starts its own
// per-frame timers.
constexpr std::array<Tab, kPanelCount> kTabs{{
    {"button_hacking.png", "button_hacking_on.png", 6, timer::HackHelpTick, true, true},
    {"button_bankrobber.png", "button_bankrobber_on.png", 192, timer::RobHelpTick, true, true},
    {"button_safe.png", "button_safe_on.png", 378, timer::SafeHelpTick, false, false},
    {"button_option.png", "button_option_on.png", 564, timer::EtcHelpTick, false, true},
}};

// How long one crawl of the caption takes. Each help tick replaces the caption through
// ShowHelpCaption(), so a crawl longer than the tick's interval would be cut off before its end.
constexpr float kHelpSeconds = 10;

// The swipe that closes the panel starts on its top edge: from the close button's y up to
// this much above it, and travels down at least kSwipeDistance.
constexpr float kSwipeEdge = 130;
// Heights grow upwards, so a downward swipe gives a negative difference, and CloseOnSwipe()
// compares with the negated distance.
constexpr float kSwipeDistance = 20;

// A panel's help text and how far it crawls, indexed by LanguageIndex(). A longer text needs a
// longer travel, and because the time is fixed it also moves faster.
struct Caption {
    const char* text[3];  // English, Korean, Japanese; null when the panel builds its own
    // Leftward travel over kHelpSeconds: screen widths and extra points, per language.
    float widths[3];
    // Added after the widths are multiplied out: the English bank job caption on a screen 640 wide
    // travels 4 * 640 + 100 = 2660 points.
    float extra[3];
};

constexpr std::array<Caption, kPanelCount> kCaptions{{
    {{nullptr, nullptr, nullptr}, {4, 3, 3}, {0, 0, 0}},  // hacking: built with its amount
    {{"Bank job : Hire a crew to rob the banks for you. They keep bringing in gold for as long "
      "as the game is running.",
      "은행털이 : 범죄자를 고용해 은행을 털게 합니다. 게임이 켜져 있는 동안 범죄자들이 "
      "쉬지 않고 돈을 벌어옵니다.",
      "銀行荒らし : 犯罪者を雇って銀行を襲わせます。ゲームを開いている間、仲間たちは"
      "休まず銀行を襲ってお金を稼いできます。"},
     {4, 3, 4},
     {100, 100, 0}},
    {{"ETC : Useful options, and the Safe Box that keeps what your crew steals while you are "
      "away from the game.",
      "기타 : 게임을 꺼 둔 동안 범죄자들이 번 돈을 보관하는 금고와 유용한 기능, 옵션을 "
      "제공합니다.",
      "その他 : ゲームを閉じている間に仲間たちが稼いだお金を保管する金庫と、便利な機能や"
      "オプションがあります。"},
     {4, 3, 4},
     {0, 0, 0}},
    {{"Shop : Handy items that make the game quicker and easier to play.",
      "상점 : 게임을 더 쉽고 빠르게 진행하도록 도와주는 아이템을 판매합니다.",
      "ショップ : ゲームをもっと楽に、早く進められる便利なアイテムを売っています。"},
     {3, 3, 3},
     {0, 0, 0}},
}};

size_t Index(PanelId id) {
    return static_cast<size_t>(id);
}

}  // namespace

// Every slot starts at the empty panel, so PanelOf() gives a usable panel for each id in range,
// and OpenTab() and ShowHelpCaption() can call it without a null test.
Tabs::Tabs(SceneFrame& frame) : frame_(frame), empty_(frame) {
    panels_.fill(&empty_);
}

Tabs::~Tabs() = default;

// Only the address is kept, so the panel must live as long as its tab can be opened or its timers
// run. An id out of range throws here, whereas PanelOf() answers it with nullptr.
void Tabs::SetPanel(PanelId id, Panel& panel) {
    panels_.at(Index(id)) = &panel;
}

Panel* Tabs::PanelOf(PanelId id) const {
    const size_t i = Index(id);
    return i < panels_.size() ? panels_[i] : nullptr;
}

// Needs the UI layer. Depths there decide what covers what: background 0, help caption 1, close
// button 2, tab buttons 3, and the second close button 4.
void Tabs::MakePanelFrame() {
    eng::Context& ctx = frame_.ctx;
    const float base = frame_.panelBase;
    panelBackground = MakePicture(ctx, "ui/ui_table.png", {0, base});
    panelBackground->setVisible(false);
    frame_.uiLayer->addChild(panelBackground, 0);
    // A tall screen's panel base stands above the list's bottom (76): the list area goes
    // on below the background (elsewhere this lies under the bottom frame).
    panelUnder = MakePicture(ctx, "ui/ui_table_under.png", {0, base});
    // Anchored at its top-left corner, so the picture hangs down from the panel base while the
    // background rises from it.
    panelUnder->setAnchorPoint({0, 1});
    panelUnder->setVisible(false);
    frame_.uiLayer->addChild(panelUnder, 0);
    closeButton = eng::MenuItemImage::create(ctx, "ui/button_exit.png", "ui/button_exit.png", "",
                                             [this](eng::Node* sender) { CloseUI(sender); });
    closeButton->setAnchorPoint({0, 0});
    closeButton->setScale(2);
    // CloseOnSwipe() reads this height back as the lower end of its touch zone, so moving the
    // button moves the zone too.
    closeButton->setPosition(686, base + 584);
    closeButton->setVisible(false);
    closeMenu = eng::Menu::create({closeButton});
    frame_.uiLayer->addChild(closeMenu, 2);

    // Pointers to the members, so that the loop can fill them in; the order must be that of
    // PanelId, as in TabButton().
    const std::array<eng::Ref<eng::MenuItemImage>*, kPanelCount> buttons{&tabHack, &tabBankrobber,
                                                                         &tabSafe, &tabOption};
    for (size_t p = 0; p < kTabs.size(); ++p) {
        const Tab& t = kTabs[p];
        const auto id = static_cast<PanelId>(p);
        *buttons[p] = frame_.LocalizedImageButton(
            t.button, t.pressed, [this, id](eng::Node*) { OpenTab(id); }, {t.x, 6});
    }
    tabMenu = eng::Menu::create({tabHack, tabBankrobber, tabSafe, tabOption});
    frame_.uiLayer->addChild(tabMenu, 3);
}

// Made without pictures or action: OpenTab() sets both, and the position, each time a tab opens.
// Its menu lies above the tab menu.
void Tabs::MakeSecondCloseButton() {
    secondCloseButton = eng::MenuItemImage::create(frame_.ctx, "", "", "", nullptr);
    secondCloseButton->setAnchorPoint({0, 0});
    secondCloseButton->setVisible(false);
    secondCloseMenu = eng::Menu::create({secondCloseButton});
    frame_.uiLayer->addChild(secondCloseMenu, 4);
}

// Only starting values, which RememberOffset() overwrites once it is called for that panel. With a
// base of 76 the shop starts at 76 + 500 - 1650 - 5 = -1079, and an ETC list 800 high at 76 + 500
// - 790 - 5 = -219.
void Tabs::SetFirstOffsets(int hackRows, int crewRows, float etcListHeight) {
    const float base = frame_.panelBase;
    panelOffsets[Index(PanelId::Hacking)] = frame_.NewestRowOffset(hackRows) - kListFoot;
    panelOffsets[Index(PanelId::BankJob)] = frame_.NewestRowOffset(crewRows) - kListFoot;
    panelOffsets[Index(PanelId::Etc)] = base + 500 - (etcListHeight - 10) - 5;
    panelOffsets[Index(PanelId::Shop)] = base + 500 - 1650 - 5;
}

eng::MenuItemImage* Tabs::TabButton(PanelId id) const {
    const std::array<eng::MenuItemImage*, kPanelCount> buttons{tabHack.get(), tabBankrobber.get(),
                                                               tabSafe.get(), tabOption.get()};
    return buttons.at(Index(id));
}

// Replaces the caption with a new one that starts just beyond the right edge. OpenTab() calls it
// once directly and then through the help tick. It takes its height from panelBackground, so
// MakePanelFrame() must have run.
void Tabs::ShowHelpCaption(PanelId id) {
    if (helpCaption) helpCaption->removeFromParent();
    const int l = LanguageIndex(frame_.language);
    const Caption& c = kCaptions.at(Index(id));
    const std::string built = PanelOf(id)->HelpText();
    const std::string text = c.text[l] ? std::string(c.text[l]) : built;
    auto label = eng::Label::createWithSystemFont(frame_.ctx, text, "Arial", 30);
    label->setAlignment(eng::TextAlign::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition({frame_.visibleWidth, panelBackground->position().y + 540 + 52});
    label->setColor(eng::Color3::Black);
    const float travel = c.widths[l] * frame_.visibleWidth + c.extra[l];
    label->runAction(eng::MoveBy::create(kHelpSeconds, {-travel, 0}));
    frame_.uiLayer->addChild(label, 1);
    helpCaption = label;
}

// Changes only the text, so the crawl goes on from where it is. HelpText() is used without a look
// at kCaptions, which suits panels whose text there is null. As openPanel outlives closing, the
// caption itself tells whether a panel is showing.
void Tabs::RenewHelpCaption(PanelId id) {
    if (helpCaption && frame_.openPanel == id) helpCaption->setString(PanelOf(id)->HelpText());
}

// Stops the timers of every panel, not just the open one, because a tab can be opened straight
// from another without CloseUI() in between.
void Tabs::StopPanelTimers() {
    frame_.Unschedule(timer::AutoUpgrade);
    frame_.Unschedule(timer::UIRefrash);
    frame_.Unschedule(timer::PrisonTimeTick);
    frame_.Unschedule(timer::RiotTimeTick);
    for (const Tab& t : kTabs) frame_.Unschedule(t.helpTick);
}

void Tabs::RemoveHelpCaption() {
    if (helpCaption) helpCaption->removeFromParent();
    helpCaption.reset();
}

// The content is made exactly as large as the view, which leaves nothing to scroll.
void Tabs::EmptyPanel::Build() {
    frame_.panelListLayer->removeAllChildren();
    frame_.panelScrollView->setContentSize(frame_.panelScrollView->viewSize());
    frame_.panelScrollView->setContentOffset({0, 0}, false);
}

void Tabs::OpenTab(PanelId id) {
    if (frame_.ModalOpen() || frame_.missionRunning) return;
    const Tab& tab = kTabs.at(Index(id));
    // Set before Build(), since RememberOffset() files offsets under openPanel: a call during the
    // rebuild must count for the new list, not the one being left.
    frame_.openPanel = id;

    panelBackground->setVisible(true);
    panelUnder->setVisible(true);
    closeButton->setVisible(true);
    // Showing all the others also brings back the button that the previously open tab had hidden.
    for (int p = 0; p < kPanelCount; ++p) {
        TabButton(static_cast<PanelId>(p))->setVisible(static_cast<PanelId>(p) != id);
    }

    RemoveHelpCaption();
    // Must come before Build(): the ETC panel's builder starts its own timers, and stopping them
    // afterwards would leave that panel without them.
    StopPanelTimers();

    // The active tab looks pressed and closes the panel when tapped again.
    eng::MenuItemImage* tabButton = TabButton(id);
    // The two pictures are swapped on purpose: at rest the button shows the pressed form, and
    // under a finger the normal one.
    secondCloseButton->setNormalImage(frame_.Localized(tab.pressed));
    secondCloseButton->setSelectedImage(frame_.Localized(tab.button));
    secondCloseButton->setCallback([this](eng::Node* s) { CloseUI(s); });
    secondCloseButton->setPosition(tabButton->position());
    secondCloseButton->setVisible(true);

    frame_.panelScrollView->setVisible(true);
    PanelOf(id)->Build();
    frame_.panelOpen = true;

    ShowHelpCaption(id);
    if (tab.startsHold) frame_.Schedule(timer::AutoUpgrade, [this](float dt) { AutoUpgrade(dt); });
    if (tab.startsRefresh) frame_.Schedule(timer::UIRefrash, [this](float dt) { UIRefrash(dt); });
    frame_.Schedule(tab.helpTick, [this, id](float) { ShowHelpCaption(id); });
    frame_.PlayEffect("sound/button1.wav");
}

void Tabs::ViewUI_hack(eng::Node*) {
    OpenTab(PanelId::Hacking);
}
void Tabs::ViewUI_bankrobber(eng::Node*) {
    OpenTab(PanelId::BankJob);
}
// The safe tab opens the ETC panel and the option tab below opens the shop, the same pairing as
// the pictures in kTabs.
void Tabs::ViewUI_safe(eng::Node*) {
    OpenTab(PanelId::Etc);
}
void Tabs::ViewUI_option(eng::Node*) {
    OpenTab(PanelId::Shop);
}

// Does nothing, not even the click, when no panel is open, so callers need not check first. The
// sender is not used and may be null. openPanel keeps its value, which is how the hidden tab
// button is found again.
void Tabs::CloseUI(eng::Node*) {
    if (!frame_.panelOpen) return;
    StopPanelTimers();
    frame_.panelOpen = false;
    panelBackground->setVisible(false);
    panelUnder->setVisible(false);
    closeButton->setVisible(false);
    secondCloseButton->setVisible(false);
    frame_.panelScrollView->setVisible(false);
    TabButton(frame_.openPanel)->setVisible(true);
    RemoveHelpCaption();
    frame_.PlayEffect("sound/button1.wav");
}

// With a panel base of 76 the edge is 660, so the touch must begin from 660 to 790. Beginning at
// 700, it closes the panel when it ends at 680 but not at 681.
void Tabs::CloseOnSwipe(float beganY, float endedY) {
    const float edge = closeButton->position().y;
    if (beganY >= edge && beganY <= edge + kSwipeEdge && endedY - beganY <= -kSwipeDistance) {
        CloseUI(nullptr);
    }
}

void Tabs::UIRefrash(float) {
    // An open panel out of the table's range refreshes nothing.
    if (Panel* panel = PanelOf(frame_.openPanel)) panel->Refresh();
}

// Called for each row in each frame, so only the release of the last held row may reset the count;
// otherwise the idle rows would clear it every time. With row 1 held, rows 0 and 2 leave the count
// alone, and it grows by one per frame until row 1 is let go.
bool Tabs::HoldStep(bool pressed, int index, int& lastHeld) {
    if (!pressed) {
        if (index == lastHeld) holdCounter = 0;
        return false;
    }
    holdCounter += 1;
    lastHeld = index;
    return HoldRepeatFires(holdCounter);
}

// Buys for the open panel only. The count is shared by all panels, while the last held row belongs
// to the panel's HoldTarget; a panel that has none is skipped.
void Tabs::AutoUpgrade(float) {
    Panel* panel = PanelOf(frame_.openPanel);
    HoldTarget* hold = panel ? panel->Hold() : nullptr;
    if (!hold) return;
    // Every row's button of the list, held or not, in row order.
    for (int i = 0; i < hold->HoldRows(); ++i) {
        if (HoldStep(hold->Held(i), i, hold->LastHeld())) hold->BuyHeld(i);
    }
}

void Tabs::RememberOffset() {
    // Reopening the tab shows the list where it was left.
    const size_t i = Index(frame_.openPanel);
    // An id outside the table is ignored, in line with PanelOf().
    if (i < panelOffsets.size()) panelOffsets[i] = frame_.panelScrollView->contentOffset().y;
}
