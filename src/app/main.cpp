/*
 * Turns the command line into an EngineOptions, runs the game with it and reports the outcome as
 * the exit status. ParseOptions may end the run before a window opens; otherwise Play owns the
 * window and the engine for the whole run and hands back the reason for a failure, which goes to
 * stderr.
 */
#include <CLI/CLI.hpp>

#include "app/app.h"
#include "app/options.h"
#include "engine/base/logging.h"
#include "engine/render/render.h"
#include "engine/system/window.h"
#include "look/theme.h"

namespace {

// Answers why the game could not go on, if that is how it ended.
std::optional<std::string> Play(const EngineOptions& options) {
  try {
    Window window(Window::Kind::Desktop, options.windowSize);
    if (const Vec2Int size = window.Size(); size != options.windowSize) {
      fmt::print(stderr, "doubleton: a window of {}x{} is larger than the screen; it opens at {}x{}\n",
                 options.windowSize.x, options.windowSize.y, size.x, size.y);
    }
    window.ShowCover(look::Blue, look::Purple);
    // Declared after the window, so it is destroyed before it, also when an exception leaves this
    // block.
    Engine engine(options);
    render::Prepare();
    StartGame();
    window.Run(engine, render::DrawFrame);
    return engine.Failure();
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App parser("Drop numbered balls, merge the equal ones and build a city.", "doubleton");
  bool verbose = false;
  parser.add_flag("--verbose", verbose, "Print the whole log, not only faults");
  EngineOptions options;
  options.headless = false;
  if (const std::optional<int> status = ParseOptions(parser, argc, argv, options)) return *status;
  logging::SetConsoleLevel(verbose ? logging::Level::Info : logging::Level::Fault);

  const std::optional<std::string> failure = Play(options);
  // Printed directly, so it appears whatever level the console log has.
  if (failure) fmt::print(stderr, "doubleton: {}\n", *failure);
  return failure ? EXIT_FAILURE : EXIT_SUCCESS;
}
