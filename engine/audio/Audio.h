#pragma once
// Sound effects and background music, by relative path under the asset root. Volumes,
// gains and pan are 0..1 (pan -1 left .. 1 right); pitch 1 is the sound as recorded.
#include <string>

namespace eng {

class Audio {
  public:
    virtual ~Audio() = default;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for the playing sound (0 if it could not be played).
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1,
                           float pan = 0, float gain = 1) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual std::string currentMusic() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Drops loaded sounds (purge caches).
    virtual void unloadAll() {}
};

}  // namespace eng
