#pragma once

// Tuning assets: records that a designer edits as assets/tuning/<Name>.json.
//   const auto& shop = tuning::Get<ShopSettings>("ShopSettings");
// Besides what any record may hold, they may have Sprite fields, written as the sprite's key.
// A file that is missing or malformed ends the program with a line that names it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/data/archive.h"

class Sprite;

template <>
struct Codec<Sprite> {
  static void Read(const Json& json, Sprite& sprite, const ReadContext& context);
  static Json Write(const Sprite& sprite);
};

namespace tuning {

namespace detail {

void ReadFile(std::string_view name, const std::function<void(const Json&)>& fill);
std::shared_ptr<void>& Slot(std::string_view name, const std::type_info& type);

}  // namespace detail

// Fills a record of the caller's own, such as a service or a component, from the file.
template <class T>
void Read(std::string_view name, T& record) {
  detail::ReadFile(name, [&record](const Json& json) { records::Read(json, record); });
}

// The one instance of that asset: read on first use, then shared for as long as the engine lives.
template <class T>
T& Get(std::string_view name) {
  std::shared_ptr<void>& slot = detail::Slot(name, typeid(T));
  if (!slot) {
    auto asset = std::make_shared<T>();
    Read(name, *asset);
    slot = std::move(asset);
  }
  return *static_cast<T*>(slot.get());
}

// For names that come from data, where a missing asset is not an error.
bool Exists(std::string_view name);

}  // namespace tuning
