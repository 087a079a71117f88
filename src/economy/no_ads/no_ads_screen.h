#pragma once

#include "ui/screens/ui_screen.h"

// Switched off: it has no template, and is never on the stack.
// The offer of the no-ads product.
class NoAdsScreen : public UiPackage::UiScreen {};
