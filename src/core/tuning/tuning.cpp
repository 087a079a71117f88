/*
 * Loads tuning assets from their JSON files and keeps them for reuse. tuning::Get asks Slot for
 * the place of a name and class; if that is empty, ReadFile parses the file and fills a new
 * record, which is then stored there. Exists lets a caller test a name first, because a failed
 * read does not return.
 */
#include "core/tuning/tuning.h"

#include <map>
#include <typeindex>

#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/base/platform.h"
#include "engine/render/sprite.h"
#include "engine/system/files.h"

namespace {

// The assets that have been read, by name and class.
struct LoadedTuning {
  // The class is part of the key, so the pointer in a slot is of the type that Get casts it to.
  // One name read as two classes gives two separate instances.
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets;
};

std::string FileOf(std::string_view name) { return fmt::format("tuning/{}.json", name); }

}  // namespace

void Codec<Sprite>::Read(const Json& json, Sprite& sprite, const ReadContext& context) {
  std::string key;
  Codec<std::string>::Read(json, key, context);
  // An empty key means no sprite and passes silently; an unknown one only warns and leaves the
  // sprite unset.
  sprite = key.empty() ? Sprite() : Sprite::Find(key);
  if (!sprite && !key.empty()) logging::Warning("{}: there is no sprite \"{}\"", context.Field(), key);
}

Json Codec<Sprite>::Write(const Sprite& sprite) { return sprite.Key(); }

namespace tuning {

void detail::ReadFile(std::string_view name, const std::function<void(const Json&)>& fill) {
  try {
    const std::optional<std::string> text = files::ReadAsset(FileOf(name));
    if (!text) throw DataError("the file is missing or unreadable");
    // Filling runs inside the try block, so a DataError from a field is reported with the file's
    // name, just like one from the parser.
    fill(Json::Parse(*text));
  } catch (const DataError& error) {
    const std::string failure = fmt::format("cannot load {}: {}", FileOf(name), error.what());
    platform::Fail(failure);
    throw std::runtime_error(failure);  // The caller must not go on with a half-read record.
  }
}

std::shared_ptr<void>& detail::Slot(std::string_view name, const std::type_info& type) {
  // The first request inserts a null pointer. A std::map does not move its elements, so the
  // reference stays good even if other assets are added before Get stores into it.
  return Global<LoadedTuning>().assets[{std::string(name), type}];
}

bool Exists(std::string_view name) { return files::FindAsset(FileOf(name)).has_value(); }

}  // namespace tuning
