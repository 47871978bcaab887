// What the text pictures say, in the three languages.
#pragma once

#include <array>

#include "ui/Names.h"

namespace assetgen::ui::text {

// Lines are broken by hand, eight in each language. The story page fits them into 340 x 204
// pixels, about 25 rows a line, and a longer line or an extra one can make that language's whole
// text smaller.
inline constexpr Localized kIntro{
    "The banks of this city grew fat\n"
    "on everybody's money.\n"
    "One broke hacker with an old laptop said:\n"
    "enough. He founded QRN, a company\n"
    "with one line of business:\n"
    "taking the money back.\n"
    "Hack banks, hire a crew, dodge the police\n"
    "and fire every name on the blacklist.",
    "이 도시의 은행들은\n"
    "모두의 돈으로 배를 불려 왔다.\n"
    "낡은 노트북 한 대뿐인 해커가 말했다.\n"
    "\"이제 그만.\"\n"
    "그는 돈을 되찾는 일만 하는 회사,\n"
    "QRN을 세웠다.\n"
    "은행을 해킹하고, 동료를 모으고,\n"
    "경찰을 따돌리고, 블랙리스트를 지워라.",
    "この街の銀行は、\n"
    "みんなのお金で肥え太ってきた。\n"
    "オンボロPCしかない貧乏ハッカーは\n"
    "言った。「もうたくさんだ」\n"
    "彼が作った会社QRNの仕事はただ一つ、\n"
    "お金を取り返すこと。\n"
    "銀行をハッキングし、仲間を雇い、\n"
    "警察をまいて、ブラックリストを消せ。"};

// Neighbouring literals join into one string, and only the comma after a block ends a language.
// Losing one would glue two languages together and leave the last one without its text. Keep the
// \n at the end of each inner line, or two lines run together.
inline constexpr Localized kEnding{
    "The fifteenth name on the blacklist is gone.\n"
    "The crooked bankers, the bought police chiefs\n"
    "and the bosses who ran this city\n"
    "have all been fired.\n"
    "QRN's tower scrapes the clouds and the money\n"
    "is back where it belongs... mostly.\n"
    "But one last name is still on the list.\n"
    "The work goes on.",
    "블랙리스트의 열다섯 번째 이름이 사라졌다.\n"
    "썩은 은행가도, 돈에 팔린 경찰 간부도,\n"
    "도시를 주무르던 보스들도\n"
    "모두 해고되었다.\n"
    "QRN 빌딩은 구름에 닿았고,\n"
    "돈은 제자리로 돌아갔다... 대부분은.\n"
    "하지만 리스트에는 이름 하나가 남아 있다.\n"
    "일은 계속된다.",
    "ブラックリストの15番目の名前が消えた。\n"
    "腐った銀行家も、買収された警察幹部も、\n"
    "街を牛耳っていたボスたちも、\n"
    "みんなクビになった。\n"
    "QRNのビルは雲に届き、お金は\n"
    "あるべき場所へ戻った…ほとんどは。\n"
    "だがリストには、最後の名前が残っている。\n"
    "仕事はまだ終わらない。"};

}  // namespace assetgen::ui::text
