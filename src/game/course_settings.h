#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/vec.h"

/// Where the scene puts the round (assets/course.json): the start positions, the camera, the
/// side walls and the game-over zone. Loading checks every value and refuses the file with an
/// AssetError naming the entry and what is wrong.
struct CourseSettings {
    /// The first anchor and the ball; the ball hangs 9 units below it after the first drop.
    engine::Vec2 startPosition{0.0f, 8.0f};
    /// The first hoop.
    engine::Vec2 startHoopPosition{0.0f, -6.0f};
    /// The camera's start; it follows each pass to 6 units below the passed hoop.
    engine::Vec2 cameraPosition{0.0f, 0.0f};
    /// Half the view height in world units (the view is 9:16).
    float orthographicSize = 10.0f;
    /// The side walls' inner faces sit at x = -wallInnerX and +wallInnerX.
    float wallInnerX = 4.5f;
    float wallThickness = 2.0f;
    /// The game-over zone's top edge, this far below the bottom of the view.
    float gameOverDepth = 1.0f;
    float gameOverHeight = 6.0f;

    static CourseSettings Load(const std::filesystem::path& file);
    /// `file` only names the source in error messages.
    static CourseSettings Parse(std::string_view text, const std::string& file);
};
