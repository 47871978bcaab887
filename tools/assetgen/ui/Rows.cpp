// The buttons of the hacking and bank-job rows and the names shown on them.
#include <cstdio>
#include <string>

#include "ui/Buttons.h"
#include "ui/Parts.h"

namespace assetgen::ui {

namespace {

// The three strings go in by position, English, Korean, then Japanese; swapping two would put
// words of the wrong language into a language's folder.
const Localized kBuy{"BUY", "구매", "購入"};
const Localized kUpgrade{"UPGRADE", "업그레이드", "アップグレード"};
const Localized kHire{"HIRE", "고용", "雇う"};
const Localized kLevelUp{"LEVEL UP", "레벨업", "レベルアップ"};
const Localized kRelease{"RELEASE", "석방", "釈放"};

// Pads to at least two digits, so file names sort in numeric order: 3 gives "03" and 12 gives
// "12". From 100 upwards the number keeps all its digits.
std::string twoDigits(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

template <size_t N>
void nameTags(AssetSink& sink, const std::array<NamedThing, N>& names, const std::string& prefix,
              const std::string& kind) {
    // The position in the array becomes the file number, counted from 1, so index 0 of the PC
    // names gives "hacking/pcname_01.png". Inserting or moving an entry shifts the numbers of the
    // pictures behind it.
    for (size_t i = 0; i < N; ++i) {
        const NamedThing& thing = names[i];
        localized(
            sink, prefix + twoDigits(static_cast<int>(i) + 1) + ".png", 1,
            [&](Lang lang) { return nameTag(sink, pick(thing.name, lang), lang); },
            "name of " + kind + " " + std::to_string(i + 1) + ", \"" + std::string(thing.name.en) +
                "\"");
    }
}

}  // namespace

void rows(AssetSink& sink) {
    // The five buttons share one shape, so a change to it reaches both the hacking and the
    // bank-job rows.
    const ButtonShape shape = rowButtonShape();
    localizedButton(sink, {"hacking/button_buy", "_pushed", "_nem", ""}, shape, ramp::Green, kBuy,
                    "buy button of a locked PC's row; the game writes the price in its window");
    localizedButton(sink, {"hacking/button_upgrade", "_pushed", "_nem", ""}, shape, ramp::Blue,
                    kUpgrade,
                    "upgrade button of a PC's row (also the safe box's); price in its window");
    localizedButton(sink, {"bankjob/button_hire", "_pushed", "_nem", ""}, shape, ramp::Orange,
                    kHire, "hire button of a robber's row; price in its window");
    localizedButton(sink, {"bankjob/button_lvup", "_pushed", "_nem", ""}, shape, ramp::Teal,
                    kLevelUp, "level-up button of a hired robber's row; price in its window");
    localizedButton(sink, {"bankjob/button_release", "_pushed", "_nem", ""}, shape, ramp::Purple,
                    kRelease,
                    "release-from-prison button (one gem); price and countdown in its window");
    nameTags(sink, kPcNames, "hacking/pcname_", "PC");
    nameTags(sink, kRobberNames, "bankjob/mobname_", "robber");
}

}  // namespace assetgen::ui
