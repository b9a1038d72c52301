#pragma once

namespace engine {
class Scene;
}
struct GameData;

/// Builds the round's part of the scene from the designer data: the camera, the side walls
/// (tag "SolidWall"), the game-over zone, the glow, the start positions, the four pools, the ball
/// catalogue, the sounds and the round controller. `data` must outlive the scene.
void BuildRound(engine::Scene& scene, const GameData& data);
