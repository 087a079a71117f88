#pragma once

#include "ui/screens/ui_screen.h"

// Switched off: it has no template, so showing it gives null.
// Lets the player choose boosters before a level.
class PreLevelBoostersPopup : public UiPackage::UiScreen {};
