#pragma once
// Everything a running game (or one test) shares, handed out by reference: no globals.
// The context owns the texture cache and the fonts (it is the nodes' Assets) and the
// director; the store, audio, clock, randomness and host calls belong to whoever made the
// context (a backend or a test) and must outlive it.
#include <memory>
#include <string>

#include "engine/node/Assets.h"

namespace eng {

class Store;
class Audio;
class Clock;
class Random;
class HostCalls;
class Director;

struct ContextServices {
    Store& store;
    Audio& audio;
    Clock& clock;
    Random& random;
    HostCalls& host;
};

class Context : public Assets {
  public:
    // `assetRoot` is the folder relative asset paths are read from; `language` a two-letter
    // code.
    Context(const ContextServices& services, std::string assetRoot, std::string language);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Store& store() { return store_; }
    Audio& audio() { return audio_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    HostCalls& host() { return host_; }
    Director& director() { return *director_; }

    const std::string& language() const { return language_; }
    void setLanguage(std::string code) { language_ = std::move(code); }
    const std::string& assetRoot() const { return assetRoot_; }
    // The file a relative asset path names, or "" (logged) if the path is not a plain
    // relative path.
    std::string assetPath(const std::string& relative) const;

  private:
    Store& store_;
    Audio& audio_;
    Clock& clock_;
    Random& random_;
    HostCalls& host_;
    std::string assetRoot_;
    std::string language_;
    std::unique_ptr<Director> director_;
};

}  // namespace eng
