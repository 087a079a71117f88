#pragma once

// Registers every template and loads the boot scene into the running engine.
void StartGame();
