#pragma once
// The engine's audio on SDL_mixer. Effects are decoded once and cached by path; music
// streams from its file. Paths are relative to the asset root.
//
// When the sound device cannot be opened (no sound card, a build machine), or when the
// player asked for silence, nothing is heard but every call keeps the same state it would
// with sound: ids, the music playing or paused, the volumes. The reason is logged once.
//
// Pitch is not resampled: the game only plays sounds as recorded, and a pitch other than
// 1 plays at 1 (logged once).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl {

struct SdlAudioOptions {
    std::string assetRoot;
    bool mute = false;
    int channels = 24;  // effects that can sound at once
};

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SdlAudioOptions options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when sound reaches a device (not muted, the device opened).
    bool audible() const { return open_; }

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                   float gain = 1) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    std::string currentMusic() const override { return music_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    void unloadAll() override;

    // For tests and diagnostics.
    bool areEffectsPaused() const { return effectsPaused_; }
    bool isMusicPaused() const { return musicPaused_; }
    // Ids of effects still sounding (with no device: looping ones not stopped).
    std::vector<int> playingEffects() const;
    // Sounds that could not be read, in the order first asked.
    const std::vector<std::string>& missing() const { return missing_; }

  private:
    // What `cache` holds for `path`, loaded by `load(file)` the first time.
    template <class T, class Load>
    T* cached(std::map<std::string, T*>& cache, const std::string& path, Load load);
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* musicFor(const std::string& path);
    std::string file(const std::string& path);
    void noteMissing(const std::string& path, const char* why);
    void applyChannelVolume(int channel);

    SdlAudioOptions options_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::vector<std::string> missing_;

    struct Channel {
        int id = 0;  // the effect last started on it
        float gain = 1;
        bool loop = false;
    };
    std::vector<Channel> channels_;
    // With no device: the looping effects that would still be sounding.
    std::vector<int> silentLoops_;
    int nextId_ = 1;
    bool pitchNoted_ = false;

    std::string music_;
    bool musicStarted_ = false;  // the track was found (and, with a device, started)
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace eng::sdl
