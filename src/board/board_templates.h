#pragma once

// The launcher.
void RegisterBoardTemplates();
