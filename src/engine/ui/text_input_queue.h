#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class TextInputKey { Backspace, Submit, Cancel };

/// Typed text or an editing key, in the order the platform received them.
struct TextInputEvent {
    std::string text;
    std::optional<TextInputKey> key;
};

/// Where the platform puts what the player types; the focused input field takes it each frame.
/// Reached through EventSystem::GetCurrent()->GetTextInput().
class TextInputQueue {
public:
    /// UTF-8 text as typed (one character or a whole composition).
    void PushText(std::string utf8) { events_.push_back({std::move(utf8), std::nullopt}); }
    void PushKey(TextInputKey key) { events_.push_back({{}, key}); }
    /// The events since the last take, oldest first.
    std::vector<TextInputEvent> Take() { return std::exchange(events_, {}); }
    void Clear() { events_.clear(); }

    /// True while an input field is being edited: the platform shows its text input then.
    bool IsWanted() const { return wanted_; }
    void SetWanted(bool wanted) { wanted_ = wanted; }

private:
    std::vector<TextInputEvent> events_;
    bool wanted_ = false;
};

}  // namespace engine
