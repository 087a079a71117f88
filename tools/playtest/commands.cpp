#include "playtest/commands.h"

void AddAllCommands(Playtest& playtest) {
  // In the order of the members of "state".
  AddInterfaceCommands(playtest);
  AddProfileCommands(playtest);
  AddLevelCommands(playtest);
  AddBoardCommands(playtest);
  AddSoundCommands(playtest);
  AddEngineCommands(playtest);
  AddMonkeyCommand(playtest);
}
