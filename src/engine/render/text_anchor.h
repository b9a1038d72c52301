#pragma once

namespace engine {

/// Where a text sits in its box, and which corner of a world-space text its position marks.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

}  // namespace engine
