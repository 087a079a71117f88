#include "economy/main_screen/panels/city_panel.h"

#include "city/controller/city_controller.h"
#include "city/state/city_settings.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/effects/haptic_manager.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "ui/widgets/ui_button.h"

namespace {

constexpr char kCityName[] = "我的城镇";
constexpr char kCitizenIcon[] = "emoji:🙂";
constexpr float kPeopleIconSize = 68;
// A citizen's height on the screen at the town's usual zoom, as a share of the counter's icon.
constexpr float kCitizenInTown = 0.4f;

}  // namespace

void CityBadgePanel::Build(Node& root) {
  _badgeIcon = root.Get<Image>();
  _badgeAnimator = root.Add<Animator>();
  _badgeAnimator->State("Idle");
  _badgeAnimator
      ->State("RankUp",
              Clip()
                  .Scale(root, {{0, 1}, {0.3f, 0, Ease::InBack}, {0.7f, 1.6f, Ease::OutBack}, {1.2f, 1}})
                  .Event(0.3f, *this, &CityBadgePanel::ChangeBadgeEvent))
      .OnTrigger("rankup");
}

bool CityBadgePanel::UpdateState(Sprite badge, bool doAnim) {
  const bool changed = std::exchange(_badge, badge) != badge;
  if (!doAnim) ChangeBadgeEvent();
  if (doAnim && changed) _badgeAnimator->SetTrigger("rankup");
  return doAnim && changed;
}

void CityBadgePanel::ChangeBadgeEvent() { _badgeIcon->SetSprite(_badge); }

void CityPanel::Build(Node& root) {
  const look::Widget card = look::Card(root, {620, 112}).Fill();
  const look::Widget badge = look::Icon(card, "", 136).Straddle(anchor::Left, 30, 8);
  _cityBadgePanel = badge.Add<CityBadgePanel>();
  _cityBadgePanel->Build(badge);
  const look::Widget name = look::Text(card, kCityName).Size(220, 80).Pin(anchor::Left, 104, 6);
  name.As<Label>().EditFormat().richText = false;
  _nameFieldLoc = name;
  _nameField = name.Add<TextInput>();
  _nameField->label = _nameFieldLoc;
  _nameField->caret = look::Box(name, {5, 56}, look::FlatBox(look::Purple)).Named("Caret").Hidden();
  const look::Widget edit = look::Group(card, "EditCityName", {56, 56}).Pin(anchor::Left, 330, 6).Clickable();
  look::Icon(edit, "icons/pencil", 48);
  _nameFieldButton = edit.Add<UiPackage::UiButton>();
  _peopleIcon = look::Icon(card, kCitizenIcon, kPeopleIconSize).Straddle(anchor::Right, -190, 6);
  _peopleLabel = look::Text(card, "0").Size(130, 80).Pin(anchor::Right, -16, 6).Align(anchor::Left);
}

void CityPanel::Init(CityBuilder::CityController& cityController) {
  _controller = cityController;
  auto& state = cityController.State();
  state.SetName(kCityName);
  _nameFieldButton->Init([this] { OnCityNameSelected(); });
  _nameEdited =
      _nameField->EditEnded.Subscribe([this](const std::string& value) { OnCityNameChanged(value); });
  UpdateCityName();
  _languageChanged = localization::LanguageChanged().Subscribe([this] { UpdateCityName(); });
  SetPeopleLabel(state.TotalHousedPeople());
  // A level-up that is still to come brings its badge itself.
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  UpdateState(CityBuilder::Data::CityMetaSettings::Get()
                  .GetLevelInfo(state.GameLevel() < level ? level - 1 : level)
                  .badge,
              false);
}

// The field shows its own text whenever it is shown again, so it holds the name in the player's language.
void CityPanel::UpdateCityName() {
  _nameField->SetText(localization::Translate(kCityName));
  _nameFieldLoc->SetTerm(kCityName);
}

void CityPanel::OnCityNameSelected() { _nameField->BeginEditing(); }

// The city always bears its own name, whatever was typed.
void CityPanel::OnCityNameChanged(const std::string& /*value*/) {
  UpdateCityName();
  if (_controller) _controller->State().SetName(kCityName);
}

void CityPanel::SetPeopleLabel(int people) {
  _housedPeople = people;
  _peopleLabel->SetText(std::to_string(people));
}

void CityPanel::Add() { SetPeopleLabel(_housedPeople + 1); }

// Each newcomer leaves the house about as big as a citizen looks in the town, and grows into the counter's
// icon; a flight that started at the counter's size or more showed a face several times a citizen's height.
void CityPanel::AddPeople(int count, Vec3 start) {
  const Vec3 from(UiRect::Of(GetNode()).ScreenToLocal(start).value_or(Vec2(0)), 0);
  const Vec3 to = GetNode().InverseTransformPoint(_peopleIcon->Position());
  for (int i = 0; i < count; ++i) {
    auto& citizen = look::Icon(GetNode(), kCitizenIcon, kPeopleIconSize).Add<FlyingToTargetUIElement>();
    citizen.NeedDestroyOnDisable = true;
    citizen.scaleCurve = Curve{{0, kCitizenInTown}, {1, 1, Ease::OutQuad}};
    citizen.FlyToTarget([this] { OnCitizenArrived(); }, from, to, 0.5f, 0.1f * float(i), 0);
  }
}

void CityPanel::OnCitizenArrived() {
  PlayPeopleBounceAnimation();
  Add();
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
      HapticManager::HapticDuration::HumanCounterUI);
  SoundsSystem::Play("meta_citizens_counter");
}

void CityPanel::PlayPeopleBounceAnimation() {
  if (!_tweener.IsActive()) _tweener = tween::PunchScale(_peopleIcon, Vec3(1.2f), 0.25f);
}
