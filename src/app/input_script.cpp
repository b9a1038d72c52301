/*
 * Replays input from a text file by turning each line into a Step and feeding the steps to the
 * engine at their frames. Load bounds the size and passes the text to Parse, which checks every
 * line before any step is played. Apply then sends the taps, keys and clicks of one frame, while
 * screenshots are left to the caller, who asks ShotAfter for a path. The steps are not consumed,
 * so each query scans the list again.
 */
#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "app/parse_number.h"
#include "engine/core/engine.h"

namespace {

// Splits at any run of white space, which also drops the carriage return of a Windows line ending.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    // Opening a folder can succeed on some platforms and fail only on reading, so it is caught
    // first with a clearer message. The error_code overload does not throw, and a missing path
    // goes on to the open check below.
    if (std::filesystem::is_directory(file, error)) {
        throw std::runtime_error(file.string() + ": is a folder, not a script file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // Read one byte past the limit, so that a device or pipe without end is not read on.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case, so only
    // bad() counts as an error. gcount() then gives the real length.
    if (in.bad()) throw std::runtime_error(file.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    // With maxBytes 10 the buffer holds 11: a file of 10 bytes reads 10 and passes, while a longer
    // one fills all 11 and is refused.
    if (text.size() > maxBytes) {
        throw std::runtime_error(file.string() + ": too large for a script (more than " +
                                 std::to_string(maxBytes) + " bytes)");
    }
    return Parse(text, file.string());
}

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
    InputScript script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number in a message matches the one in
        // an editor.
        ++number;
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        // Builds the exception without throwing it; each use has to write throw.
        auto fail = [&](const std::string& reason) {
            return std::runtime_error(fileName + ":" + std::to_string(number) + ": " + reason +
                                      " in \"" + line + "\"");
        };
        Step step;
        if (!ParseNumber(words[0], step.frame)) {
            // Parsing also fails on overflow, so all digits, as in 99999999999, means too large,
            // while abc gets the general message.
            bool digits = std::all_of(words[0].begin(), words[0].end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
            throw fail(digits ? "frame number too large (at most " +
                                    std::to_string(std::numeric_limits<int>::max()) + ")"
                              : "expected a frame number of 1 or more");
        }
        if (step.frame < 1) throw fail("expected a frame number of 1 or more");
        // Equal frames are allowed, which puts several steps into one frame in the order of the
        // file.
        if (!script.steps_.empty() && step.frame < script.steps_.back().frame) {
            throw fail("frames must not go back");
        }
        // The word count is checked along with the verb, so a line with only a frame number, or
        // one with extra words such as 5 tap now, ends in the last branch.
        const std::string verb = words.size() > 1 ? words[1] : "";
        if (verb == "tap" && words.size() == 2) {
            step.kind = Step::Kind::Tap;
        } else if (verb == "click" && words.size() == 4) {
            step.kind = Step::Kind::Click;
            if (!ParseNumber(words[2], step.point.x) || !ParseNumber(words[3], step.point.y)) {
                throw fail("expected click X Y in window pixels");
            }
        } else if (verb == "key" && words.size() == 3) {
            step.kind = Step::Kind::Key;
            step.text = words[2];
            if (step.text != "space")
                throw fail("unknown key \"" + step.text + "\" (known: space)");
        } else if (verb == "shot" && words.size() == 3) {
            step.kind = Step::Kind::Shot;
            step.text = words[2];
        } else {
            throw fail("expected tap, click X Y, key NAME or shot PATH.png");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

void InputScript::Apply(engine::Engine& engine, int frame, engine::Vec2 windowSize) const {
    engine::Input& input = engine.GetInput();
    const engine::Screen& screen = engine.GetScreen();
    engine::Vec2 center(screen.width * 0.5f, screen.height * 0.5f);
    for (const Step& step : steps_) {
        if (step.frame != frame) continue;
        switch (step.kind) {
            case Step::Kind::Tap:
            // The one known key, space, acts as a tap at the center of the screen.
            case Step::Kind::Key:
                input.PressPointer(center);
                input.ReleasePointer(center);
                break;
            case Step::Kind::Click: {
                // Scales window pixels to screen units and turns y over, since scripts count from
                // the top and the engine from the bottom. In a 400 by 800 window with an 800 by
                // 1600 screen, click 100 200 lands at (200, 1200). A window size of zero, as
                // without a window, falls back to a scale of 1.
                float sx = windowSize.x > 0.0f ? screen.width / windowSize.x : 1.0f;
                float sy = windowSize.y > 0.0f ? screen.height / windowSize.y : 1.0f;
                engine::Vec2 point(step.point.x * sx, screen.height - step.point.y * sy);
                input.PressPointer(point);
                input.ReleasePointer(point);
                break;
            }
            case Step::Kind::Shot:
                break;
        }
    }
}

// An empty path means that this frame has no screenshot.
std::filesystem::path InputScript::ShotAfter(int frame) const {
    for (const Step& step : steps_) {
        if (step.frame == frame && step.kind == Step::Kind::Shot) return step.text;
    }
    return {};
}

// Looks at the whole script, so a caller can learn before the first frame whether pictures will be
// needed.
bool InputScript::HasShots() const {
    for (const Step& step : steps_) {
        if (step.kind == Step::Kind::Shot) return true;
    }
    return false;
}
