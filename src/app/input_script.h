#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class Engine;
}

/// A tester's scripted input: one step per line, `FRAME tap`, `FRAME click X Y` (window pixels,
/// top-left origin), `FRAME key NAME` or `FRAME shot PATH.png`, in frame order. Blank lines and
/// lines starting with '#' are skipped.
class InputScript {
public:
    struct Step {
        enum class Kind { Tap, Click, Key, Shot };
        int frame = 0;
        Kind kind = Kind::Tap;
        engine::Vec2 point;  // for clicks
        std::string text;    // the key's name or the shot's path
    };

    /// The largest script file read; a tester's script is a few kilobytes.
    static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;

    /// Throws std::runtime_error naming the file, the line and what is wrong. A folder, or a
    /// file (or device) longer than maxBytes, is refused without reading on.
    static InputScript Load(const std::filesystem::path& file,
                            std::size_t maxBytes = kDefaultMaxBytes);
    static InputScript Parse(std::string_view text, const std::string& fileName);

    /// Feeds the engine's input with the steps of frame, before the frame runs. Clicks are
    /// converted from a window of windowSize to the engine's screen.
    void Apply(engine::Engine& engine, int frame, engine::Vec2 windowSize) const;
    /// The shot to take once frame is drawn, or an empty path.
    std::filesystem::path ShotAfter(int frame) const;
    bool HasShots() const;
    int GetLastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    const std::vector<Step>& GetSteps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
