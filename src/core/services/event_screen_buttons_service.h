#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/services/service.h"
#include "engine/async/event.h"
#include "engine/base/object.h"

namespace _Game::Src::Services {

// Lets live features put their buttons on the events screen without the screen knowing them.
class EventScreenButtonsService : public Object, public Orvalis::IService {
 public:
  // What a click does, by the key of the button's template.
  using Buttons = std::map<std::string, std::function<void()>>;

  const Buttons& EventsButtons() const { return _eventButtons; }
  Event<>& RegistrationChanged() { return _registrationChanged; }

  // A button that is registered already keeps its first action.
  void RegisterButton(const std::string& button, std::function<void()> onClick) {
    if (_eventButtons.emplace(button, std::move(onClick)).second) _registrationChanged.Fire();
  }
  void UnregisterButton(const std::string& button) {
    if (_eventButtons.erase(button) > 0) _registrationChanged.Fire();
  }

  void Init(std::function<void()> /*onSystemInit*/) override {}
  bool IsReady() const override { return true; }
  void OnAllSystemsReady() override {}
  // Features that are still active register their buttons again by themselves.
  void OnReloadingGame() override { _eventButtons.clear(); }

 private:
  Buttons _eventButtons;
  Event<> _registrationChanged;
};

}  // namespace _Game::Src::Services
