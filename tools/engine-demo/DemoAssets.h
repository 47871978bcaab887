#pragma once
// The folder the showcase reads from: a fresh temporary folder that links to the game's
// assets (when they are there) and holds the pictures and the sound the showcase draws
// itself, so it runs with or without the game's art. Removed when the object goes.
#include <string>

class DemoAssets {
  public:
    DemoAssets() = default;
    ~DemoAssets();
    DemoAssets(const DemoAssets&) = delete;
    DemoAssets& operator=(const DemoAssets&) = delete;

    // Fills the folder; false with `error` set if it could not be made.
    bool prepare(const std::string& gameAssets, std::string& error);
    const std::string& root() const { return root_; }
    // True when `relative` names a file under the folder (the game's or ours).
    bool has(const std::string& relative) const;
    // `preferred` if the game has it, else `fallback` (one of ours).
    std::string pick(const std::string& preferred, const std::string& fallback) const {
        return has(preferred) ? preferred : fallback;
    }

  private:
    std::string root_;
};
