#include "economy/events/events_screen.h"

#include "core/services/event_screen_buttons_service.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr int kPlaceholders = 4;

auto& ButtonsService() {
  return *Orvalis::ServiceLocator::GetService<_Game::Src::Services::EventScreenButtonsService>();
}

}  // namespace

void EventsButton::CommonInit(Action onOpen) {
  _button->Init(std::move(onOpen));
  SetButton();
}

void EventsButton::UpdateBadge(bool active) {
  if (_badge) _badge->SetActive(active);
}

void EventsTimerButton::SetButton() {
  _updateTimerDisposable = timers::Every(1, [this] { UpdateTimer(); });
}

void EventsScreen::Build(Node& root) {
  AddFadeTransition();
  look::Background(look::Screen(root));
  look::Ribbon(root, "ID_HOME_EVENTS", look::Pink).Pin(anchor::Top, 0, -50);
  const look::ScrollParts list = look::ScrollList(root, {});
  list.view.Fill({0, 280, 0, 270});
  _scrollGroup = list.content;
  for (int i = 0; i < kPlaceholders; ++i) {
    _placeholderEventList.push_back(look::Well(list.content, {940, 300}, look::Ink.WithAlpha(0.3f)).Hidden());
  }
  const look::Widget notice = look::Card(root, {}).Named("ComingSoon").AsColumn().Padding(70);
  look::Icon(notice, "emoji:🎪", 240);
  look::Paragraph(notice, "ID_HOME_NO_EVENTS", 620);
  _comingSoonScreen = notice;
}

void EventsScreen::Init() {
  UpdateRegisteredEventButtons();
  Own(ButtonsService().RegistrationChanged().Subscribe([this] { UpdateRegisteredEventButtons(); }));
}

Ref<Node> EventsScreen::AddButton(std::string_view buttonTemplate, bool setAsFirstSiblingInstead) {
  const Ref<Node> button = Instantiate(buttonTemplate, _scrollGroup);
  if (!button) return nullptr;
  if (setAsFirstSiblingInstead) button->SetAsFirstSibling();
  ++_buttonCount;
  RecalculatePlaceholders();
  return button;
}

void EventsScreen::OnEventRemoved() {
  --_buttonCount;
  RecalculatePlaceholders();
}

void EventsScreen::UpdateRegisteredEventButtons() {
  for (const Ref<Node>& button : std::exchange(_registeredButtonObjects, {})) {
    button->Destroy();
    OnEventRemoved();
  }
  for (const auto& [key, onOpen] : ButtonsService().EventsButtons()) {
    const Ref<Node> button = AddButton(key, true);
    if (!button) continue;
    button->Get<EventsButton>()->CommonInit(onOpen);
    _registeredButtonObjects.push_back(button);
  }
}

// The empty slots only fill out a list that has events; with none, the notice stands alone.
void EventsScreen::RecalculatePlaceholders() {
  _comingSoonScreen->SetActive(_buttonCount == 0);
  for (int i = 0; i < kPlaceholders; ++i) {
    _placeholderEventList[i]->SetActive(_buttonCount > 0 && i >= _buttonCount);
    _placeholderEventList[i]->SetAsLastSibling();
  }
}
