#pragma once

namespace engine {
class Text;
}

/// A new, inactive copy of a UI label under the label's own parent: its placement, its text
/// settings and its shadow effect, if it has one.
engine::Text* CopyLabel(const engine::Text& source);
