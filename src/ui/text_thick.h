#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

/// A thick text: three stacked labels (the text, a thickness copy behind it, a shadow copy) that
/// always show the same string.
class TextThick : public engine::Component {
public:
    struct EditorReferences {
        engine::Handle<engine::Text> text;
        engine::Handle<engine::Text> textThickness;
        engine::Handle<engine::Text> textShadow;
    };
    EditorReferences references;

    /// The main label's text, whatever the copies show.
    std::string GetText() const;
    /// Sets the string into the text, the thickness and the shadow, in that order.
    void SetText(const std::string& value);
};
