#pragma once

class Playtest;

// Each group adds its commands, its "until" conditions and its part of "state".

// The level, coins and lives in "state", and "until booted".
void AddProfileCommands(Playtest& playtest);
// Time, touches, keys, "state", "expect", "stats" and "screenshot".
void AddEngineCommands(Playtest& playtest);
// "tap", and the screens, buttons and texts.
void AddInterfaceCommands(Playtest& playtest);
// "level", "until state", and the gameplay state, moves, score and goals.
void AddLevelCommands(Playtest& playtest);
// "shoot", "autoplay", "until ready", "until rest", and the pieces and the launcher.
void AddBoardCommands(Playtest& playtest);
void AddMonkeyCommand(Playtest& playtest);
// "sounds DIR", which writes every sound as a file, and the music that plays.
void AddSoundCommands(Playtest& playtest);

void AddAllCommands(Playtest& playtest);
