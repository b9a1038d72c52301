/*
 * Turns the designer's JSON text into a PhysicsSettings, one checked entry at a time. Load reads
 * the file and hands its text to Parse, which refuses unknown members of an object before it reads
 * the known ones. The first failure throws, so a caller never receives half-filled settings.
 */
#include "game/physics_settings.h"

#include "game/json_asset.h"
#include "util/asset_error.h"

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& file) {
    return Parse(JsonAsset::ReadText(file), file.string());
}

PhysicsSettings PhysicsSettings::Parse(std::string_view text, const std::string& file) {
    JsonAsset asset(text, file);
    const nlohmann::json& root = asset.Root();
    asset.OnlyKnown(root, "", {"gravity", "ball", "walls"});

    PhysicsSettings settings;
    settings.gravity = asset.Vector(root, "gravity", "", -200.0f, 200.0f);
    // The range given to Vector still admits 0 and upward values; after this check y lies in
    // [-200, 0).
    if (settings.gravity.y >= 0.0f) {
        throw AssetError(file, "gravity", "must pull down (a negative y)");
    }

    // A reference into asset's tree, so asset has to live until the last read.
    const nlohmann::json& ball = asset.Object(root, "ball", "");
    asset.OnlyKnown(
        ball, "ball",
        {"radius", "mass", "bounciness", "friction", "linearDrag", "angularDrag", "impulseForce"});
    // The ball has to fit through a hoop, whose opening is about 2 units wide.
    settings.ball.radius = asset.Number(ball, "radius", "ball", 0.05f, 0.8f);
    // Mass, like impulseForce below, starts at 0.001, which keeps out zero and negative values.
    settings.ball.mass = asset.Number(ball, "mass", "ball", 0.001f, 1000.0f);
    settings.ball.bounciness = asset.Number(ball, "bounciness", "ball", 0.0f, 1.0f);
    settings.ball.friction = asset.Number(ball, "friction", "ball", 0.0f, 1.0f);
    settings.ball.linearDrag = asset.Number(ball, "linearDrag", "ball", 0.0f, 10.0f);
    settings.ball.angularDrag = asset.Number(ball, "angularDrag", "ball", 0.0f, 10.0f);
    settings.ball.impulseForce = asset.Number(ball, "impulseForce", "ball", 0.001f, 10000.0f);

    const nlohmann::json& walls = asset.Object(root, "walls", "");
    asset.OnlyKnown(walls, "walls", {"bounciness", "friction"});
    settings.walls.bounciness = asset.Number(walls, "bounciness", "walls", 0.0f, 1.0f);
    settings.walls.friction = asset.Number(walls, "friction", "walls", 0.0f, 1.0f);
    return settings;
}
