#pragma once
// Runs a parsed scenario on the headless backend through the test harness and writes the
// JSON report. A harness (and a save) is made at the first step that needs one, so the
// steps that set up the device (seed, lang, size) come first.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Bot.h"
#include "Invariants.h"
#include "Script.h"
#include "engine/testing/Harness.h"
#include "game/app/QrnApplication.h"

struct RunnerSettings {
    std::string savePath;       // the save used by every start of the scenario
    bool allowMissing = false;  // missing pictures and sounds do not fail the run
    // After every frame a line goes here: the money counters the game holds, the sum of
    // the stored levels and the stored retirements ("gold total allTotal levels retired").
    // -1: none.
    int frameLogFd = -1;
    // The bot step: its report also goes to this file (JSON) when set; its profile's day
    // and tap rate are replaced when these are set.
    std::string botReportPath;
    std::vector<BotSession> botSessions;
    double botTapsPerSecond = -1;
};

class ScenarioRunner {
  public:
    explicit ScenarioRunner(RunnerSettings settings);
    ~ScenarioRunner();

    // Runs every step, writes the report to `out`, returns true when every expectation
    // held, every step could run and (unless allowed) no asset was missing.
    bool Run(const std::vector<Step>& steps, std::ostream& out);

  private:
    struct Outcome {
        std::string error;    // the step could not run, or an expectation failed
        std::string payload;  // JSON fields added to the step's entry (",\"store\":{...}")
    };
    Outcome RunStep(const Step& step);
    Outcome Expect(const Step& step);
    eng::Harness& harness();
    bool started() const { return app_ != nullptr; }
    std::string StoreValue(const std::string& key) const;
    std::string RunningSceneName() const;
    // Closes the game and starts it again on the same save: "" or what went wrong.
    std::string Restart();
    void LogFrame() const;

    RunnerSettings settings_;
    eng::HarnessOptions options_;
    std::unique_ptr<eng::Harness> harness_;
    std::unique_ptr<QrnApplication> app_;
    InvariantCheck checks_;
    bool recorded_ = false;  // a recording: input waits for the frame steps  // the "check" step's,
                             // remembering the levels it saw
};
