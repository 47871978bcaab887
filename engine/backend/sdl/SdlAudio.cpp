/*
 * Plays effects and music through SDL_mixer, or keeps the bookkeeping alone when there is no
 * sound. The constructor decides which by setting open_, and the playing calls branch on it. A
 * path passes through file() to the asset root, then cached() loads it once into the map for
 * effects or for music. Mixer channel i and channels_[i] belong together: playEffect() fills the
 * entry, and the id it returns is what stopEffect() looks for later.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng::sdl {

namespace {

float unitClamp(float v) {
    return v >= 0 ? std::min(v, 1.0f) : 0.0f;
}  // NaN reads as 0

// Scales 0..1 to the mixer's 0..128: 0.25 becomes 32, and anything above 1 stays at 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(unitClamp(v) * MIX_MAX_VOLUME));
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

SdlAudio::SdlAudio(SdlAudioOptions options) : options_(std::move(options)) {
    options_.channels = std::clamp(options_.channels, 1, 256);
    if (options_.mute) {
        log("sound is off (--mute)");
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound device (%s): playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs nothing; a missing decoder shows at load
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no sound device (%s): playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Set only once the device is open, so the early returns above leave the object in its silent
    // mode and the destructor with nothing to release.
    open_ = true;
    Mix_AllocateChannels(options_.channels);
    channels_.resize(static_cast<size_t>(options_.channels));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback stops before the chunks and tracks are freed, and these are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [path, m] : musics_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::file(const std::string& path) {
    if (!isSafeRelativePath(path)) {
        noteMissing(path, "not a plain relative asset path");
        return "";
    }
    const std::string& root = options_.assetRoot;
    if (root.empty()) return path;
    return root.back() == '/' ? root + path : root + "/" + path;
}

void SdlAudio::noteMissing(const std::string& path, const char* why) {
    // Each path is logged and listed once, however often it is asked for, which also keeps the
    // list in the order of first failure.
    if (std::find(missing_.begin(), missing_.end(), path) != missing_.end()) return;
    missing_.push_back(path);
    log("missing sound %s (%s)", path.c_str(), why);
}

template <class T, class Load>
T* SdlAudio::cached(std::map<std::string, T*>& cache, const std::string& path, Load load) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::string f = file(path);
    // An empty name means that file() has refused the path and already noted it.
    if (f.empty()) return nullptr;
    T* loaded = load(f.c_str());
    // A failed load is not stored, so the next request tries the file again; noteMissing() keeps
    // the log from repeating.
    if (!loaded) {
        noteMissing(path, Mix_GetError());
        return nullptr;
    }
    cache.emplace(path, loaded);
    return loaded;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    return cached(chunks_, path, [](const char* f) { return Mix_LoadWAV(f); });
}

Mix_Music* SdlAudio::musicFor(const std::string& path) {
    return cached(musics_, path, [](const char* f) { return Mix_LoadMUS(f); });
}

// ---- effects ----

void SdlAudio::preloadEffect(const std::string& path) {
    if (open_) {
        chunk(path);
    } else if (const std::string f = file(path); !f.empty() && !isFile(f)) {
        noteMissing(path, "no such file");
    }
}

void SdlAudio::applyChannelVolume(int channel) {
    // The effect's own gain and the common volume multiply: 0.5 and 0.5 give 0.25, a mixer volume
    // of 32.
    Mix_Volume(channel, mixVolume(channels_[static_cast<size_t>(channel)].gain * effectsVolume_));
}

int SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (pitch != 1 && !pitchNoted_) {
        pitchNoted_ = true;
        log("sound pitch %g asked for %s: sounds play at their recorded pitch",
            static_cast<double>(pitch), path.c_str());
    }
    if (!open_) {
        const std::string f = file(path);
        if (f.empty()) return 0;
        if (!isFile(f)) {
            noteMissing(path, "no such file");
            return 0;
        }
        const int id = nextId_++;
        // Only loops are remembered, because without a device nothing tells when a sound played
        // once would have ended.
        if (loop) silentLoops_.push_back(id);
        return id;
    }

    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Volume and pan are set on a free channel before it starts, so no sound is heard at
    // the old channel's settings.
    int ch = -1;
    // Takes the lowest channel that is not playing. A paused channel still counts as playing, so
    // it is not reused.
    for (int i = 0; i < options_.channels && ch < 0; ++i)
        if (!Mix_Playing(i)) ch = i;
    if (ch < 0) {
        verbose("sound %s skipped: all %d channels busy", path.c_str(), options_.channels);
        return 0;
    }
    const int id = nextId_++;
    // The gain is kept so that setEffectsVolume() can work out the channel's volume again while
    // the sound plays.
    channels_[static_cast<size_t>(ch)] = {id, unitClamp(gain), loop};
    applyChannelVolume(ch);
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: a pan of 0.5 gives left 128 and right 255, and -1 gives
    // left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(ch, left, right);  // 255/255 removes the panning effect
    // The count is of extra repeats, so 0 plays the effect once and -1 repeats it without end.
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        log("sound %s could not be played: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    if (effectsPaused_) Mix_Pause(ch);  // paused effects stay silent until resumed
    return id;
}

void SdlAudio::stopEffect(int id) {
    if (id <= 0) return;
    silentLoops_.erase(std::remove(silentLoops_.begin(), silentLoops_.end(), id),
                       silentLoops_.end());
    if (!open_) return;
    // An id stays in channels_ after its sound has ended, so the channel must also be playing
    // before it is halted.
    for (int i = 0; i < options_.channels; ++i)
        if (channels_[static_cast<size_t>(i)].id == id && Mix_Playing(i)) Mix_HaltChannel(i);
}

void SdlAudio::stopAllEffects() {
    silentLoops_.clear();
    // effectsPaused_ is left alone: effects started after this are still paused until
    // resumeAllEffects().
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    effectsPaused_ = true;
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    effectsPaused_ = false;
    if (open_) Mix_Resume(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = unitClamp(volume);
    if (!open_) return;
    for (int i = 0; i < options_.channels; ++i) applyChannelVolume(i);
}

std::vector<int> SdlAudio::playingEffects() const {
    if (!open_) return silentLoops_;
    std::vector<int> ids;
    for (int i = 0; i < options_.channels; ++i)
        if (Mix_Playing(i)) ids.push_back(channels_[static_cast<size_t>(i)].id);
    return ids;
}

// ---- music ----

void SdlAudio::preloadMusic(const std::string& path) {
    if (open_) {
        musicFor(path);
    } else if (const std::string f = file(path); !f.empty() && !isFile(f)) {
        noteMissing(path, "no such file");
    }
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    music_ = path;
    musicPaused_ = false;
    if (!open_) {
        const std::string f = file(path);
        // Without a device, a track counts as started when its file exists.
        musicStarted_ = !f.empty() && isFile(f);
        if (!musicStarted_ && !f.empty()) noteMissing(path, "no such file");
        return;
    }
    Mix_Music* m = musicFor(path);
    // For music the number is of plays, not of extra repeats as for effects, so 1 plays the track
    // once.
    musicStarted_ = m && Mix_PlayMusic(m, loop ? -1 : 1) == 0;
    if (m && !musicStarted_) log("music %s could not be played: %s", path.c_str(), Mix_GetError());
    if (!musicStarted_) Mix_HaltMusic();  // the old track must not go on as if it were this one
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

void SdlAudio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
    musicStarted_ = false;
    if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    // With no track chosen there is nothing to pause, and the flag stays clear for the next one.
    if (music_.empty()) return;
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (music_.empty()) return;
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    if (!musicStarted_ || musicPaused_) return false;
    // A track played once ends by itself; a silent one is taken to go on.
    return !open_ || Mix_PlayingMusic() != 0;
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = unitClamp(volume);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void SdlAudio::unloadAll() {
    if (!open_) return;
    // Sounds still playing stay: freeing a chunk would cut it off.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        // A chunk may sound on several channels at once, so the channels are searched until one is
        // found that plays it.
        for (int i = 0; i < options_.channels && !inUse; ++i)
            inUse = Mix_Playing(i) && Mix_GetChunk(i) == it->second;
        if (inUse) {
            ++it;
        } else {
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        }
    }
    for (auto it = musics_.begin(); it != musics_.end();) {
        // The current track is kept by name, even when it is paused or has ended. erase() returns
        // the next entry, which keeps the loop valid.
        if (it->first == music_) {
            ++it;
        } else {
            Mix_FreeMusic(it->second);
            it = musics_.erase(it);
        }
    }
}

}  // namespace eng::sdl
