#pragma once

class SeasonPassSystem;

// Has the main screen welcome a season that has started, remind of its end, and end it.
void AddSeasonPassCommands(SeasonPassSystem& seasonPass);
