/*
 * Turns each immediate label into a text item with a single run, in the order the labels were
 * added.
 */
#include "engine/gui/gui_drawing.h"

#include "engine/core/input.h"
#include "engine/gui/immediate_gui.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_writer.h"

namespace engine {

void AppendGuiLabels(const ImmediateGui& gui, const Screen& screen, DrawList& out) {
    DrawListWriter writer(out);
    writer.SetClip(
        {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
    for (const ImmediateGui::Label& label : gui.GetLabels()) {
        DrawText text;
        text.runs.push_back({label.text, label.color});
        text.fontSize = static_cast<float>(label.fontSize);
        // A label is placed by its top left corner, a text item by its centre: x = 10 and width =
        // 200 give a centre x of 110.
        text.center = {label.x + label.width * 0.5f, label.y + label.height * 0.5f};
        text.size = {static_cast<float>(label.width), static_cast<float>(label.height)};
        text.alignment = label.anchor == ImmediateGui::Anchor::UpperCenter ? TextAnchor::UpperCenter
                                                                           : TextAnchor::UpperLeft;
        // A label stays on its line even when it is wider than its box.
        text.wrap = false;
        writer.AddText(std::move(text));
    }
}

}  // namespace engine
