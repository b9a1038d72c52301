#pragma once

/// Sorting orders of the course pieces, so that the ball passes between the two halves of a
/// ring: behind it the far half, the ropes and the anchors; in front of it the near half and
/// the waves. Clouds and glow sit further back, the side walls further forward.
namespace draw_orders {

inline constexpr int kHoopBack = 0;
inline constexpr int kRope = 5;
inline constexpr int kAnchor = 6;
inline constexpr int kTrail = 8;
inline constexpr int kBallShadow = 18;
inline constexpr int kBall = 20;
inline constexpr int kBallOverlay = 21;
inline constexpr int kBallEffect = 22;
inline constexpr int kPickUp = 25;
inline constexpr int kHoopFront = 30;
inline constexpr int kHoopWave = 31;
inline constexpr int kHoopEffect = 32;

}  // namespace draw_orders
