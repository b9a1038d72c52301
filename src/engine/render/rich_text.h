#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Splits a text into runs of one colour and style. With `rich` set the tags <color=#RRGGBB>,
/// <color=#RRGGBBAA>, <color=name>, <b>, <i> and their closings change the runs (a tag's colour
/// replaces the base colour) and <size=..> tags are dropped; anything else, and everything when
/// `rich` is off, is literal text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, FontStyle baseStyle,
                                   bool rich);

}  // namespace engine
