/*
 * With recording on, turns each event into a JSON object on its own line, appended as it is
 * reported.
 */
#include "desktop/recorder.h"

#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/system/files.h"

namespace desktop {

void Record(std::string_view source, std::string_view name, Json params) {
  if (platform::Setting("record") != "on") return;
  const Json line = Json::Object({{"source", source}, {"name", name}, {"params", std::move(params)}});
  try {
    // A FileError ends here, costing the event but not the caller's work.
    files::Append(files::DataPath("events.jsonl"), line.Dump() + "\n");
  } catch (const FileError& error) {
    logging::Error("The event {} was not recorded: {}", name, error.what());
  }
}

}  // namespace desktop
