/*
 * Reads and writes the desktop's clipboard through SDL, or a text kept in the process when
 * headless or while SDL's video is not started.
 */
#include "engine/system/clipboard.h"

#include <SDL.h>

#include "engine/base/global.h"
#include "engine/base/platform.h"

namespace {

// Stands in while there is no desktop.
struct PrivateClipboard {
  std::string text;
};

bool HasDesktop() { return !platform::Options().headless && SDL_WasInit(SDL_INIT_VIDEO); }

}  // namespace

std::string clipboard::Text() {
  if (!HasDesktop()) return Global<PrivateClipboard>().text;
  // SDL leaves it to the caller to free this text, which happens after the returned string has
  // copied it.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? text.get() : "";
}

void clipboard::SetText(const std::string& text) {
  if (HasDesktop()) {
    SDL_SetClipboardText(text.c_str());
  } else {
    Global<PrivateClipboard>().text = text;
  }
}
