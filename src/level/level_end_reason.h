#pragma once

// Why an attempt at a level ended.
enum class ELevelEndReason { Win = 0, Quit = 1, Retry = 2, NoMoves = 3 };
