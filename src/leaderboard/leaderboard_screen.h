#pragma once

class Leaderboard;
struct LeaderboardConfigData;
namespace engine {
class GameObject;
}

/// Builds the leaderboard screen under the UI canvas from LeaderboardAssets: a full-screen
/// layer with the column of rows (the player's name editable) and a continue layer above it,
/// both hidden until a showing.
Leaderboard* BuildLeaderboard(engine::GameObject& canvas);
/// The same with other behaviour settings.
Leaderboard* BuildLeaderboard(engine::GameObject& canvas, const LeaderboardConfigData& config);
