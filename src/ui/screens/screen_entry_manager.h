#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/screens/ui_screen.h"

namespace UiPackage {

using ScreenAction = std::function<void(UiScreen&)>;

// What the screen system keeps of one screen.
struct UiScreenEntry {
  std::string UIScreenName;
  Ref<UiScreen> Screen;
  bool IgnoreTransitions = false;
  bool MarkedForRemove = false;
  // Whether it counts among the users of the dark background just now.
  bool HoldsBackground = false;
  ScreenAction ActiveCallback;

  void NotifyActive() const;
};

struct ScreenOverride {
  std::string Name;
  int Priority = 0;
  ScreenAction ActiveCallback;
};

// Named choices of which the highest priority wins; of equals, the earliest.
class OverrideList {
 public:
  void Add(ScreenOverride choice);
  void Remove(std::string_view name);
  const ScreenOverride* Winner() const { return _choices.empty() ? nullptr : &_choices.front(); }

 private:
  std::vector<ScreenOverride> _choices;
};

// The name of a screen's class without its namespace, which is the key of its template.
std::string ScreenKey(const std::type_info& type);

// Decides which template a screen type loads, so that a feature can put its own variant in a screen's place.
class ScreenEntryManager {
 public:
  template <class TScreen, std::derived_from<TScreen> TOverride>
  void OverrideScreen(int priority, ScreenAction onActiveCallback = nullptr) {
    _screenOverrides[ScreenKey(typeid(TScreen))].Add(
        {ScreenKey(typeid(TOverride)), priority, onActiveCallback});
  }
  template <class TScreen, class TOverride>
  void RemoveOverride() {
    _screenOverrides[ScreenKey(typeid(TScreen))].Remove(ScreenKey(typeid(TOverride)));
  }

  const ScreenOverride* GetScreenOverride(const std::type_info& type) const;
  std::string GetScreenName(const std::type_info& type) const;
  ScreenAction GetActiveCallback(const std::type_info& type) const;
  UiScreenEntry CreateScreenEntry(const std::type_info& type) const;

 private:
  std::map<std::string, OverrideList> _screenOverrides;
};

// Lets a feature switch the icon set of the whole game.
class IconManager {
 public:
  void SetIconId(std::string id, int priority) { _iconOverrides.Add({std::move(id), priority}); }
  void RemoveIconId(std::string_view id) { _iconOverrides.Remove(id); }
  // Empty for the usual icons.
  std::string GetCurrentIconId() const;

 private:
  OverrideList _iconOverrides;
};

}  // namespace UiPackage
