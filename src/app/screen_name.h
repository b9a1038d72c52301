#pragma once

#include <string>

/// Where the player is, as the page's test state names it: "home", "playing", "revive",
/// "gameover", "levelsuccess", "leaderboard", "skins" or "settings" (a panel over a screen
/// wins over the screen under it).
std::string CurrentScreenName();
