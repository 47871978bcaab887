// The four panel tabs, closing the panel, and the help caption that crawls over it.
#include <array>
#include <string>

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Label.h"
#include "engine/node/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"

namespace {

// One row per panel. `MakeTabs` builds the buttons from it and `OpenTab` reads it for the pictures
// and timers of the panel being opened.
struct Tab {
    const char* button;   // localized picture of the tab button
    const char* pressed;  // and its pressed form
    // The button's callback. Each one calls `OpenTab` with a fixed number, which must be the index
    // of its own row.
    void (GameScene::*open)(eng::Node*);
    float x;  // the button's left edge; all stand at y 6
    // The name under which the repeating caption timer is scheduled; `StopPanelTimers` goes
    // through these names to cancel it.
    const char* helpTick;
    bool startsHold;     // AutoUpgrade
    bool startsRefresh;  // UIRefrash
};

// By panel number: hacking, bank job, ETC, shop. The ETC panel's builder starts its own
// per-frame timers.
constexpr std::array<Tab, 4> kTabs{{
    {"button_hacking.png", "button_hacking_on.png", &GameScene::ViewUI_hack, 6, "HackHelpTick",
     true, true},
    {"button_bankrobber.png", "button_bankrobber_on.png", &GameScene::ViewUI_bankrobber, 192,
     "RobHelpTick", true, true},
    {"button_safe.png", "button_safe_on.png", &GameScene::ViewUI_safe, 378, "SafeHelpTick", false,
     false},
    {"button_option.png", "button_option_on.png", &GameScene::ViewUI_option, 564, "EtcHelpTick",
     false, true},
}};

// Used both as the length of one crawl and as the interval between captions, so a new caption
// starts as the old one finishes its travel.
constexpr float kHelpSeconds = 10;

// The arrays are indexed by `LanguageIndex`, so their order must match the numbers it returns.
struct Caption {
    const char* text[3];  // English, Korean, Japanese
    // Leftward travel over kHelpSeconds: screen widths and extra points, per language.
    float widths[3];
    // Added to the screen widths: on a screen 640 wide the English bank job caption travels 4 *
    // 640 + 100 = 2660 points.
    float extra[3];
};

// The words before and after the amount, by language; `HackHelpText` puts the gold between them.
constexpr const char* kHackCaption[3][2] = {
    {"Hacking income : Every time you tap the screen, you take out ", " golds from the bank."},
    {"해킹수익 : 탭할때마다 은행을 해킹, ", "골드씩 빼내옵니다."},
    {"ハッキング実入り : タップするたびに銀行をハッキングして、", "ゴールを盗みます。"},
};

// In the same panel order as `kTabs`. The null texts of row 0 must never reach a `std::string`,
// which is why `ShowHelpCaption` treats panel 0 separately.
constexpr std::array<Caption, 4> kCaptions{{
    {{nullptr, nullptr, nullptr}, {4, 3, 3}, {0, 0, 0}},  // hacking: built with its amount
    {{"Bank job : You can hire members to steal the bank money. They bring out golds from the "
      "bank while the game is activated.",
      "은행털이 : 범죄자들을 고용하여 은행에서 직접 돈을 훔쳐옵니다. 켜두기만 해도 범죄자들은 "
      "계속 은행을 털어 돈을 벌어옵니다.",
      "銀行荒らし : 犯罪者達を雇って銀行で直接お金を盗みます。つけておくだけでも犯罪者達はずっと"
      "銀行を襲ってお金を稼いできます。"},
     {4, 3, 4},
     {100, 100, 0}},
    {{"ETC : Providing useful options and The Safe Box that keeps the gangsters' money while you "
      "aren\u2019t playing the game.",
      "기타 : 게임을 꺼두었을때 범죄자들이 벌어들인 수익을 보관하는 금고 및 유용한 기능 및 옵션을 "
      "제공합니다.",
      "その他 : "
      "ゲームを消している時に犯罪者達が稼いだお金を保管する金庫とか便利な機能またオプション"
      "を提供します。"},
     {4, 3, 4},
     {0, 0, 0}},
    {{"Selling helpful items to play the game more easily and speedily. ",
      "게임을 더 쉽고 빠르게 진행할 수 있도록 도와주는 다양한 추가기능을 판매합니다.",
      "ゲームを楽で早く進めるのにお助けになる色んな追加機能を売っています。"},
     {3, 3, 3},
     {0, 0, 0}},
}};

// Gives the column for the caption tables. English, and any value that matches no case, gives 0.
int LanguageIndex(Language lang) {
    switch (lang) {
        case Language::Korean:
            return 1;
        case Language::Japanese:
            return 2;
        case Language::English:
            break;
    }
    return 0;
}

}  // namespace

void GameScene::MakeTabs() {
    // Pointers to the members, so that the loop can fill them by row. The order must match `kTabs`
    // and `TabButton`, or a panel would hide the wrong button.
    const std::array<eng::Ref<eng::MenuItemImage>*, 4> buttons{&tabHack, &tabBankrobber, &tabSafe,
                                                               &tabOption};
    for (size_t p = 0; p < kTabs.size(); ++p) {
        const Tab& t = kTabs[p];
        *buttons[p] = LocalizedImageButton(t.button, t.pressed, t.open, {t.x, 6});
    }
    // Made only after the loop, since the list takes the buttons as they are at this moment.
    tabMenu = eng::Menu::create({tabHack, tabBankrobber, tabSafe, tabOption});
    uiLayer->addChild(tabMenu, 3);
}

