// The tutorial steps: when each comes, what it shows, the gesture that ends it, and what a
// restart brings back; the how-to-play popup of the ETC panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Context.h"
#include "engine/device/Random.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"
#include "game/guidance/TutorialRules.h"
#include "tests/game/GameFixture.h"

namespace {

// Checks the tutorial at two levels: a table of facts goes through tutorial::Due alone, and scene
// tests start the game from a prepared save and step it with SaveGoldTick. Save writes gold,
// earnings, robber levels and finished steps so that the step under test is the one that is due.
// Restart runs the same save again without clearing flags the earlier run stored, so a finished
// step has to stay finished. Scripted random values must be queued before the call or tap that
// draws them, and a robber's x must be set before the tick that looks at it.
struct Row {
    int step;
    TutorialFacts facts;
    bool due;
    const char* why;
};

// Both robbers are hired and stand at 500, the middle of the allowed 300 to 700, so facts taken
// straight from here are decided by gold or total alone. Fields not set here keep the defaults of
// TutorialFacts.
TutorialFacts With(float gold, float total) {
    TutorialFacts f;
    f.gold = gold;
    f.totalGold = total;
    f.pc1Price = 34;
    f.robber1Price = 50;
    f.robber1Hired = f.robber2Hired = true;
    f.robber1X = f.robber2X = 500;
    return f;
}

TEST(TutorialRules, EachStepsTriggerAndItsGuards) {
    // Each variant has a million earned, far above the 300, 1000 and 5000 the steps ask for, so a
    // refusal can come only from the one guard changed below.
    TutorialFacts left = With(0, 1e6f), right = With(0, 1e6f), unhired = With(0, 1e6f);
    // 299.9 and 700.1 lie just outside the range, while `edges` puts robber 1 on 300 and robber 2
    // on 700: both ends count as inside.
    left.robber1X = left.robber2X = 299.9f;
    right.robber1X = right.robber2X = 700.1f;
    unhired.robber1Hired = unhired.robber2Hired = false;
    TutorialFacts jailed = With(0, 1e6f), buffed = With(0, 1e6f);
    jailed.robber1Free = jailed.robber2Free = false;
    buffed.robber1Buffed = true;
    TutorialFacts edges = With(0, 1e6f);
    edges.robber1X = 300;
    edges.robber2X = 700;
    // Steps 2 and 3 depend on the gold, the steps from 4 on depend on the total. Several refusals
    // set the other amount very high, so a rule that read the wrong one would come out due. For
    // example, 33.9 gold is 0.1 short of PC 1's 34, and a million earned must not help.
    const std::vector<Row> rows = {
        {2, With(34, 0), true, "gold reaches PC 1's upgrade"},
        {2, With(33.9f, 1e6f), false, "spendable gold counts, not the total"},
        {3, With(50, 0), true, "gold reaches robber 1's price"},
        {3, With(49, 1e6f), false, ""},
        {4, With(0, 300), true, "300 earned, robber 1 hired and on the street"},
        {4, With(1e6f, 299), false, "the total counts, not the gold"},
        {4, left, false, "robber 1 left of 300"},
        {4, right, false, "robber 1 right of 700"},
        {4, unhired, false, "robber 1 not hired"},
        {4, edges, true, "300 is inside"},
        {4, jailed, false, "robber 1 in prison: no tap reaches him"},
        {4, buffed, false, "robber 1 already running with a buff"},
        {5, With(0, 1000), true, ""},
        {5, With(0, 999), false, ""},
        {5, left, false, "robber 2 left of 300"},
        {5, right, false, "robber 2 right of 700"},
        {5, unhired, false, "robber 2 not hired"},
        {5, edges, true, "700 is inside"},
        {5, jailed, false, "robber 2 in prison"},
        {6, With(0, 5000), true, "5000 earned, wherever the crew is"},
        {6, unhired, true, ""},
        {6, With(1e6f, 4999), false, ""},
        {1, With(1e6f, 1e6f), false, "no such step"},
        {7, With(1e6f, 1e6f), false, "no such step"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tutorial::Due(r.step, r.facts), r.due) << "step " << r.step << ": " << r.why;
    }
}

class TutorialTest : public GameTest {
  protected:
    // A save with `gold` to spend, `total` earned and the robbers of `levels` hired.
    static std::function<void(eng::Store&)> Save(float gold, float total, std::vector<int> levels,
                                                 std::vector<int> done = {}) {
        // Captures by value, because tests keep the returned function and run it again in Restart,
        // when the arguments are long gone. Flags of `done` are only set to true; a step not in
        // the list is left as the store has it.
        return [=](eng::Store& s) {
            s.setBool("Gold_Check", true);
            s.setFloat("Gold", gold);
            s.setBool("TGold_Check", true);
            s.setFloat("TotalGold", total);
            // With no levels, nothing is written for the robbers. Otherwise one more row is
            // unlocked than there are levels: {1, 1} gives 3.
            if (!levels.empty()) {
                Levels("Rob", levels, static_cast<int>(levels.size()) + 1)(s);
            }
            for (int n : done) s.setBool("isTutorial" + std::to_string(n), true);
        };
    }
    // Calls the once-a-second work directly instead of waiting for the clock, so a test chooses
    // when the tutorial looks at its facts.
    void Tick() { scene->SaveGoldTick(1); }
    // A second start settles the time away first: its popup's OK.
    void Restart(const std::function<void(eng::Store&)>& save) {
        Start(save);
        if (safe().PopupShowing()) safe().ApplySafe(nullptr);
    }
    // Tests number the robbers from 1, crew() counts them from 0.
    Robber& R(int number) const { return crew().robber(number - 1); }
    // Taps the middle of a figure on the city layer as the player sees it.
    void TapFigure(const eng::Node& figure) {
        // The box is in the city layer's coordinates. Adding the layer's and the scroll view's
        // positions turns its middle into a point on the screen. It is worked out at the call, so
        // a test must move the figure first.
        const eng::Rect box = figure.boundingBox();
        h->tap(eng::Vec2{box.midX(), box.midY()} + frame().cityLayer->position() +
               frame().cityScrollView->position());
    }
    // The blinking arrow on `figure`, if one is there.
    static eng::Sprite* Arrow(const eng::Node& figure) {
        // Looks at direct children only and knows the arrow by its picture. The pointer does not
        // own the sprite and must not be used once the figure has dropped it.
        for (const auto& child : figure.children()) {
            auto* s = dynamic_cast<eng::Sprite*>(child.get());
            if (s && s->texturePath() == "ui/tutorial/ttap_arrow.png") return s;
        }
        return nullptr;
    }
};

// Steps 4 and 5 alike: a robber gets a buff offer or a debuff with an arrow and a text,
// only while it walks between 300 and 700; shown once a run, again after a restart until
// the robber is tapped.
struct RobberStep {
    int step;
    int robber;
    // The least total that makes the step due: 300 for step 4, 1000 for step 5.
    float total;
    float arrowRise;  // the arrow's height is this less the figure's
    const char* text;
};

class RobberStepTest : public TutorialTest, public ::testing::WithParamInterface<RobberStep> {};

TEST_P(RobberStepTest, ShowsOnTheStreetOnceARunAndEndsWithTheTap) {
    const RobberStep& p = GetParam();
    const std::string key = "isTutorial" + std::to_string(p.step);
    const std::string text = "ui/tutorial/" + std::string(p.text);
    // Looks the robber up at each call, so it works after Restart as well as before it.
    auto offered = [&] { return p.step == 4 ? R(p.robber).buffOffered : R(p.robber).debuffed; };
    // Gold 0 and the flags keep steps 2 and 3 away. With 300 earned, step 5 is short of its 1000;
    // with 1000, step 6 is short of its 5000. When step 5 is tested, step 4 must be stored as
    // done, because 1000 would make it due as well.
    const auto save = Save(0, p.total, {1, 1}, {2, 3, p.step == 5 ? 4 : 6});

    Start(save);
    // The panel has to be open here, or the later check that the step closes it would prove
    // nothing.
    tabs().ViewUI_hack(nullptr);
    // One unit outside either end of the range. These come first because the step shows once a
    // run, and a start inside the range would use that up.
    for (float x : {299.0f, 701.0f}) {
        R(p.robber).figure->setPositionX(x);
        Tick();
        EXPECT_FALSE(offered()) << "not at x " << x;
    }
    R(p.robber).figure->setPositionX(300);
    Tick();
    ASSERT_TRUE(offered());
    EXPECT_FALSE(frame().panelOpen) << "the panel closes for the step";
    eng::Sprite* arrow = Arrow(*R(p.robber).figure);
    ASSERT_NE(arrow, nullptr) << "the arrow follows the robber";
    EXPECT_EQ(arrow->position().y, p.arrowRise - R(p.robber).figure->contentSize().height);
    EXPECT_EQ(Showing(text), 1);
    EXPECT_TRUE(frame().tutorialPending[p.step]) << "random ones stay away until it is done";

    // Shown once in a run, whatever comes later.
    R(p.robber).figure->removeChild(arrow);
    // The first arrow was taken off by hand, so a tick that raised the step a second time would
    // hang a new one and be noticed.
    Tick();
    EXPECT_EQ(Arrow(*R(p.robber).figure), nullptr);

    // Not done: a restart shows it again.
    Restart(save);
    R(p.robber).figure->setPositionX(650);
    Tick();
    ASSERT_TRUE(offered());
    ASSERT_NE(Arrow(*R(p.robber).figure), nullptr);
    // Queued before the tap, because the tap makes the draw.
    h->context().random().script({50});  // the buff, not a gem
    TapFigure(*R(p.robber).figure);
    EXPECT_TRUE(h->store().getBool(key));
    EXPECT_EQ(Arrow(*R(p.robber).figure), nullptr);
    EXPECT_EQ(Showing(text), 0);
    EXPECT_FALSE(frame().tutorialPending[p.step]);

    // Done: never again.
    Restart(save);
    // The place is inside the range and the total still suffices. `save` does not list this step
    // as done, so the flag stored by the tap is all that holds it back.
    R(p.robber).figure->setPositionX(500);
    Tick();
    EXPECT_FALSE(offered());
    EXPECT_EQ(Arrow(*R(p.robber).figure), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, RobberStepTest,
                         ::testing::Values(RobberStep{4, 1, 300, 86, "ttext1.png"},
                                           RobberStep{5, 2, 1000, 124, "ttext2.png"}));

// Steps 4 and 5 point at one robber's mark. When the mark goes another way than by the
// player's tap (the agent's crew-wide buff takes robber 1's offer) the step comes again
// once the robber can be offered it; when the robber is jailed the step stands aside for
// the run, and the random offers and debuffs it held back come again (a tap on one of
// them still teaches the gesture).
struct LostMark {
    const char* what;
    int step;
    bool crewBuff;  // the agent's crew-wide buff, else an arrest
};

class LostMarkTest : public TutorialTest, public ::testing::WithParamInterface<LostMark> {
  protected:
    void Draws(std::vector<int> values) { h->context().random().script(std::move(values)); }
    bool Marked(int number, int step) const {
        return step == 4 ? R(number).buffOffered : R(number).debuffOffered;
    }
    // The random draw of the step's kind, made to land on robber `number`.
    void RandomDraw(int step, int number) {
        // The second value is the robber's index from 0, so robber 2 is queued as {1, 1}. Both
        // values must be in place before the tick below draws.
        Draws({1, number - 1});
        if (step == 4) {
            crew().BuffTick(20);
        } else {
            crew().DebuffTick(20);
        }
    }
};

TEST_P(LostMarkTest, AStepWhoseMarkIsGoneComesAgainOrStandsAside) {
    const LostMark& c = GetParam();
    const int robber = c.step == 4 ? 1 : 2;
    // Turns 1 into 2 and 2 into 1.
    const int other = 3 - robber;
    const std::string key = "isTutorial" + std::to_string(c.step);
    const std::string text = c.step == 4 ? "ui/tutorial/ttext1.png" : "ui/tutorial/ttext2.png";
    Start([&](eng::Store& s) {
        // The other steps from 2 to 6 are stored as done, so only the step under test can show.
        // 1000 earned is enough for either one, as they ask for 300 and 1000.
        Save(0, 1000, {1, 1}, {2, 3, c.step == 4 ? 5 : 4, 6})(s);
        s.setBool("FirstRoulet", true);
        s.setInt("DestFiredIndex", 16);
    });
    R(robber).figure->setPositionX(500);
    Tick();
    ASSERT_TRUE(Marked(robber, c.step)) << c.what;
    ASSERT_NE(Arrow(*R(robber).figure), nullptr);

    if (c.crewBuff) {
        Draws({160, 400});
        // The mission is started, set and applied by direct calls, so robber 1 gets his buff
        // without a tap on him.
        scene->missions.StartQuest();
        scene->missions.setQuest();
        scene->missions.ApplyQuest(7);
        ASSERT_FALSE(R(robber).buffOffered) << "the crew-wide buff took the offer";
        // Gives the step a tick to look at its mark again before the arrow and the text are
        // checked.
        Tick();
        EXPECT_EQ(Arrow(*R(robber).figure), nullptr) << "no arrow on a mark that is gone";
        EXPECT_EQ(Showing(text), 0);
        h->seconds(31);  // the buff and the mission are over
        ASSERT_FALSE(frame().missionRunning);
        // Half a minute has gone by, so the robber is put back between 300 and 700; outside that
        // range the step would not come, whatever else holds.
        R(robber).figure->setPositionX(450);
        Tick();
        ASSERT_TRUE(Marked(robber, c.step)) << "offered again";
        ASSERT_NE(Arrow(*R(robber).figure), nullptr);
        EXPECT_EQ(Showing(text), 1);
        Draws({50});  // the buff, not a gem
        TapFigure(*R(robber).figure);
        EXPECT_TRUE(h->store().getBool(key)) << "done at last";
    } else {
        crew().Prison(robber - 1);
        Tick();
        EXPECT_EQ(Arrow(*R(robber).figure), nullptr);
        EXPECT_EQ(Showing(text), 0);
        // This flag is what keeps the random offers and debuffs back, so it has to be down before
        // RandomDraw can mark the other robber.
        EXPECT_FALSE(frame().tutorialPending[c.step]) << "it stands aside for the run";
        EXPECT_FALSE(h->store().getBool(key)) << "but is not done: it comes after a restart";
        RandomDraw(c.step, other);
        ASSERT_TRUE(Marked(other, c.step)) << "the random ones come again";
        // TapFigure aims at where the figure stands when it is called, so the place is set first.
        R(other).figure->setPositionX(400);
        Draws({50});
        TapFigure(*R(other).figure);
        EXPECT_TRUE(h->store().getBool(key)) << "a random one teaches the gesture as well";
    }
    EXPECT_FALSE(frame().tutorialPending[c.step]);
    // Both branches end here with the key stored, and further ticks must not bring the text back.
    for (int i = 0; i < 2; ++i) {
        Tick();
        EXPECT_EQ(Showing(text), 0) << "never again";
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, LostMarkTest,
                         ::testing::Values(LostMark{"step 4, the crew-wide buff", 4, true},
                                           LostMark{"step 4, robber 1 arrested", 4, false},
                                           LostMark{"step 5, robber 2 arrested", 5, false}));

TEST_F(TutorialTest, TheOfficerNeverArrestsAndHittingHimStartsTheMissionsAndTheUpgrade) {
    // 5000 is exactly what step 6 asks for, and the steps before it are stored as done.
    Start(Save(0, 5000, {1}, {2, 3, 4, 5}));
    Tick();
    ASSERT_NE(police().cop, nullptr);
    // This reference is good only while the officer is there. Its address tells him from a
    // replacement below, and the tap is its last use.
    eng::Sprite& figure = *police().cop->figure;
    const eng::Sprite* arrow = Arrow(figure);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->position().y, figure.contentSize().height);
    EXPECT_EQ(Showing("ui/tutorial/ttext3.png"), 1);
    EXPECT_FALSE(scene->isScheduled(timer::PrisonRob.name)) << "he never arrests";
    // No random officer takes his place while the step waits.
    h->context().random().script({1});
    police().CopTick(120);
    EXPECT_EQ(police().cop->figure.get(), &figure);
    // Checked before the tap as well, so that the values after it show a real change.
    EXPECT_FALSE(h->store().getBool("isQuest"));
    EXPECT_EQ(scene->missions.mission.kind(), 0) << "no missions before the tutorial ends";

    TapFigure(figure);
    EXPECT_TRUE(h->store().getBool("isTutorial6"));
    EXPECT_TRUE(h->store().getBool("isQuest"));
    EXPECT_NE(scene->missions.mission.kind(), 0) << "the first mission is rolled at once";
    EXPECT_TRUE(city().upgradeUnlocked);
    EXPECT_TRUE(city().UpgradeMarkShowing());
    EXPECT_EQ(Showing("ui/tutorial/ttext3.png"), 0);
    EXPECT_FALSE(frame().tutorialPending[6]);
}

// The ticker puts the next PC's affordable mark where step 2's stood: the step still
// ends with the upgrade, and so stays done after a restart.
TEST_F(TutorialTest, StepTwoEndsWithTheUpgradeThoughTheAffordableMarkTookItsPlace) {
    // The gold covers PC 1 and PC 2 at once, which brings in the affordable mark. Step 3 is stored
    // as done because 2000 would make it due too, and a total of 0 keeps the steps from 4 on away.
    const auto save = Save(2000, 0, {}, {3});  // PC 1's upgrade 34, PC 2 100
    Start(save);
    Tick();
    ASSERT_TRUE(hacking().tutorial2.waiting);
    // The mark is held by a weak reference that is empty by now while `waiting` is still true:
    // losing the mark must not count as ending the step.
    EXPECT_EQ(hacking().tutorial2.mark.lock(), nullptr) << "the affordable mark took its place";
    tabs().ViewUI_hack(nullptr);
    ASSERT_NE(hacking().tutorial2.finger.lock(), nullptr) << "the finger still shows the way";
    // Row 0 is PC 1. The purchase itself ends the step, with no tap on a mark.
    hacking().BuyHack(nullptr, 0, true);
    EXPECT_TRUE(h->store().getBool("isTutorial2"));
    EXPECT_EQ(hacking().tutorial2.finger.lock(), nullptr);

    // The save puts the 2000 gold back and lists step 3 only, so step 2 would be due again but for
    // the flag the first run stored.
    Restart(save);
    Tick();
    EXPECT_FALSE(hacking().tutorial2.waiting);
}

TEST_F(TutorialTest, TheSwipeDemonstrationLoopsUntilTheCitySlides) {
    // 11 is just past the 10 gold that the slide hint waits for, and below the prices that start
    // steps 2 and 3.
    Start(Save(11, 11, {}, {2, 3}));
    Tick();
    // Holding the locked reference keeps this sprite readable after the scene drops it, which the
    // check of its parent below needs.
    auto finger = guidance().slideFinger.lock();
    ASSERT_NE(finger, nullptr);
    const float start = finger->position().x;
    EXPECT_EQ(start, 654);
    EXPECT_EQ(finger->position().y, frame().visibleHeight + 610 - 944);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap1.png");
    // One round by the clock: pressed by 0.25 s, dragged from 654 to about 94 by 0.9 s, lifted by
    // 1.15 s, and a new finger back at 654 by 1.35 s.
    h->seconds(0.25);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap2.png") << "pressing";
    h->seconds(0.65);
    EXPECT_NEAR(finger->position().x, start - 560, 1) << "dragged left";
    h->seconds(0.25);
    EXPECT_EQ(finger->texturePath(), "ui/tutorial/tstap1.png") << "lifted";
    h->seconds(0.2);
    auto again = guidance().slideFinger.lock();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(finger->parent(), nullptr) << "one finger at a time";
    EXPECT_EQ(again->position().x, start) << "back at the right";

    frame().cityScrollView->setContentOffset({-400, 0});
    h->frames(1);
    // The finger switches between two pictures, so both are counted.
    EXPECT_EQ(Showing("ui/tutorial/tstap1.png") + Showing("ui/tutorial/tstap2.png"), 0);
    // Longer than the 1.35 s after which a new finger stood there above, so a loop still running
    // would show itself.
    h->seconds(2);
    EXPECT_EQ(guidance().slideFinger.lock(), nullptr) << "the loop ended";
}

class ReplayTest : public TutorialTest {
  protected:
    // Goes the player's way: opens the ETC panel, jumps to row 7 without animation and taps its
    // button. The frames in between let each change take effect before the next step. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    void OpenReplay() {
        tabs().ViewUI_safe(nullptr);
        h->frames(1);
        eng::ScrollView& view = *frame().panelScrollView;
        view.setContentOffset({0, -EtcFeature::RowOrigin(7).y + 20}, false);
        h->frames(1);
        auto button = etc().buttons.tutorial.lock();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(h->tapNode(*button));
    }
    // Needs the popup to be up, as the weak reference is used without a check.
    std::string Page() const { return guidance().replayPicture.lock()->texturePath(); }
    // Both page arrows use one picture and differ only in mirroring: mirrored leads to the next
    // page, unmirrored to the previous one. The sprite is a child of its button, so the parent is
    // tapped.
    void Press(const std::string& arrow, bool mirrored) {
        for (eng::Node* n : h->spritesShowing(arrow)) {
            auto* s = dynamic_cast<eng::Sprite*>(n);
            if (s && s->isFlippedX() == mirrored) {
                ASSERT_TRUE(h->tapNode(*n->parent()));
                return;
            }
        }
        FAIL() << "no arrow";
    }
};

TEST_F(ReplayTest, PagesWrapBothWaysAndTheLastOneSeenComesBack) {
    // Set before Start. Korean takes the pages and the OK button from ui_kor, while the arrows and
    // the table stay under ui.
    options.language = "ko";
    Start(Save(0, 0, {}, {2, 3}));
    OpenReplay();
    EXPECT_FALSE(frame().panelOpen);
    EXPECT_TRUE(frame().ModalOpen());
    EXPECT_EQ(Page(), "ui_kor/tutorial/tuto1.png");
    EXPECT_EQ(Showing("ui_kor/tutorial/n_tuto.png"), 1);
    // Counted after the popup has opened, so earlier clicks do not matter: five presses forward
    // and one back add 6.
    const int clicks = Count("sound/button1.wav");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Press("ui/tutorial/ttable_arrow.png", true);
        seen.push_back(Page());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"ui_kor/tutorial/tuto2.png", "ui_kor/tutorial/tuto3.png",
                                        "ui_kor/tutorial/tuto4.png", "ui_kor/tutorial/tuto5.png",
                                        "ui_kor/tutorial/tuto1.png"}));
    Press("ui/tutorial/ttable_arrow.png", false);
    EXPECT_EQ(Page(), "ui_kor/tutorial/tuto5.png") << "previous from 1 is 5";
    EXPECT_EQ(Count("sound/button1.wav"), clicks + 6);

    eng::Node* ok = nullptr;
    // More than one button may carry this picture, so only one that is visible together with its
    // parents is taken. The tap goes to the parent, which is the button.
    for (eng::Node* n : h->spritesShowing("ui_kor/etc/button_ok.png")) {
        if (n->isVisibleInTree()) ok = n->parent();
    }
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(h->tapNode(*ok));
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(Showing("ui/tutorial/tuto_table.png"), 0);

    OpenReplay();
    EXPECT_EQ(Page(), "ui_kor/tutorial/tuto5.png") << "the page last seen";
    // The back key must close the popup and go no further, so the exit prompt stays away.
    h->back();
    EXPECT_FALSE(frame().ModalOpen());
    EXPECT_EQ(Showing("ui/tutorial/tuto_table.png"), 0);
    EXPECT_FALSE(scene->exitPrompt.showing());
    EXPECT_TRUE(MissingPictures().empty());
}

}  // namespace
