/*
 * Reads the configured tags, keeps the enabled ones in a map, and prints a line when the test
 * channel is on and its tag is in that map. OnEnabled fills the map, so Log prints nothing before
 * it has run.
 */
#include "core/logging/logger.h"

#include "core/logging/test_channel.h"
#include "core/tuning/tuning.h"
#include "engine/base/logging.h"

namespace {

std::string ToRgbaDigits(const Color& color) {
  std::string digits;
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    // Clamping keeps each channel to two hex digits: (1, 0, 0, 1) gives FF0000FF.
    digits += fmt::format("{:02X}", math::RoundToInt(math::Clamp01(channel) * 255));
  }
  return digits;
}

}  // namespace

void Logger::OnEnabled() {
  tuning::Read("Logger", *this);
  _tagEntriesDictionary.clear();
  for (const TagEntry& entry : _tags) {
    // Of two enabled entries with the same tag, the later one wins.
    if (entry.Enabled) _tagEntriesDictionary[entry.Tag] = entry;
  }
}

void Logger::Log(std::string_view tag, std::string_view message) const {
  if (!test_channel::IsOn()) return;
  const auto found = _tagEntriesDictionary.find(tag);
  if (found == _tagEntriesDictionary.end()) return;
  logging::Info("<b><color=#{}>[{}]</color></b> - {}", ToRgbaDigits(found->second.Color), tag, message);
}

void Logger::Fields(Archive& archive) { archive("_tags", _tags); }

void Logger::TagEntry::Fields(Archive& archive) {
  archive("Tag", Tag);
  archive("Enabled", Enabled);
  archive("Color", Color);
}
