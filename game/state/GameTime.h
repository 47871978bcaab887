#pragma once
// The scene's clock object: reads the device clock and keeps the last reading as local
// calendar time (full year, months 1..12).
#include "engine/device/Clock.h"

class GameTime {
  public:
    // `clock` must outlive this object (the context's clock does).
    explicit GameTime(const eng::Clock& clock) : clock_(clock) {}

    // Reads the clock now, keeps the result and returns it.
    const eng::LocalTime& getnowTime() {
        now_ = clock_.localTime();
        return now_;
    }
    // The last reading (a default-constructed time before the first).
    const eng::LocalTime& lastTime() const { return now_; }

  private:
    const eng::Clock& clock_;
    eng::LocalTime now_;
};
