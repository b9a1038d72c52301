#pragma once

#include "engine/math/color.h"

/// The two colours of a row: its background and the background behind its rank.
struct LeaderboardBackgroundColors {
    engine::Color backgroundColor = engine::Color::Clear();
    engine::Color rankBackgroundColor = engine::Color::Clear();
};
