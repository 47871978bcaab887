// The names a player reads on the hacking and bank-job rows, in the three
// languages of the game. The pictures of the PCs and the robbers are drawn
// to match these (see the look notes).
#pragma once

#include <array>
#include <string_view>

namespace assetgen::ui {

// One text in the languages of the game. Initialisers are positional, so the order is English,
// Korean, Japanese; a text left out at the end still compiles and becomes an empty view. The views
// own nothing: string literals live for the whole run, but a view of a temporary std::string would
// dangle. A string_view also promises no closing zero, which is why code that joins one to other
// text wraps it in std::string first, as `missions` does with the English text. Its size() counts
// bytes, not letters, so it is no measure of how wide a Korean or Japanese text is.
struct Localized {
    std::string_view en, ko, ja;
};

// Keeps a name and the description of its picture in one entry, so the two can't slip apart when
// the tables are edited. Numbering starts at 1 and the arrays at 0: PC 1, "Old Laptop", is
// kPcNames[0] and robber 28, "Demon Lord", is kRobberNames[27]. Inserting an entry in the middle
// therefore renumbers those after it. The array sizes catch one mistake only: an entry too many
// fails to compile, while one too few leaves a last element with empty texts.
struct NamedThing {
    Localized name;
    // In English only, unlike the name. It is free text that nothing in this header checks against
    // a drawing, so a change to a character's or a PC's look has to be made both here and in the
    // picture.
    std::string_view look;  // what the matching picture shows
};

// PC 1..20: from an old laptop to something absurd.
inline constexpr std::array<NamedThing, 20> kPcNames{{
    {{"Old Laptop", "낡은 노트북", "オンボロノートPC"},
     "a battered grey laptop with a cracked lid"},
    {{"Used Desktop", "중고 데스크톱", "中古デスクトップ"},
     "a beige tower with a bulky CRT monitor"},
    {{"Gaming Rig", "게이밍 PC", "ゲーミングPC"}, "a tower with rainbow fans and a wide monitor"},
    {{"Twin Screens", "듀얼 모니터", "デュアルモニター"}, "two monitors of green code on one desk"},
    {{"Server Rack", "서버 랙", "サーバーラック"}, "a black rack of blinking servers"},
    {{"Hacker Den", "해커 작업실", "ハッカー部屋"}, "a desk ringed by six screens and cables"},
    {{"Overclocked Tower", "오버클럭 타워", "オーバークロックタワー"},
     "a red-hot tower with flames on its vents"},
    {{"Liquid Cooler", "수냉식 괴물", "水冷モンスター"},
     "a glass case full of glowing blue coolant"},
    {{"Mining Farm", "채굴 농장", "マイニングファーム"},
     "shelves of graphics cards under gold coins"},
    {{"Data Center", "데이터 센터", "データセンター"},
     "a small building of server rows and a dish"},
    {{"Supercomputer", "슈퍼컴퓨터", "スーパーコンピューター"},
     "a ring of tall cabinets with light panels"},
    {{"Quantum Core", "양자 코어", "量子コア"}, "a golden chandelier cryostat glowing purple"},
    {{"AI Brain", "인공지능 두뇌", "AIブレイン"}, "a pink brain in a jar wired to a chip"},
    {{"Spy Satellite", "스파이 위성", "スパイ衛星"}, "a satellite with solar wings over the earth"},
    {{"Moon Mainframe", "달 기지 컴퓨터", "月面メインフレーム"},
     "a domed base with antennas on the moon"},
    {{"Dyson Sphere", "다이슨 스피어", "ダイソン球"}, "a lattice shell around a small sun"},
    {{"Black Hole Drive", "블랙홀 드라이브", "ブラックホール・ドライブ"},
     "a black disc with a glowing ring of matter"},
    {{"Time Machine", "타임머신", "タイムマシン"},
     "a brass machine with clocks and a spinning coil"},
    {{"Multiverse Router", "멀티버스 공유기", "多元宇宙ルーター"},
     "a router whose antennas open portals to other worlds"},
    {{"Cosmic Mind", "우주의 의지", "宇宙の意思"}, "a galaxy shaped like a face with a giant eye"},
}};

// Robber 1..28, matching each one's way of moving and its sound.
inline constexpr std::array<NamedThing, 28> kRobberNames{{
    {{"Slim Pickpocket", "홀쭉이 소매치기", "ガリガリのスリ"},
     "a thin man in a flat cap and striped shirt"},
    {{"Street Thug", "동네 건달", "街のチンピラ"}, "a medium man in a tank top with a bat"},
    {{"Sneaky Burglar", "살금살금 좀도둑", "コソコソ泥棒"},
     "a thin man in a black mask carrying a sack"},
    {{"Big Bruno", "뚱보 브루노", "デブのブルーノ"}, "a fat man in a vest with a money bag"},
    {{"Ski Mask Robber", "복면 강도", "覆面強盗"}, "a medium man in a ski mask and jacket"},
    {{"Heavy Safecracker", "뚱보 금고털이", "太っちょ金庫破り"},
     "a fat man in overalls with a stethoscope"},
    {{"Fat Cat Mobster", "뚱보 조폭", "デブのヤクザ"}, "a fat man in a pinstripe suit and fedora"},
    {{"Paraglider Thief", "패러글라이더 도둑", "パラグライダー泥棒"},
     "a thief hanging under a striped paraglider"},
    {{"Biker Bandit", "폭주족 강도", "暴走族の強盗"}, "a man in a leather jacket and helmet"},
    {{"Pogo Bandit", "스카이콩콩 강도", "ホッピング強盗"},
     "a bandit bouncing high on a pogo stick"},
    {{"Hopscotch Kid", "깡총깡총 꼬마", "ケンケン小僧"}, "a small kid in a cap skipping along"},
    {{"Cat Burglar", "고양이 도둑", "キャット泥棒"}, "a slim thief in a black catsuit with ears"},
    {{"Zombie Robber", "좀비 강도", "ゾンビ強盗"}, "a green zombie shambling with a bag"},
    {{"Tightrope Walker", "줄타기 도둑", "綱渡り泥棒"}, "an acrobat high up balancing a pole"},
    {{"Gentleman Thief", "신사 괴도", "紳士怪盗"}, "a man in a top hat, cape and monocle"},
    {{"Sumo Smasher", "스모 강도", "力士強盗"}, "a huge sumo wrestler"},
    {{"Trenchcoat Spy", "트렌치코트 스파이", "トレンチコートのスパイ"},
     "a thin spy in a trenchcoat and shades"},
    {{"Pirate Captain", "해적 선장", "海賊船長"}, "a pirate with a hat, eye patch and hook"},
    {{"Fake Santa", "가짜 산타", "ニセサンタ"}, "a fat Santa with a sack of loot"},
    {{"Jetpack Dasher", "제트팩 돌격대", "ジェットパック突撃兵"},
     "a thief dashing high on a jetpack"},
    {{"Bouncy Alien", "깡충 외계인", "ピョンピョン宇宙人"}, "a small green alien skipping fast"},
    {{"Lanky Stiltman", "키다리 도둑", "のっぽ泥棒"}, "a very tall thin thief on hidden stilts"},
    {{"Shadow Ninja", "그림자 닌자", "影の忍者"}, "a ninja who vanishes in smoke and reappears"},
    {{"Mafia Don", "마피아 대부", "マフィアのドン"}, "a man in a white suit with a cigar"},
    {{"Space Invader", "우주 침략자", "宇宙の侵略者"}, "a grey alien with big eyes leaping far"},
    {{"Cyborg Runner", "사이보그 러너", "サイボーグランナー"},
     "a chrome cyborg with a red eye running fast"},
    {{"Chainsaw Maniac", "전기톱 광인", "チェーンソー狂"}, "a hockey-mask maniac with a chainsaw"},
    {{"Demon Lord", "마왕", "魔王"}, "a huge red demon with horns and wings"},
}};

}  // namespace assetgen::ui
