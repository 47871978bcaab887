#pragma once
// Audio that plays nothing and remembers everything it was asked, for the headless backend
// and tests. Optionally checks that each path exists under the asset root, so a test can
// fail on a missing sound.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng {

struct AudioEvent {
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        EffectsVolume,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
    };
    Kind kind;
    std::string path;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 1;
    int id = 0;
    uint64_t frame = 0;  // the director's frame count when it happened
};

const char* audioEventName(AudioEvent::Kind k);

class RecordingAudio : public Audio {
  public:
    // With an asset root, paths that are not files under it are listed by missing().
    explicit RecordingAudio(std::string assetRoot = "");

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
    bool isMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
    std::string currentMusic() const override { return music_; }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    // The latest events, oldest first: at most kKeptEvents, so hours of play keep a
    // bounded log. droppedEvents() counts the older ones let go.
    static constexpr size_t kKeptEvents = 4096;
    const std::deque<AudioEvent>& events() const { return events_; }
    uint64_t droppedEvents() const { return dropped_; }
    void clearEvents();
    // Paths of the effects among events(), in order.
    std::vector<std::string> effectsPlayed() const;
    // How many times `path` was played as an effect since the start (or clearEvents), the
    // dropped events included.
    int timesPlayed(const std::string& path) const;
    bool isMusicPaused() const { return musicPaused_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    // Looping effects still playing (ids).
    const std::vector<int>& loopingEffects() const { return looping_; }
    const std::vector<std::string>& missing() const { return missing_; }

    // The frame number stamped on events (the harness keeps it current).
    void setFrame(uint64_t f) { frame_ = f; }

  private:
    void record(AudioEvent e);
    void check(const std::string& path);

    std::string root_;
    std::deque<AudioEvent> events_;
    uint64_t dropped_ = 0;
    std::map<std::string, int> playCounts_;
    std::vector<std::string> missing_;
    std::vector<int> looping_;
    std::string music_;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1;
    int nextId_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace eng