// Maps a panel number to its button. The pointer does not own the button, and `at` throws for a
// number outside 0 to 3.
eng::MenuItemImage* GameScene::TabButton(int panel) const {
    const std::array<eng::MenuItemImage*, 4> buttons{tabHack.get(), tabBankrobber.get(),
                                                     tabSafe.get(), tabOption.get()};
    return buttons.at(panel);
}

// Put together anew at each call, so every repeat of the caption shows the tap income of that
// moment.
std::string GameScene::HackHelpText() const {
    const int l = LanguageIndex(language);
    return kHackCaption[l][0] + DisplayGold(ShownTapIncome(), true) + kHackCaption[l][1];
}

// Replaces any caption still crawling. The new one starts with its left edge on the right edge of
// the screen, just out of view; with a width of 640 and a travel of 2560 it goes from x 640 to
// -1920 in ten seconds.
void GameScene::ShowHelpCaption(int panel) {
    if (helpCaption) helpCaption->removeFromParent();
    const int l = LanguageIndex(language);
    const Caption& c = kCaptions.at(panel);
    const std::string text = panel == 0 ? HackHelpText() : std::string(c.text[l]);
    auto label = eng::Label::createWithSystemFont(ctx, text, "Arial", 30);
    label->setAlignment(eng::TextAlign::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition({visibleWidth, panelBackground->position().y + 540 + 52});
    label->setColor(eng::Color3::Black);
    const float travel = c.widths[l] * visibleWidth + c.extra[l];
    label->runAction(eng::MoveBy::create(kHelpSeconds, {-travel, 0}));
    uiLayer->addChild(label, 1);
    helpCaption = label;
}

// Cancels the timers of all panels and not just those of `openPanel`, because `OpenTab` has
// already set that to the new panel when it calls this. The names must match those used when
// scheduling.
void GameScene::StopPanelTimers() {
    unschedule("AutoUpgrade");
    unschedule("UIRefrash");
    unschedule("PrisonTimeTick");
    unschedule("RiotTimeTick");
    for (const Tab& t : kTabs) unschedule(t.helpTick);
}

void GameScene::RemoveHelpCaption() {
    if (helpCaption) helpCaption->removeFromParent();
    helpCaption.reset();
}

// Clears what the previous panel listed. Content as large as the view leaves nothing to scroll,
// and the offset goes back to zero so that none is carried over from a longer list. Setting
// `panelOpen` lets `CloseUI` act on the empty panel.
void GameScene::OpenEmptyPanel() {
    panelListLayer->removeAllChildren();
    panelScrollView->setContentSize(panelScrollView->viewSize());
    panelScrollView->setContentOffset({0, 0}, false);
    panelOpen = true;
}

// Switches straight from one panel to another without `CloseUI`, so it must itself clear the old
// caption and timers before it starts new ones. It does nothing while a modal popup or a mission
// is up.
void GameScene::OpenTab(int panel) {
    if (modalPopupOpen || missionRunning) return;
    const Tab& tab = kTabs.at(panel);
    openPanel = panel;

    panelBackground->setVisible(true);
    closeButton->setVisible(true);
    // Hides only the chosen tab's button and brings back the one hidden for the previous panel;
    // `secondCloseButton` then takes the free place.
    for (int p = 0; p < 4; ++p) TabButton(p)->setVisible(p != panel);

    RemoveHelpCaption();
    StopPanelTimers();

    // The active tab looks pressed and closes the panel when tapped again.
    eng::MenuItemImage* tabButton = TabButton(panel);
    // The two pictures are swapped compared with the normal tab button: pressed at rest, unpressed
    // while touched.
    secondCloseButton->setNormalImage(Localized(tab.pressed));
    secondCloseButton->setSelectedImage(Localized(tab.button));
    secondCloseButton->setCallback([this](eng::Node* s) { CloseUI(s); });
    secondCloseButton->setPosition(tabButton->position());
    secondCloseButton->setVisible(true);

    panelScrollView->setVisible(true);
    switch (panel) {
        case 0:
            LoadHackInfo();
            break;
        case 1:
            LoadRobberInfo();
            break;
        // The ETC and shop panels (LoadSafeInfo, LoadOptionInfo) are not built yet: they
        // open empty.
        default:
            OpenEmptyPanel();
            break;
    }

    ShowHelpCaption(panel);
    if (tab.startsHold) schedule("AutoUpgrade", [this](float dt) { AutoUpgrade(dt); });
    if (tab.startsRefresh) schedule("UIRefrash", [this](float dt) { UIRefrash(dt); });
    // The panel number is captured by value, so the timer keeps showing this panel's caption after
    // the function has returned.
    schedule(
        tab.helpTick, [this, panel](float) { ShowHelpCaption(panel); }, kHelpSeconds);
    PlayEffect("sound/button1.wav");
}

// The four callbacks only pass on their row number in `kTabs`; the sender is not used.
void GameScene::ViewUI_hack(eng::Node*) {
    OpenTab(0);
}
void GameScene::ViewUI_bankrobber(eng::Node*) {
    OpenTab(1);
}
void GameScene::ViewUI_safe(eng::Node*) {
    OpenTab(2);
}
void GameScene::ViewUI_option(eng::Node*) {
    OpenTab(3);
}

void GameScene::CloseUI(eng::Node*) {
    // Both close buttons and other callers may come here; with no panel open there is no hidden
    // tab to restore and no sound to play.
    if (!panelOpen) return;
    StopPanelTimers();
    panelOpen = false;
    panelBackground->setVisible(false);
    closeButton->setVisible(false);
    secondCloseButton->setVisible(false);
    panelScrollView->setVisible(false);
    // `openPanel` still names the panel just closed, whose button `OpenTab` had hidden.
    TabButton(openPanel)->setVisible(true);
    RemoveHelpCaption();
    PlayEffect("sound/button1.wav");
}
