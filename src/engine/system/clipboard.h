#pragma once

#include <string>

// The desktop's clipboard; without a window, a private one.
namespace clipboard {

std::string Text();
void SetText(const std::string& text);

}  // namespace clipboard
