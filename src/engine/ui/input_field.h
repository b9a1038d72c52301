#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// A single-line editable text. A press on it starts editing; typed text from the event
/// system's text input queue is appended (line breaks dropped, at most `characterLimit`
/// characters when above 0); Backspace removes the last character; Submit, or a press elsewhere,
/// ends the edit; Cancel ends it and restores the text it had when the edit began. Every end of
/// an edit runs onEndEdit with the final text.
class InputField : public Component,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    const std::string& GetText() const { return text_; }
    /// Sets the text (cut to the limit) without running onEndEdit.
    void SetText(std::string text);
    /// In characters (code points); 0 for no limit.
    int GetCharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsFocused() const { return focused_; }

    /// The label that shows the text, and the one shown instead while the text is empty.
    Text* GetTextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text) { textComponent_ = text; }
    Graphic* GetPlaceholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder) { placeholder_ = placeholder; }

    /// Starts or ends editing as a press on or away from the field would.
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }

private:
    void Insert(const std::string& utf8);
    void Backspace();
    void Refresh();

    std::string text_;
    std::string originalText_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
};

}  // namespace engine
