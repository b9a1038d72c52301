/*
 * Turns the course JSON into a CourseSettings. Load reads the text and passes it to Parse, which
 * checks each entry against its range and then checks the two start positions against each other.
 * A failed check throws, so a caller never receives partly filled settings.
 */
#include "game/course_settings.h"

#include "game/json_asset.h"
#include "util/asset_error.h"

namespace {

// Hoop centres reach x = 3.3 and pick-ups 3.5: the walls must leave them room.
constexpr float kMinWallInnerX = 4.0f;
// Must agree with the length at which the ball really hangs below the first anchor, since the
// check on the start positions relies on it.
constexpr float kFirstRopeLength = 9.0f;

}  // namespace

CourseSettings CourseSettings::Load(const std::filesystem::path& file) {
    return Parse(JsonAsset::ReadText(file), file.string());
}

CourseSettings CourseSettings::Parse(std::string_view text, const std::string& file) {
    JsonAsset asset(text, file);
    const nlohmann::json& root = asset.Root();
    // A new setting needs its key in this list as well as a read below.
    asset.OnlyKnown(root, "",
                    {"startPosition", "startHoopPosition", "cameraPosition", "orthographicSize",
                     "wallInnerX", "wallThickness", "gameOverDepth", "gameOverHeight"});

    CourseSettings settings;
    settings.startPosition = asset.Vector(root, "startPosition", "", -1000.0f, 1000.0f);
    settings.startHoopPosition = asset.Vector(root, "startHoopPosition", "", -1000.0f, 1000.0f);
    settings.cameraPosition = asset.Vector(root, "cameraPosition", "", -1000.0f, 1000.0f);
    settings.orthographicSize = asset.Number(root, "orthographicSize", "", 4.0f, 50.0f);
    settings.wallInnerX = asset.Number(root, "wallInnerX", "", kMinWallInnerX, 20.0f);
    settings.wallThickness = asset.Number(root, "wallThickness", "", 0.1f, 20.0f);
    settings.gameOverDepth = asset.Number(root, "gameOverDepth", "", 0.0f, 50.0f);
    settings.gameOverHeight = asset.Number(root, "gameOverHeight", "", 1.0f, 50.0f);

    // The first cut drops the ball straight down from the end of its 9-unit rope.
    if (settings.startHoopPosition.y >= settings.startPosition.y - kFirstRopeLength) {
        // With the anchor at y = 8 the ball hangs at -1, so the hoop must be lower than -1:
        // exactly -1 is refused and -6 passes.
        throw AssetError(file, "startHoopPosition",
                         "must lie below the hanging ball (more than 9 units below "
                         "startPosition)");
    }
    return settings;
}
