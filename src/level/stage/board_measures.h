#pragma once

// A room in world units, from the middle of its floor. Level files place their pieces by these.
namespace board_measures {

inline constexpr float kWidth = 7;
inline constexpr float kHeight = 11.3f;
inline constexpr float kShooterHeight = 10.4f;
// From one room's floor down to the next one's.
inline constexpr float kRoomLength = 16;
// The board is drawn this far behind the pieces, which clears the largest of them.
inline constexpr float kBackDepth = 1.5f;

}  // namespace board_measures
