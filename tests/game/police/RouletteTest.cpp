// The investigation roulette in the game: its coming, the stop that waits for the arming,
// each of the three verdicts, each way to settle, and what leaving brings back.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Context.h"
#include "engine/device/HostCalls.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/police/Roulette.h"
#include "tests/game/police/PoliceFixture.h"

namespace {

// Plays the roulette in a running scene: it appears, is armed after a second, is stopped at a
// chosen angle and either lets the company go or opens a confiscation popup. The stored spin flag
// and the stored verdicts are checked next to what is on screen, because closing the popups must
// not lose them. Armed has to come before StopAt, which fixes the angle through the arrow and one
// scripted draw. Settle then taps the popup's button, and the tests compare gold, gems and the
// store with their values before.
constexpr const char* kTable = "ui/event/roulette_table.png";

class RouletteTest : public PoliceTest {
  protected:
    // A company rich enough, the roulette shown and armed.
    void Armed() {
        // The extra 0.1 s carries the clock past the one-second arming; a stop pressed earlier is
        // ignored.
        police().LoadRoulet();
        h->seconds(1.1);
        ASSERT_TRUE(frame().rouletteArmed);
    }
    // The stop pressed with the arrow at `from` degrees and a stop of 9 × `s` more.
    void StopAt(float from, int s) {
        // The arrow rests at from + 9 × s, taken modulo 360. From 0, s = 21 gives 189, which is
        // safe, and s = 20 gives 180, the last angle that takes half.
        police().roulette.arrow()->setRotation(from);
        Draws({s});
        police().StopRoulet(nullptr);  // in the same frame: the spin has no time to turn it
        h->seconds(0.8 + 1.1);         // the slow-down, the rest
    }
    // Finds the menu item behind a picture. The showing node may be the item's inner sprite, so
    // parents are tried first and the node itself after that; null means that the picture is not
    // showing or belongs to no button.
    eng::MenuItemImage* Button(const std::string& picture) const {
        const auto shown = h->spritesShowing(frame().Localized(picture));
        for (eng::Node* n : shown) {
            if (auto* b = dynamic_cast<eng::MenuItemImage*>(n->parent())) return b;
        }
        return shown.empty() ? nullptr : dynamic_cast<eng::MenuItemImage*>(shown.front());
    }
    // Goes through a real tap, so it also fails when the button is hidden or cannot be reached.
    void Settle(const std::string& picture) {
        eng::MenuItemImage* b = Button(picture);
        ASSERT_NE(b, nullptr) << picture;
        ASSERT_TRUE(h->tapNode(*b));
    }
};

TEST_F(RouletteTest, TheFirstRouletteComesAtFiftyThousandAndItsStopWaitsASecond) {
    Start(Crew({}));
    // Crew marks the first roulette as already offered, so both the stored flag and the pending
    // guidance have to be set back for it to come.
    h->store().setBool("FirstRoulet", false);
    guidance().rouletFirstPending = true;
    // One below the limit: a full second passes and nothing comes. At exactly 50000 it comes
    // within the next second.
    pTotalGold = 49999;
    h->seconds(1.1);
    EXPECT_EQ(Showing(kTable), 0);
    pTotalGold = 50000;
    h->seconds(1);
    EXPECT_EQ(Showing(kTable), 1);
    EXPECT_TRUE(h->store().getBool("FirstRoulet"));
    EXPECT_TRUE(h->store().getBool("isRoulet"));
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_EQ(Count("sound/rolling1.wav"), 1);
    EXPECT_EQ(Showing("ui/event/dangerbar.png"), 2);

    // Pressed within the first second: nothing.
    ASSERT_TRUE(h->tapNode(*police().roulette.stopButton()));
    // An early press must leave the button enabled, or the roulette could never be stopped.
    EXPECT_TRUE(police().roulette.stopButton()->isEnabled());
    EXPECT_EQ(Count("sound/rolling2.wav"), 0);
    h->seconds(1);
    ASSERT_TRUE(h->tapNode(*police().roulette.stopButton()));
    // The accepted press disables the button, so a spin cannot be stopped twice.
    EXPECT_FALSE(police().roulette.stopButton()->isEnabled());
    EXPECT_EQ(Count("sound/rolling2.wav"), 1);
    h->seconds(0.8 + 1.1);
    EXPECT_EQ(Showing(kTable), 0);
    EXPECT_EQ(Showing("ui/event/dangerbar.png"), 0);
    EXPECT_FALSE(frame().rouletteArmed);
    EXPECT_FALSE(h->store().getBool("isRoulet"));
    // This stop is not scripted, so either outcome is allowed; the sum only requires that exactly
    // one verdict sounded.
    EXPECT_EQ(Count("sound/success.wav") + Count("sound/failed.mp3"), 1) << "one verdict";

    // Whatever it found, clear the table for the next one.
    frame().CloseAllPopups();
    // The unscripted spin may have left a confiscation popup; it is cleared so that the modal
    // check below speaks for the second spin alone.
    police().PopupsCleared();
    // The first spin may have been a success already, so the second is measured against this
    // count.
    const int found = Count("sound/success.wav");
    police().LoadRoulet();
    h->seconds(1.1);
    StopAt(0, 21);  // 189 degrees: safe
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(Count("sound/success.wav"), found + 1);
    EXPECT_EQ(Showing("ui/event/roulette_safe.png"), 1) << "a word says nothing is taken";
    h->seconds(1.3);
    EXPECT_EQ(Showing("ui/event/roulette_safe.png"), 0) << "and goes by itself";
    EXPECT_TRUE(MissingPictures().empty());
}

struct Verdict {
    float from;
    int s;
    // 1 stands for all and 2 for half, leaving 0 for nothing stored.
    int stored;  // "isRouletResult"
    const char* text;
};

class VerdictTest : public RouletteTest, public ::testing::WithParamInterface<Verdict> {};

TEST_P(VerdictTest, TheRestingAngleConfiscatesAllOrHalf) {
    const Verdict& v = GetParam();
    Start(Crew({}));
    Armed();
    StopAt(v.from, v.s);
    EXPECT_EQ(h->store().getInt("isRouletResult"), v.stored);
    EXPECT_EQ(Showing(frame().Localized(v.text)), 1);
    EXPECT_EQ(Count("sound/failed.mp3"), 1);
    // The sound is an mp3; asking for it under the wav name would play nothing.
    EXPECT_EQ(Count("sound/failed.wav"), 0);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_FALSE(frame().rouletteArmed);
}

// The rows sit on the upper edges of both sectors, 36 and 180, which still belong to them, and on
// angles past a full turn: 216 + 180 = 396 rests at 36.
INSTANTIATE_TEST_SUITE_P(
    Angles, VerdictTest,
    ::testing::Values(Verdict{216, 20, 1, "event/allmoney_text.png"},    // exactly 36
                      Verdict{0, 20, 2, "event/halfmoney_text.png"},     // exactly 180
                      Verdict{300, 20, 2, "event/halfmoney_text.png"},   // 480: 120
                      Verdict{200, 20, 1, "event/allmoney_text.png"}));  // 380: 20

struct Settlement {
    const char* button;
    // 0 confiscates all and 1 half, one less than the number kept in the store.
    int kind;
    float goldAfter;  // of 7
    int gemsAfter;    // of 3
    bool video;
};

class SettleTest : public RouletteTest, public ::testing::WithParamInterface<Settlement> {};

TEST_P(SettleTest, EachWayToSettleClearsThePopupAndTheStoredResult) {
    const Settlement& c = GetParam();
    Start(Crew({}));
    frame().gems = 3;
    pGold = 7;
    // Kept as a float to compare with afterwards, since a confiscation must leave the lifetime
    // total alone.
    const float total = pTotalGold = 60000;
    police().LoadRouletResult(c.kind);
    h->frames(1);
    // Forgets the host calls made while starting, so that a video found below was opened by the
    // settling.
    h->context().host().clearCalls();
    Settle(c.button);
    EXPECT_EQ(pGold, c.goldAfter);
    EXPECT_EQ(pTotalGold, total) << "only the spendable gold is taken";
    // Only the rows that take gold require a save; the gem and the video leave the 7 as it was.
    if (c.goldAfter != 7) {
        EXPECT_EQ(h->store().getFloat("Gold"), pGold) << "saved at once";
    }
    EXPECT_EQ(frame().gems, c.gemsAfter);
    EXPECT_EQ(h->store().getInt("isRouletResult"), 0);
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_TRUE(frame().popups.Listed().empty());
    bool video = false;
    for (const auto& call : h->context().host().calls())
        video = video || call.method == "JniopenAdmob";
    EXPECT_EQ(video, c.video);
}

// Accepting half leaves 3.5 of 7 and accepting all leaves 0. A gem, 3 to 2, or a video keeps the
// gold whole.
INSTANTIATE_TEST_SUITE_P(
    Ways, SettleTest,
    ::testing::Values(Settlement{"event/button_corruptok.png", 1, 3.5f, 3, false},
                      Settlement{"event/button_corruptok.png", 0, 0, 3, false},
                      Settlement{"event/button_corruptgem.png", 0, 7, 2, false},
                      Settlement{"event/button_corruptad.png", 1, 7, 3, true}));

TEST_F(RouletteTest, WithoutGemsTheBribeIsGreyedOut) {
    Start(Crew({}));
    frame().gems = 0;
    police().LoadRouletResult(0);
    h->frames(1);
    EXPECT_EQ(Showing(frame().Localized("event/button_corruptgem_nem.png")), 1);
    EXPECT_EQ(Button("event/button_corruptgem.png"), nullptr);
    // The greyed picture offers no bribe to tap, so the handler is called directly to show that it
    // checks the gems itself.
    police().ApplyRouletGem(nullptr);
    EXPECT_EQ(h->store().getInt("isRouletResult"), 1) << "a bribe with no gem does nothing";
}

TEST_F(RouletteTest, ASecondRequestLeavesOnePlayableRouletteAndTheFlagClearsWhenSettled) {
    Start(Crew({}));
    Armed();
    // Asked for while one is already up and armed; the request must neither add a second table nor
    // disarm the first.
    police().LoadRoulet();
    EXPECT_EQ(Showing(kTable), 1);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_TRUE(frame().rouletteArmed) << "the one on screen is still the one to play";
    StopAt(0, 21);
    EXPECT_FALSE(frame().ModalOpen());

    // The same for a confiscation waiting to be settled that a resume finds stored.
    police().LoadRouletResult(1);
    // The verdict is both on screen and in the store, so resuming has to recognise it and not open
    // it twice.
    police().ResumeRoulette();
    EXPECT_EQ(frame().popups.Listed().size(), 1u);
    Settle("event/button_corruptok.png");
    EXPECT_FALSE(frame().ModalOpen());
}

// A roulette that stops while a confiscation waits: two popups, each settled as itself.
TEST_F(RouletteTest, TwoVerdictsAreSettledEachAsItself) {
    Start(Crew({}));
    frame().gems = 3;
    pGold = 1000;
    Armed();
    StopAt(0, 20);  // half
    // The half waits unsettled for an hour of game time while a second roulette is played over it.
    h->seconds(3600);
    Armed();
    StopAt(216, 20);  // all, over the half
    EXPECT_EQ(frame().popups.Listed().size(), 2u);
    EXPECT_EQ(Showing(frame().Localized("event/halfmoney_text.png")), 1);
    EXPECT_EQ(Showing(frame().Localized("event/allmoney_text.png")), 1);
    // The oldest verdict has a key of its own and the later ones are digits in RouletResultsAfter,
    // so this pair reads as half, then all.
    EXPECT_EQ(h->store().getInt("isRouletResult"), 2) << "the oldest";
    EXPECT_EQ(h->store().getInt("RouletResultsAfter"), 1) << "then the all";

    // Both popups carry the same buttons, so the right one has to be settled: bribing the all
    // costs a gem and leaves 1000, and the half must stay stored as 2.
    Settle("event/button_corruptgem.png");  // the newest: the all, bribed
    EXPECT_EQ(pGold, 1000);
    EXPECT_EQ(frame().gems, 2);
    EXPECT_EQ(Showing(frame().Localized("event/allmoney_text.png")), 0);
    EXPECT_EQ(Showing(frame().Localized("event/halfmoney_text.png")), 1);
    EXPECT_EQ(h->store().getInt("isRouletResult"), 2);
    EXPECT_EQ(h->store().getInt("RouletResultsAfter"), 0);
    EXPECT_TRUE(frame().ModalOpen());
    Settle("event/button_corruptok.png");  // the half, accepted
    // Half of the 1000 that the bribe saved.
    EXPECT_EQ(pGold, 500);
    EXPECT_EQ(h->store().getInt("isRouletResult"), 0);
    EXPECT_FALSE(frame().ModalOpen());
}

// A roulette cannot be escaped by leaving: with a spin and confiscations stored, every one
// comes back after the exit prompt's no or the safe box's OK, the spin over them, and the
// spin stays stored until it is played.
TEST_F(RouletteTest, EverythingStoredComesBackInOrderUntilPlayed) {
    Start(Crew({}));
    pGold = 1000;
    // Opened half first, then all; this order has to survive the safe box, the exit prompt and the
    // restart.
    police().LoadRouletResult(kConfiscateHalf);
    police().LoadRouletResult(kConfiscateAll);
    Armed();
    EXPECT_TRUE(h->store().getBool("isRoulet"));
    h->background();
    h->jumpClock(600);
    h->foreground();
    h->seconds(1.1);
    // The safe box's popup lies on top after the absence and has to be answered before the rest
    // can be played.
    ASSERT_TRUE(safe().PopupShowing());
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("etc/button_ok.png")).front()));
    EXPECT_EQ(Showing(kTable), 1);
    EXPECT_TRUE(h->store().getBool("isRoulet")) << "still to be played";
    EXPECT_EQ(frame().popups.Listed().size(), 2u);

    h->back();  // everything goes; the exit prompt's no brings it all back
    EXPECT_EQ(Showing(kTable), 0);
    // The first back press closed the popups; this second one opens the exit prompt.
    h->back();
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("event/button_no.png")).front()));
    EXPECT_EQ(Showing(kTable), 1);
    EXPECT_TRUE(h->store().getBool("isRoulet"));
    EXPECT_EQ(Showing(frame().Localized("event/halfmoney_text.png")), 1);
    EXPECT_EQ(Showing(frame().Localized("event/allmoney_text.png")), 1);

    // And after a restart, in the order they came.
    Stop();
    Start();
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("etc/button_ok.png")).front()));
    EXPECT_EQ(Showing(kTable), 1);
    const auto listed = frame().popups.Listed();
    ASSERT_EQ(listed.size(), 2u);
    // resultPopup has to point at the newest verdict, the last in the list.
    EXPECT_EQ(police().resultPopup.lock(), listed.back());
    h->seconds(1.1);
    StopAt(270, 20);  // 450: 90, half
    EXPECT_FALSE(h->store().getBool("isRoulet"));
    EXPECT_EQ(h->store().getInt("isRouletResult"), 2);
    // The digits read in order of arrival: 1 for the all that was waiting, then 2 for the half
    // just spun. The oldest half stays in isRouletResult.
    EXPECT_EQ(h->store().getInt("RouletResultsAfter"), 12);
    EXPECT_EQ(frame().popups.Listed().size(), 3u);
}

