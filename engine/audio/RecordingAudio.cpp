/*
 * Simulates a sound device with plain state and an event log. The requests update that state
 * (volumes, current music, pause flags, looping ids) and then go through record(), which stamps
 * the frame and bounds the log. Calls that take a path run check() first; it only notes files that
 * are absent, so the request is carried out and logged either way. Play counts are held apart from
 * the log, so trimming the log does not lower them.
 */
#include "engine/audio/RecordingAudio.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

const char* audioEventName(AudioEvent::Kind k) {
    // There is no default case, so a compiler can warn when a new Kind has no name here.
    switch (k) {
        case AudioEvent::Kind::PreloadEffect:
            return "preloadEffect";
        case AudioEvent::Kind::PlayEffect:
            return "playEffect";
        case AudioEvent::Kind::StopEffect:
            return "stopEffect";
        case AudioEvent::Kind::StopAllEffects:
            return "stopAllEffects";
        case AudioEvent::Kind::PauseAllEffects:
            return "pauseAllEffects";
        case AudioEvent::Kind::ResumeAllEffects:
            return "resumeAllEffects";
        case AudioEvent::Kind::EffectsVolume:
            return "effectsVolume";
        case AudioEvent::Kind::PreloadMusic:
            return "preloadMusic";
        case AudioEvent::Kind::PlayMusic:
            return "playMusic";
        case AudioEvent::Kind::StopMusic:
            return "stopMusic";
        case AudioEvent::Kind::PauseMusic:
            return "pauseMusic";
        case AudioEvent::Kind::ResumeMusic:
            return "resumeMusic";
        case AudioEvent::Kind::MusicVolume:
            return "musicVolume";
    }
    return "?";
}

RecordingAudio::RecordingAudio(std::string assetRoot) : root_(std::move(assetRoot)) {}

void RecordingAudio::record(AudioEvent e) {
    e.frame = frame_;
    // Counted before the move below, which may leave e.path empty.
    if (e.kind == AudioEvent::Kind::PlayEffect) ++playCounts_[e.path];
    events_.push_back(std::move(e));
    // One event comes in and at most one goes out, so the size settles at 4096: event 4097 pushes
    // out the first and dropped_ becomes 1.
    if (events_.size() > kKeptEvents) {
        events_.pop_front();
        ++dropped_;
    }
}

// Resets the log and its counters only. Music, volumes, looping ids and missing paths stay, and
// nextId_ runs on, so ids handed out earlier are not reused.
void RecordingAudio::clearEvents() {
    events_.clear();
    playCounts_.clear();
    dropped_ = 0;
}

void RecordingAudio::check(const std::string& path) {
    if (root_.empty()) return;
    // A path is listed and logged once, however often it is played. It stays listed even if the
    // file appears later.
    if (std::find(missing_.begin(), missing_.end(), path) != missing_.end()) return;
    struct stat st {};
    const bool safe = isSafeRelativePath(path);
    const std::string full = root_ + "/" + path;
    // A path that fails the safety test is not looked up on disk at all, and S_ISREG keeps a
    // folder from passing as a sound.
    if (safe && ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return;
    missing_.push_back(path);
    log("missing sound %s", path.c_str());
}

void RecordingAudio::preloadEffect(const std::string& path) {
    check(path);
    record({AudioEvent::Kind::PreloadEffect, path});
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                               float gain) {
    check(path);
    AudioEvent e{AudioEvent::Kind::PlayEffect, path};
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    // Ids count up from 1, and a path that check() found missing still gets one, so a caller sees
    // a successful play.
    e.id = nextId_++;
    // Only loops are tracked: nothing here models a one-shot effect reaching its end.
    if (loop) looping_.push_back(e.id);
    const int id = e.id;
    record(std::move(e));
    return id;
}

void RecordingAudio::stopEffect(int id) {
    // An id that is not looping removes nothing, but the call is logged all the same.
    looping_.erase(std::remove(looping_.begin(), looping_.end(), id), looping_.end());
    AudioEvent e{AudioEvent::Kind::StopEffect, ""};
    e.id = id;
    record(std::move(e));
}

void RecordingAudio::stopAllEffects() {
    looping_.clear();
    record({AudioEvent::Kind::StopAllEffects, ""});
}

void RecordingAudio::pauseAllEffects() {
    effectsPaused_ = true;
    record({AudioEvent::Kind::PauseAllEffects, ""});
}

void RecordingAudio::resumeAllEffects() {
    effectsPaused_ = false;
    record({AudioEvent::Kind::ResumeAllEffects, ""});
}

void RecordingAudio::setEffectsVolume(float volume) {
    // The log carries the clamped value: a request for 1.5 stores and records 1.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioEvent e{AudioEvent::Kind::EffectsVolume, ""};
    e.volume = effectsVolume_;
    record(std::move(e));
}

void RecordingAudio::preloadMusic(const std::string& path) {
    check(path);
    record({AudioEvent::Kind::PreloadMusic, path});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    check(path);
    music_ = path;
    // New music starts unpaused even if the previous piece was paused.
    musicPaused_ = false;
    AudioEvent e{AudioEvent::Kind::PlayMusic, path};
    e.loop = loop;
    record(std::move(e));
}

void RecordingAudio::stopMusic() {
    music_.clear();
    musicPaused_ = false;
    record({AudioEvent::Kind::StopMusic, ""});
}

void RecordingAudio::pauseMusic() {
    // With no music there is nothing to pause, so the flag stays false; the event is still logged,
    // with an empty path.
    if (!music_.empty()) musicPaused_ = true;
    record({AudioEvent::Kind::PauseMusic, music_});
}

void RecordingAudio::resumeMusic() {
    musicPaused_ = false;
    record({AudioEvent::Kind::ResumeMusic, music_});
}

void RecordingAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioEvent e{AudioEvent::Kind::MusicVolume, ""};
    e.volume = musicVolume_;
    record(std::move(e));
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (e.kind == AudioEvent::Kind::PlayEffect) out.push_back(e.path);
    return out;
}

int RecordingAudio::timesPlayed(const std::string& path) const {
    // find() rather than operator[], which would insert a zero entry and is not available on a
    // const map.
    const auto it = playCounts_.find(path);
    return it == playCounts_.end() ? 0 : it->second;
}

}  // namespace eng
