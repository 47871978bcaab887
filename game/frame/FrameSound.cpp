// The sound switches, the sounds preloaded at start, and the effects the features play.
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/store/Store.h"
#include "game/frame/SceneFrame.h"
#include "game/state/StoredKeys.h"

namespace {

// Sound effects preloaded at start, in this order.
constexpr const char* kEffects[] = {
    "sound/button1.wav",       "sound/upgrade.wav",    "sound/hire.wav",     "sound/fire.wav",
    "sound/starscore_get.wav", "sound/gold_s.wav",     "sound/gold_h.wav",   "sound/ninja.wav",
    "sound/chainsaw.wav",      "sound/rolling1.wav",   "sound/rolling2.wav", "sound/success.wav",
    "sound/failed.mp3",        "sound/cop.wav",        "sound/cop_hit.wav",  "sound/arrest.wav",
    "sound/slim_man.wav",      "sound/middle_man.wav", "sound/mask.wav",     "sound/fat_man.wav",
    "sound/demon.wav",         "sound/zombie.wav",     "sound/alien.wav",    "sound/Ring.wav",
    "sound/007.wav",           "sound/rubi.wav",       "sound/coindrop.wav",
};

}  // namespace

// The switches' keys are easily mixed up: BGM holds the switch for effects (soundOn), Music the
// one for music (musicOn). Swapping them would exchange the player's saved choices.
void SceneFrame::LoadSound(const char* music) {
    eng::Store& store = ctx.store();
    if (LoadKey(store, key::CheckSound)) {
        soundOn = LoadKey(store, key::BGM);
        musicOn = LoadKey(store, key::Music);
    } else {
        // No choice saved yet: both switches start on and are stored, so the next start takes the
        // branch above.
        SaveKey(store, key::CheckSound, true);
        SaveKey(store, key::BGM, true);
        SaveKey(store, key::Music, true);
        soundOn = musicOn = true;
    }

    eng::Audio& audio = ctx.audio();
    audio.preloadMusic("sound/bgm1.mp3");
    audio.preloadMusic("sound/bgm2.mp3");
    for (const char* effect : kEffects) audio.preloadEffect(effect);

    audio.playMusic(music, true);
    // The track is started even when music is off and paused at once, so there is a current track
    // to resume later.
    if (!musicOn) audio.pauseMusic();
    audio.setEffectsVolume(1.0f);
}

void SceneFrame::PlayEffect(const char* path) {
    // The switch is tested at each call, so a change counts from the next effect on; an effect
    // already playing is not stopped here.
    if (soundOn) ctx.audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}
