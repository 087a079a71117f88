/*
 * Resolves a screen type to a template name and a callback, letting the winning override take the
 * place of the type's own name. Each OverrideList stays sorted by falling priority, so the winner
 * is its first element. Icon sets are chosen by the same kind of list.
 */
#include "ui/screens/screen_entry_manager.h"

#include "core/logging/type_name.h"

namespace UiPackage {

void UiScreenEntry::NotifyActive() const {
  if (Screen) CallIfSet(ActiveCallback, *Screen);
}

void OverrideList::Add(ScreenOverride choice) {
  // Finds the place behind all equal priorities, which keeps the earliest in front: adding 5 to 5,
  // 5, 1 inserts it third.
  const auto place =
      std::ranges::upper_bound(_choices, choice.Priority, std::greater(), &ScreenOverride::Priority);
  _choices.insert(place, std::move(choice));
}

void OverrideList::Remove(std::string_view name) {
  std::erase_if(_choices, [name](const ScreenOverride& choice) { return choice.Name == name; });
}

std::string ScreenKey(const std::type_info& type) {
  const std::string name = TypeName(type);
  // "UiPackage::UiScreen" becomes "UiScreen". Without a colon rfind returns npos, and adding 1
  // wraps to 0, so the whole name stays.
  return name.substr(name.rfind(':') + 1);
}

const ScreenOverride* ScreenEntryManager::GetScreenOverride(const std::type_info& type) const {
  const auto found = _screenOverrides.find(ScreenKey(type));
  // A list emptied by RemoveOverride stays in the map and also yields null. The pointer is good
  // only until that list changes.
  return found == _screenOverrides.end() ? nullptr : found->second.Winner();
}

std::string ScreenEntryManager::GetScreenName(const std::type_info& type) const {
  const ScreenOverride* winner = GetScreenOverride(type);
  return winner ? winner->Name : ScreenKey(type);
}

ScreenAction ScreenEntryManager::GetActiveCallback(const std::type_info& type) const {
  const ScreenOverride* winner = GetScreenOverride(type);
  return winner ? winner->ActiveCallback : nullptr;
}

UiScreenEntry ScreenEntryManager::CreateScreenEntry(const std::type_info& type) const {
  return {.UIScreenName = GetScreenName(type), .ActiveCallback = GetActiveCallback(type)};
}

std::string IconManager::GetCurrentIconId() const {
  const ScreenOverride* winner = _iconOverrides.Winner();
  return winner ? winner->Name : "";
}

}  // namespace UiPackage
