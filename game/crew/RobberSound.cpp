// A robber's sounds: effects only while the scene's effects switch is on, never looped,
// at pitch 1, pan 0 and gain 1.
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "game/crew/Robber.h"

bool Robber::SoundOn() const {
    return ctx_ && street_.soundOn && *street_.soundOn;
}

void Robber::Play(const char* sound) {
    if (sound && SoundOn()) ctx_->audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
}

void Robber::SoundRob(int) {
    Play(robberySound());
}
