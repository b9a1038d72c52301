/*
 * Feeds typed text and keys to an input field through the event system's queue and checks the
 * field's text, focus and end-of-edit callbacks. A tap on the field starts an edit; the queue is
 * then filled and a frame stepped to apply it. Submit, Cancel or a press elsewhere ends the edit.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::EventSystem;
using engine::InputField;
using engine::TextInputKey;
using engine::Vec2;

namespace {

class InputFieldTest : public EngineTest {
protected:
    InputFieldTest() {
        GetEngine().GetScreen() = {400, 800, 160.0f};
        events_ = GetScene().CreateObject("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = ui_test::AddCanvas(GetScene(), "canvas");
        auto* image =
            ui_test::AddImage(GetScene(), "name", canvas->GetGameObject(), {0, 0}, {200, 50});
        auto* label =
            ui_test::AddElement(GetScene(), "text", image->GetGameObject(), {0, 0}, {200, 50});
        text_ = label->GetGameObject().AddComponent<engine::Text>();
        text_->SetRaycastTarget(false);
        field_ = image->GetGameObject().AddComponent<InputField>();
        field_->SetTextComponent(text_);
        field_->SetCharacterLimit(6);
        // Records the text passed at the end of each edit, so a test can check both how often an
        // edit ended and with what.
        field_->onEndEdit.AddListener([this](const std::string& s) { ended_.push_back(s); });
    }
    void Tap(Vec2 point) {
        GetEngine().GetInput().PressPointer(point);
        GetEngine().GetInput().ReleasePointer(point);
        StepFrames(1);
    }
    engine::TextInputQueue& Typing() { return events_->GetTextInput(); }

    EventSystem* events_;
    engine::Text* text_;
    InputField* field_;
    std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TypingEditsUpToTheLimitAndSubmitEndsTheEdit) {
    field_->SetText("Ann");
    // The text is dropped, not saved up: the edit that starts below still begins from "Ann".
    Typing().PushText("ignored");  // nobody is editing
    StepFrames(1);
    EXPECT_EQ(field_->GetText(), "Ann");

    Tap({200, 400});
    EXPECT_TRUE(field_->IsFocused());
    EXPECT_TRUE(Typing().IsWanted());
    // Entries apply in the order pushed: "Ann" becomes "Anna玩", Backspace takes off the whole last
    // character, and "家小明" fits only up to the sixth. The limit counts characters, not bytes.
    Typing().PushText("a\n玩");
    Typing().PushKey(TextInputKey::Backspace);
    Typing().PushText("家小明");
    StepFrames(1);
    EXPECT_EQ(field_->GetText(), "Anna家小");  // six characters, line breaks dropped
    EXPECT_EQ(text_->GetText(), "Anna家小");
    EXPECT_TRUE(ended_.empty());

    Typing().PushKey(TextInputKey::Submit);
    StepFrames(1);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_FALSE(Typing().IsWanted());
    EXPECT_EQ(ended_, (std::vector<std::string>{"Anna家小"}));
}

TEST_F(InputFieldTest, CancelRestoresAndAPressElsewhereEndsTheEdit) {
    field_->SetText("Bob");
    Tap({200, 400});
    // The text is "Bo" when Cancel arrives, so the field must go back to what it held when the
    // edit began. The callback still fires, with the restored text.
    Typing().PushKey(TextInputKey::Backspace);
    Typing().PushKey(TextInputKey::Cancel);
    StepFrames(1);
    EXPECT_EQ(field_->GetText(), "Bob");
    EXPECT_EQ(ended_, (std::vector<std::string>{"Bob"}));

    Tap({200, 400});
    Typing().PushText("!");
    StepFrames(1);
    // This point lies outside the field. Unlike Cancel, losing focus keeps the typed text.
    Tap({10, 10});
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"Bob", "Bob!"}));
}

}  // namespace