TEST_F(RouletteTest, TheBackKeyCannotEscapeItTheExitPromptsNoBringsItBack) {
    Start(Crew({}));
    Armed();
    h->back();
    // Closing removes the table and disarms it, but the stored flag stays, and that is what brings
    // it back.
    EXPECT_EQ(Showing(kTable), 0);
    EXPECT_FALSE(frame().rouletteArmed);
    EXPECT_TRUE(h->store().getBool("isRoulet"));
    h->back();  // the prompt
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("event/button_no.png")).front()));
    EXPECT_EQ(Showing(kTable), 1) << "the roulette again, from the start";
    // It starts over, so the arming second has to pass again.
    h->seconds(1.1);
    StopAt(0, 20);  // half
    h->back();
    EXPECT_EQ(Showing(frame().Localized("event/halfmoney_text.png")), 0);
    h->back();
    ASSERT_TRUE(h->tapNode(*h->spritesShowing(frame().Localized("event/button_no.png")).front()));
    EXPECT_EQ(Showing(frame().Localized("event/halfmoney_text.png")), 1);
    // The spin has been played, so only its verdict returns and not the table.
    EXPECT_EQ(Showing(kTable), 0);
}

TEST_F(RouletteTest, LeavingWhileItSpinsBringsItBackAfterTheSafeBoxsOk) {
    Start(Crew({}));
    Armed();
    h->background();
    h->jumpClock(600);
    h->foreground();
    h->seconds(1.1);
    const auto ok = h->spritesShowing(frame().Localized("etc/button_ok.png"));
    ASSERT_FALSE(ok.empty()) << "the safe box's popup";
    // The roulette is already back before the OK, so the OK must not add another.
    EXPECT_EQ(Showing(kTable), 1) << "the roulette under it";
    ASSERT_TRUE(h->tapNode(*ok.front()));
    EXPECT_EQ(Showing(kTable), 1) << "one roulette, still to be played";
    EXPECT_TRUE(frame().ModalOpen());
    StopAt(0, 21);
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_FALSE(h->store().getBool("isRoulet"));
}

