/*
 * Runs the edit of a single-line text, from focus to the final event. ActivateInputField takes the
 * selection and asks the event system for text input; Update then drains that queue each frame
 * while focused. Every text change goes through SetText, which applies the limit, refreshes the
 * labels and raises onValueChanged, and every end goes through DeactivateInputField.
 */
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountCodePoints(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

// The first `limit` code points of the text.
std::string CutToCodePoints(const std::string& utf8, int limit) {
    int count = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(utf8[i]))) continue;
        // Cuts only where a character starts, so none is split: "aéb" is four bytes, and a limit
        // of 2 keeps the first three.
        if (count == limit) return utf8.substr(0, i);
        ++count;
    }
    return utf8;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Cutting comes before the comparison, so text that differs only beyond the limit raises no
    // event.
    if (characterLimit_ > 0) text = CutToCodePoints(text, characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    if (characterLimit_ > 0) SetText(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable_ || !IsActiveAndEnabled()) return;
    if (!CanvasGroup::Resolve(GetGameObject()).interactable) return;
    // Set before the selection changes, so a nested activation returns at the first check.
    focused_ = true;
    originalText_ = text_;
    if (EventSystem* events = EventSystem::GetCurrent()) {
        // Drops input queued before this edit began.
        events->GetTextInput().Clear();
        events->GetTextInput().SetWanted(true);
        if (events->GetCurrentSelectedGameObject() != &GetGameObject()) {
            events->SetSelectedGameObject(&GetGameObject());
        }
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is, so an OnDeselect arriving meanwhile returns at the check
    // above and onEndEdit runs once.
    focused_ = false;
    if (EventSystem* events = EventSystem::GetCurrent()) {
        events->GetTextInput().SetWanted(false);
        if (events->GetCurrentSelectedGameObject() == &GetGameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    EventSystem* events = EventSystem::GetCurrent();
    if (!events) return;
    for (TextInputEvent& event : events->GetTextInput().Take()) {
        if (!event.key) {
            Insert(event.text);
            continue;
        }
        switch (*event.key) {
            case TextInputKey::Backspace:
                Backspace();
                break;
            case TextInputKey::Submit:
                DeactivateInputField();
                return;
            case TextInputKey::Cancel:
                // Restored before the edit ends, so onEndEdit receives the original text.
                SetText(originalText_);
                DeactivateInputField();
                return;
        }
    }
}

void InputField::Insert(const std::string& utf8) {
    std::string added;
    for (char c : utf8) {
        if (c != '\n' && c != '\r') added += c;
    }
    if (added.empty()) return;
    if (characterLimit_ > 0) {
        // With a limit of 5 and 3 characters present, only the first 2 of those added are kept.
        int room = characterLimit_ - CountCodePoints(text_);
        if (room <= 0) return;
        added = CutToCodePoints(added, room);
    }
    SetText(text_ + added);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    // Steps back to the character's first byte, so a multi-byte character goes as a whole.
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text_[end])))
        --end;
    SetText(text_.substr(0, end));
}

void InputField::Refresh() {
    if (Text* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine
