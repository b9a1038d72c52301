#pragma once

namespace engine {

class ImmediateGui;
struct DrawList;
struct Screen;

/// Appends this frame's immediate labels to the draw list, over everything drawn before.
void AppendGuiLabels(const ImmediateGui& gui, const Screen& screen, DrawList& out);

}  // namespace engine