TEST_F(RouletteTest, TimedRoulettesNeedTheGoldAndComeAnHourApart) {
    Start(Crew({}));
    pTotalGold = 49000;
    Draws({1});
    police().RouletTick(60);
    EXPECT_EQ(Showing(kTable), 0);
    // The scripted draw is still unused: the gold is looked at before chance is.
    EXPECT_EQ(h->context().random().scriptedLeft(), 1u) << "no draw below the gate";
    EXPECT_FALSE(Scheduled(timer::RouletTick));
    // The first timer hands over to the second even though no roulette came.
    EXPECT_TRUE(Scheduled(timer::RouletTick2));
    pTotalGold = 50000;
    Draws({2});
    police().RouletTick2(180);
    ASSERT_EQ(Showing(kTable), 1);
    // Takes the table away unplayed, so that the checks below count only a newly arrived one.
    police().roulette.Remove();
    // A draw of 1 would pass, so only the missing second of the hour keeps the roulette away; one
    // second later 3600 is enough.
    h->jumpClock(3599);
    Draws({1});
    police().RouletTick2(180);
    EXPECT_EQ(Showing(kTable), 0) << "within the hour";
    h->jumpClock(1);
    Draws({2});
    police().RouletTick2(180);
    EXPECT_EQ(Showing(kTable), 1);
}

TEST_F(RouletteTest, AStoredRouletteWithNoGameIsCleared) {
    // Writes the roulette's keys alone, with no saved game beside them. The 9 is no valid verdict
    // either, and both keys are reset at the start.
    Start([](eng::Store& s) {
        s.setBool("isRoulet", true);
        s.setInt("isRouletResult", 9);
    });
    EXPECT_FALSE(h->store().getBool("isRoulet"));
    EXPECT_EQ(h->store().getInt("isRouletResult"), 0);
}

}  // namespace
