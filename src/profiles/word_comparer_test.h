#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

/// A small screen showing how close two typed words are, as a percentage.
class WordComparerTest : public engine::Component {
public:
    engine::Handle<engine::InputField> input1;
    engine::Handle<engine::InputField> input2;
    engine::Handle<engine::Text> resultText;

    /// Bound to the edit events of both fields.
    void CALLBACK_EVENT_OnWordEdit();
};
