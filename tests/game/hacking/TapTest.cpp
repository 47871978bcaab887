// Tapping the street for gold and the scene's touch handlers.
#include <sqlite3.h>

#include <limits>
#include <set>
#include <string>

#include "HackFixture.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"

namespace {

using TapTest = HackSceneTest;

// The first tap only clears the title, so pGold stays 0 and touchCount later reads 2 for three
// taps. The two taps after it pay 2 each, and the 4 reaches all three gold totals at once. The
// label lags behind: it still reads 0 right after the taps and shows 4 only once 0.7 s more have
// run.
TEST_F(TapTest, FirstStartTapsEarnTwoAfterTheTitleTapEarnsNothing) {
    Start({}, false);
    ASSERT_TRUE(frame().titleShowing);
    h->tap(375, 1000);
    EXPECT_FALSE(frame().titleShowing);
    EXPECT_EQ(pGold, 0) << "the tap that dismisses the title earns nothing";
    h->seconds(0.6);

    h->tap(375, 1000);
    h->tap(200, 800);
    EXPECT_EQ(pGold, 4);
    EXPECT_EQ(pTotalGold, 4);
    EXPECT_EQ(pAllTotalGold, 4);
    EXPECT_EQ(frame().touchCount, 2);
    EXPECT_EQ(h->store().getInt("TouchCount"), 2);
    EXPECT_EQ(Count("sound/gold_s.wav"), 2);
    EXPECT_NE(h->findLabel("+2  "), nullptr) << "the rising text of the coin effect";
    EXPECT_EQ(frame().goldLabel->string(), "#0  ") << "the label waits for the coin";
    h->seconds(0.7);
    EXPECT_EQ(frame().goldLabel->string(), "#4  ");
}

// What a killed run would leave: the save as committed on disk, read beside the game.
std::string OnDisk(const std::string& save, const char* key) {
    // Returned as it stands when the file can't be opened or the key has no row, so a save that
    // was never written shows up as a mismatch in the comparison.
    sqlite3* db = nullptr;
    std::string out = "absent";
    // A second, read-only connection sees only what the game's own connection has committed; a
    // write still waiting in an open transaction would not show here.
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &s, nullptr);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so key has to
        // outlive the statement. It does, since the statement is finalized before the return.
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        // The column text belongs to the statement, so it is copied into out before the finalize
        // frees it.
        if (sqlite3_step(s) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    // Outside the if because SQLite can hand back a handle even when opening fails, and that
    // handle needs closing too.
    sqlite3_close(db);
    return out;
}

TEST_F(TapTest, EveryTapIsOnDiskByTheEndOfItsFrameAndTheCountAgreesWithTheGold) {
    Start();
    for (int i = 1; i <= 3; ++i) {
        h->tap(375, 1000);
        h->frames(1);
        SCOPED_TRACE(i);
        EXPECT_EQ(OnDisk(options.savePath, "TouchCount"), std::to_string(i));
        // Gold is stored as a fraction and the count as a whole number: after the second tap the
        // texts are "4.0" and "2".
        EXPECT_EQ(OnDisk(options.savePath, "Gold"), std::to_string(2 * i) + ".0");
        EXPECT_EQ(OnDisk(options.savePath, "TotalGold"), std::to_string(2 * i) + ".0");
        EXPECT_EQ(OnDisk(options.savePath, "AllTotalGold"), std::to_string(2 * i) + ".0");
    }
}

TEST_F(TapTest, TheTapCountStopsAtTheLargestInt) {
    Start([](eng::Store& s) {
        s.setBool("Gold_Check", true);
        // One below the limit, so the first tap reaches the maximum and the next two must leave it
        // there. Counting on would overflow a signed int.
        s.setInt("TouchCount", std::numeric_limits<int>::max() - 1);
    });
    h->tap(375, 1000);
    h->tap(375, 1000);
    h->tap(375, 1000);
    EXPECT_EQ(frame().touchCount, std::numeric_limits<int>::max());
    EXPECT_EQ(h->store().getInt("TouchCount"), std::numeric_limits<int>::max());
    EXPECT_EQ(pGold, 6) << "every tap still pays";
}

TEST_F(TapTest, TapAmountAppliesTheBoostsInOrder) {
    Start();
    // collected is the whole boosted tap, not just the extra: kind 6 turns 48 into 960 and
    // collects 960. Kind 5 multiplies by 5, so 2 becomes 10. Kind 9 pays the plain 2 but takes
    // tapsLeft from 10 to 9. One of the doublings belongs to every tap; the other comes with the
    // riot.
    struct Case {
        bool gold10, riot;
        float multiplier;
        bool mission;
        int kind;
        float gold, collected;
        int tapsLeft;
    } cases[] = {
        {false, false, 1.0f, false, 0, 2, 0, 10},
        {true, true, 1.2f, false, 0, 48, 0, 10},    // 1 x 10 x 2 x 2 x 1.2
        {true, true, 1.2f, true, 6, 960, 960, 10},  // and x 20 for the mission
        {false, false, 1.0f, true, 5, 10, 10, 10},
        {false, false, 1.0f, true, 9, 2, 0, 9},
        {false, false, 1.0f, true, 3, 2, 0, 10},   // other kinds leave the tap alone
        {false, false, 1.0f, false, 6, 2, 0, 10},  // no mission running
    };
    // All cases share one scene, so each sets every input again; a boost or a collected sum left
    // from the case before would spoil the next.
    for (const Case& c : cases) {
        income().gold10 = c.gold10;
        income().riotOn = c.riot;
        income().companyIncomeMultiplier = c.multiplier;
        frame().missionRunning = c.mission;
        income().missionTaps.kind = c.kind;
        income().missionTaps.collectedGold = 0;
        income().missionTaps.tapsLeft = 10;
        pGold = 0;
        h->tap(375, 1000);
        EXPECT_FLOAT_EQ(pGold, c.gold) << c.kind << " riot " << c.riot;
        EXPECT_FLOAT_EQ(income().missionTaps.collectedGold, c.collected) << c.kind;
        EXPECT_EQ(income().missionTaps.tapsLeft, c.tapsLeft) << c.kind;
    }
}

TEST_F(TapTest, WithThePanelOpenOnlyTheUpperHalfPays) {
    Start();
    struct Case {
        bool open;
        float y;
        bool pays;
    } cases[] = {
        {false, 600, true}, {true, 600, false},
        {true, 700, true},  {true, 666, false},  // the half of the 1334-high screen is 667
        {true, 667, true},  {false, 1300, true},
    };
    // The panel is put into the wanted state for each case, since it keeps the state the previous
    // one left.
    for (const Case& c : cases) {
        if (c.open) {
            tabs().ViewUI_hack(nullptr);
        } else {
            tabs().CloseUI(nullptr);
        }
        pGold = 0;
        h->tap(300, c.y);
        EXPECT_EQ(pGold > 0, c.pays) << "open " << c.open << " y " << c.y;
    }
}

TEST_F(TapTest, NothingPaysUnderAPopup) {
    Start();
    frame().OpenPopup(eng::Sprite::create(h->context(), "ui/event/minipopup_table.png"));
    h->tap(375, 1000);
    EXPECT_EQ(pGold, 0);
}

// What counts is touches begun since the last lift, not fingers held. Fingers 1 and 2 earn 4 and
// the third nothing; once it lifts, its next touch earns 2 although the other two are still down.
TEST_F(TapTest, AThirdFingerEarnsNothingAndAnyLiftCountsAfresh) {
    Start();
    h->touchDown(100, 1000, 1);
    h->touchDown(300, 1000, 2);
    EXPECT_EQ(pGold, 4);
    h->touchDown(500, 1000, 3);
    EXPECT_EQ(pGold, 4) << "a third finger held with two others";
    h->touchUp(500, 1000, 3);
    h->touchDown(500, 1000, 3);
    EXPECT_EQ(pGold, 6) << "the lift reset the count";
    for (int id : {1, 2, 3}) h->touchUp(0, 1000, id);
}

TEST_F(TapTest, DownwardSwipeFromThePanelsTopEdgeCloses) {
    Start();
    // The swipes are measured from the close button's height. To close, one must begin from 0 to
    // 130 above it and end at least 20 lower: a drop of 20 from the edge closes, a drop of 19 does
    // not.
    const float edge = tabs().closeButton->position().y;
    struct Case {
        float from, to;
        bool closes;
    } cases[] = {
        {edge, edge - 20, true},         // both ends of the edge are included
        {edge + 130, edge + 100, true},  //
        {edge + 60, edge - 200, true},   //
        {edge + 131, edge + 50, false},  // began above the edge
        {edge - 1, edge - 100, false},   // began on the rows
        {edge + 60, edge + 41, false},   // only 19 down
        {edge + 20, edge + 120, false},  // upward
    };
    for (const Case& c : cases) {
        // Reopened each time, because a swipe that closed the panel would leave nothing for the
        // next case to close.
        tabs().ViewUI_hack(nullptr);
        h->drag({300, c.from}, {300, c.to}, 5);
        EXPECT_EQ(!frame().panelOpen, c.closes) << c.from << " -> " << c.to;
        EXPECT_EQ(tabs().panelBackground->isVisible(), !c.closes);
    }
}

TEST_F(TapTest, DraggingThePanelDoesNotScrollTheCity) {
    Start();
    auto* city = frame().cityScrollView.get();
    tabs().ViewUI_hack(nullptr);
    h->drag({500, 450}, {100, 450}, 10);
    EXPECT_EQ(city->contentOffset().x, 0) << "the drag began on the panel";
    EXPECT_TRUE(city->isTouchEnabled()) << "the city takes touches again after the lift";

    // A touch taken away (the window lost it) gives the city back too, and counts as lifted.
    h->touchDown(500, 450);
    // The city is switched off for as long as the touch is held, so every way a touch can end has
    // to switch it on again.
    EXPECT_FALSE(city->isTouchEnabled());
    h->director().input().touchCancelled(0);
    h->frames(1);
    EXPECT_TRUE(city->isTouchEnabled());
    EXPECT_EQ(scene->touchesBegun, 0);
    EXPECT_TRUE(frame().panelOpen);

    tabs().CloseUI(nullptr);
    // The same drag as before, now as the control: it shows that the zero offset above was due to
    // the panel and not to a drag too weak to scroll.
    h->drag({500, 450}, {100, 450}, 10);
    h->seconds(1);
    EXPECT_LT(city->contentOffset().x, 0) << "with the panel closed the street scrolls";
}

// The edge itself is excluded here, whereas a closing swipe may begin exactly on it.
TEST_F(TapTest, OnlyATouchBelowTheClosButtonsEdgeHoldsTheCity) {
    Start();
    auto* city = frame().cityScrollView.get();
    const float edge = tabs().closeButton->position().y;
    tabs().ViewUI_hack(nullptr);
    h->touchDown(300, edge);
    EXPECT_TRUE(city->isTouchEnabled()) << "on the edge: the city still scrolls";
    h->touchUp(300, edge);
    h->touchDown(300, edge - 1);
    EXPECT_FALSE(city->isTouchEnabled()) << "just below it: on the panel";
    h->touchUp(300, edge - 1);
    EXPECT_TRUE(city->isTouchEnabled());
}

TEST_F(TapTest, CutInShowsWhileTapsEarnAndGoesWhenTheyStop) {
    Start();
    auto& cut = *hacking().hackCutscene;
    EXPECT_EQ(cut.scale(), 0);
    std::set<std::string> frames;
    // Inside the loop the counter hides the fixture's frame(), so the scene's frame can't be
    // reached by that name here.
    for (int frame = 0; frame < 150; ++frame) {  // taps four times a second for 2.5 s
        if (frame % 15 == 0) h->tap(375, 1000);
        h->frames(1);
        // Frame 70 lies just past the first second. The 80 frames from there on must be enough for
        // all four pictures to come up.
        if (frame >= 70) {
            EXPECT_TRUE(hacking().cutsceneShowing) << "shown within a second";
            frames.insert(cut.texturePath());
        }
    }
    EXPECT_FLOAT_EQ(cut.scale(), 2);
    EXPECT_EQ(frames, (std::set<std::string>{"ui/hcut1.png", "ui/hcut2.png", "ui/hcut3.png",
                                             "ui/hcut4.png"}));
    h->seconds(2.1);  // a whole second without taps
    EXPECT_FALSE(hacking().cutsceneShowing);
    EXPECT_EQ(cut.scale(), 0);
    // An action left running could go on changing the hidden sprite after its scale was set to 0.
    EXPECT_EQ(cut.numberOfRunningActions(), 0u);
}

}  // namespace
