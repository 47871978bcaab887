// A running scene on the headless backend, with a few plain pictures to build buttons from and
// a full-screen catcher at the back that counts the touches reaching it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../support/TempDir.h"
#include "engine/director/Application.h"
#include "engine/node/Node.h"
#include "engine/testing/Harness.h"

namespace eng::test {

class UiTest : public testing::Test {
  protected:
    // Pictures: "button.bmp", "button_on.bmp", "button_off.bmp" (100 x 50), "wide.bmp" (160 x 60),
    // "block.bmp" (40 x 40).
    UiTest();
    ~UiTest() override;

    // Starts a scene built by `build`; the catcher sits behind everything it adds.
    void start(const std::function<void(Context&, Node& scene)>& build);
    Harness& h() { return *harness_; }
    Context& ctx() { return harness_->context(); }
    int touchesBehind() const { return behindBegan_; }

  private:
    struct App : Application {
        std::function<bool(Context&)> launch;
        bool onLaunched(Context& ctx) override { return launch(ctx); }
    };
    TempDir dir_{"qrn-ui"};
    std::unique_ptr<Harness> harness_;
    App app_;
    int behindBegan_ = 0;
};

}  // namespace eng::test
