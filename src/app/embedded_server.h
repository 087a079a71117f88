#pragma once

// Unless `--set backend=URL` names a server, the game runs its own on a thread, on a free loopback port,
// with its store in the player's folder, and names it in that setting; the game reaches it over HTTP like
// any other. Under `--set network=off` none is started. It takes its clock from the game's, so that `--now`
// moves both, and stops with the engine.
void StartEmbeddedServer();
