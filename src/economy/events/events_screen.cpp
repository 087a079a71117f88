#include "economy/events/events_screen.h"

#include "core/services/event_screen_buttons_service.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "look/kit.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr int kPlaceholders = 4;

// A free place in the list, which says that more will come rather than look like a card that failed to load.
Ref<Node> AddPlaceholder(Node& list) {
  const look::Widget tile = look::Well(list, {940, 300}, look::Cream.WithAlpha(0.14f)).Named("Placeholder");
  const look::Widget row = look::Row(tile, 36);
  look::Icon(row, "emoji:🎁", 150).Tint(look::White.WithAlpha(0.6f));
  look::Text(row, "ID_EVENTS_MORE_SOON", look::kBodySize, look::Cream);
  tile.Hidden();
  return tile;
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
  // Room above the first tile for the badge on its corner, which the list's edge would cut.
  list.content.Padding({0, 0, 0, 40});
  _scrollGroup = list.content;
  for (int i = 0; i < kPlaceholders; ++i) _placeholderEventList.push_back(AddPlaceholder(list.content));
  const look::Widget notice = look::Card(root, {}).Named("ComingSoon").AsColumn().Padding(70);
  look::Icon(notice, "emoji:🎪", 240);
  look::Paragraph(notice, "ID_HOME_NO_EVENTS", 620);
  _comingSoonScreen = notice;
}

void EventsScreen::Init() {
  _activeEvents = -1;
  _comingSoonScreen->SetActive(true);
  _buttonsService = Orvalis::ServiceLocator::GetService<_Game::Src::Services::EventScreenButtonsService>();
  UpdateRegisteredEventButtons();
  _buttonsChangedDisposable =
      _buttonsService->RegistrationChanged().Subscribe([this] { UpdateRegisteredEventButtons(); });
}

Ref<Node> EventsScreen::AddButton(std::string_view buttonTemplate, bool setAsFirstSiblingInstead) {
  const Ref<Node> button = Instantiate(buttonTemplate, _scrollGroup);
  if (!button) return nullptr;
  HideComingSoon();
  ++_activeEvents;
  if (setAsFirstSiblingInstead) button->SetAsFirstSibling();
  RecalculatePlaceholders();
  return button;
}

// The notice stays away once the list has had a button, even if every button has gone since.
void EventsScreen::OnEventRemoved() {
  --_activeEvents;
  RecalculatePlaceholders();
}

void EventsScreen::UpdateRegisteredEventButtons() {
  ClearRegisteredButtons();
  AddRegisteredButtons(_buttonsService->EventsButtons());
  RecalculatePlaceholders();
}

// The features' own buttons stay.
void EventsScreen::ClearRegisteredButtons() {
  for (const Ref<Node>& button : std::exchange(_registeredButtonObjects, {})) {
    button->Destroy();
    --_activeEvents;
  }
}

// Each goes first, so the last one registered stands at the top. A template that cannot be made ends the
// rebuild there, and the buttons made so far stay.
void EventsScreen::AddRegisteredButtons(const Buttons& buttons) {
  for (const auto& [key, onOpen] : buttons) {
    const Ref<Node> button = AddButton(key, true);
    if (!button) return;
    button->Get<EventsButton>()->CommonInit(onOpen);
    _registeredButtonObjects.push_back(button);
  }
}

// The empty tiles take the places after the buttons, so that the list always has at least as many tiles.
void EventsScreen::RecalculatePlaceholders() {
  for (int i = 0; i < std::ssize(_placeholderEventList); ++i) {
    _placeholderEventList[i]->SetActive(_activeEvents < i);
    _placeholderEventList[i]->SetAsLastSibling();
  }
}

void EventsScreen::HideComingSoon() {
  if (_comingSoonScreen->IsActiveSelf()) _comingSoonScreen->SetActive(false);
}
