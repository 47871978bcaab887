// The ETC list's sound row: the sound-effect and music switches (and the mute key that
// works both), stored as "BGM" and "Music".
#include "engine/app/Context.h"
#include "engine/audio/Audio.h"
#include "engine/node/Sprite.h"
#include "engine/store/Store.h"
#include "engine/ui/MenuItemImage.h"
#include "game/city/CityFeature.h"
#include "game/etc/EtcFeature.h"
#include "game/frame/SceneFrame.h"
#include "game/state/StoredKeys.h"

namespace {

const char* kClick = "sound/button1.wav";

}  // namespace

void EtcFeature::SetBGM(eng::Node*, int on) {
    eng::Audio& audio = frame_.ctx.audio();
    frame_.soundOn = on != 0;
    SaveKey(frame_.ctx.store(), key::BGM, frame_.soundOn);
    if (frame_.soundOn) {
        audio.resumeAllEffects();
    } else {
        audio.stopAllEffects();
    }
    ShowSwitches();
    // Turning effects on is heard; turning them off is silent.
    frame_.PlayEffect(kClick);
}

void EtcFeature::SetMusic(eng::Node*, int on) {
    eng::Audio& audio = frame_.ctx.audio();
    frame_.musicOn = on != 0;
    SaveKey(frame_.ctx.store(), key::Music, frame_.musicOn);
    if (frame_.musicOn) {
        // Day may have turned to night (or back) while the music was off, and the switch
        // then started no track: the hour's own track plays instead of the paused one.
        const char* track = city_.MusicNow();
        if (audio.currentMusic() != track) {
            audio.playMusic(track, true);
        } else {
            audio.resumeMusic();
        }
    } else {
        audio.pauseMusic();
    }
    ShowSwitches();
    frame_.PlayEffect(kClick);
}

void EtcFeature::MuteKey() {
    const int on = frame_.soundOn || frame_.musicOn ? 0 : 1;
    SetMusic(nullptr, on);
    SetBGM(nullptr, on);
}

void EtcFeature::ShowSwitches() {
    if (auto icon = soundIcon.lock()) {
        icon->setTexture(frame_.soundOn ? "ui/etc/sound.png" : "ui/etc/sound_off.png");
    }
    if (auto icon = musicIcon.lock()) {
        icon->setTexture(frame_.musicOn ? "ui/etc/music.png" : "ui/etc/music_off.png");
    }
    // Each switch has an "on" and an "off" twin in one place; the one that applies shows.
    auto pair = [](const eng::WeakRef<eng::MenuItemImage>& onSwitch,
                   const eng::WeakRef<eng::MenuItemImage>& offSwitch, bool on) {
        if (auto b = onSwitch.lock()) b->setVisible(on);
        if (auto b = offSwitch.lock()) b->setVisible(!on);
    };
    pair(buttons.soundOn, buttons.soundOff, frame_.soundOn);
    pair(buttons.musicOn, buttons.musicOff, frame_.musicOn);
}
