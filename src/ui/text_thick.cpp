/*
 * Keeps a label and its thickness and shadow copies on one string; reads come from the main label.
 */
#include "ui/text_thick.h"

std::string TextThick::GetText() const {
    return references.text ? references.text->GetText() : std::string();
}

void TextThick::SetText(const std::string& value) {
    for (const auto& label : {references.text, references.textThickness, references.textShadow}) {
        if (label) label->SetText(value);
    }
}
