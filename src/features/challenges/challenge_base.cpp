/*
 * Turns game messages into progress on saved challenge records. Create looks up the record's type
 * name in a registry, builds the matching class, makes its goal picture and, if asked, subscribes
 * it. From then on a message that passes the class's filter ends in OnChallengeProgressed, which
 * writes to the record and calls the owner's actions. The count lives in the record, not in the
 * object, so an object can be rebuilt from its record, but the record must outlive it.
 */
#include "features/challenges/challenge_base.h"

#include <algorithm>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "city/controller/city_controller.h"
#include "city/state/building_definition.h"
#include "city/world/place.h"
#include "core/messages/meta_messages.h"
#include "engine/async/broker.h"
#include "engine/ui/localization.h"
#include "features/challenges/challenge_data.h"
#include "features/challenges/challenge_icons_settings.h"
#include "features/challenges/challenges_system.h"
#include "level/level_messages.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/live/piece.h"
#include "pieces/model/piece_layer_def.h"
#include "pieces/piece_messages.h"
#include "pieces/rendering/goal_ui_icons_settings.h"

using namespace GlobalGameMessages;
using namespace GlobalGameMessages::GameplayMessages;
using CityBuilder::Data::EBuildingType;

namespace {

// The level goals' picture of a layer kind, or of a ball of that value.
Sprite GoalIcon(PieceLayerTypes type, std::optional<PieceValue> value = {}) {
  // A sprite found for the type and value wins; the table keyed by the layer's name is the
  // fallback, and an empty sprite comes back when neither has one.
  const GoalUIIconsSettings& icons = ChallengeIconsSettings::PiecesIconSettings();
  if (Sprite sprite = icons.GetSpriteByPieceLayerType(type, value)) return sprite;
  const auto byLayer = icons.iconsByLayer.find(ToString(type));
  return byLayer != icons.iconsByLayer.end() ? byLayer->second : Sprite();
}

bool IsListed(const std::vector<PieceLayerTypes>& types, PieceLayerTypes type) {
  return std::ranges::find(types, type) != types.end();
}

}  // namespace

ChallengeBase::ChallengeBase(ChallengeData& data, const ChallengeIconsSettings& iconSettings)
    : _data(&data), _iconSettings(&iconSettings) {}

// Ends the counting but leaves the record and the owner's actions alone, so SubscribeToEvents can
// start it again.
void ChallengeBase::Dispose() { _disposable.Clear(); }

// Clearing first makes a second call replace the handlers; doubled handlers would count one event
// twice. Overrides must call this before they add their own, or it would drop them.
void ChallengeBase::SubscribeToEvents() { _disposable.Clear(); }

int ChallengeBase::ChallengeID() const { return _data->ChallengeID(); }

bool ChallengeBase::IsChallengeComplete() const { return _data->IsChallengeComplete(); }

float ChallengeBase::GetProgressionNormalized(int offset) const {
  // The cast comes before the division, or whole-number division would drop the fraction: progress
  // 3, offset -1 and goal 5 give 0.4. The result is not clamped, so 7 of 5 gives 1.4.
  return float(_data->Progress() + offset) / float(_data->Goal());
}

std::string ChallengeBase::GetProgressAsString(int offset) const {
  return fmt::format("{} / {}", _data->Progress() + offset, _data->Goal());
}

void ChallengeBase::OnChallengeProgressed(int amount) {
  // Taken before the step, to tell the step that reaches the goal from later ones. With goal 5,
  // going from 4 by 2 gives 6 and calls both actions; one more step gives 7 and calls only the
  // progress action.
  const bool wasComplete = IsChallengeComplete();
  _data->IncrementProgress(amount);
  CallIfSet(_onProgress);
  if (!wasComplete && IsChallengeComplete()) CallIfSet(_onComplete);
}

void ChallengeBase::ForceComplete() {
  // Progress that ran past the goal comes back down to it: 7 of 5 becomes 5 of 5.
  _data->ForceComplete();
  CallIfSet(_onProgress);
  CallIfSet(_onComplete);
}

void GameplayChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  // A win lowers the flag until the next level starts, so pieces made or removed in between are
  // not counted. Subclasses must test the flag in their own handlers.
  _disposable.Add(broker::Subscribe<LevelFinishedMessage>([this](const LevelFinishedMessage& message) {
    if (message.isWin) _isIngameplay = false;
  }));
  _disposable.Add(
      broker::Subscribe<LevelStartedMessage>([this](const LevelStartedMessage&) { _isIngameplay = true; }));
}

ActivatePowerupsChallenge::ActivatePowerupsChallenge(ChallengeData& data,
                                                     const ChallengeIconsSettings& iconSettings)
    : GameplayChallenge(data, iconSettings),
      _layerTypes(PieceLayerType::GetPieceLayerTypesFromName(data.ExtraParamString())) {}

void ActivatePowerupsChallenge::SubscribeToEvents() {
  GameplayChallenge::SubscribeToEvents();
  _disposable.Add(
      broker::Subscribe<PieceLayerRemovedMessage>([this](const PieceLayerRemovedMessage& message) {
        if (!_isIngameplay || !message.piece) return;
        // The type is read from the layer that is active on the piece while the message is
        // handled, not from the message itself; a piece without one is passed over.
        const Ref<PieceLayer> active = message.piece->ActiveLayer();
        if (active && IsListed(_layerTypes, active->LayerType())) OnChallengeProgressed(1);
      }));
}

void ActivatePowerupsChallenge::GenerateGoalSprite() {
  if (_layerTypes.size() == 1) {
    _goalSprite = ChallengeIconsSettings::GetPowerupSprite(_layerTypes.front());
  } else if (_layerTypes.size() > 1) {
    _goalSprite = _iconSettings->_activatePowerupsMultiple;
  }
}

void BeatLevelsChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  _disposable.Add(broker::Subscribe<LevelFinishedMessage>([this](const LevelFinishedMessage& message) {
    if (message.isWin) OnChallengeProgressed(1);
  }));
}

void BeatLevelsChallenge::GenerateGoalSprite() { _goalSprite = _iconSettings->_beatLevelsIcon; }

BuildChallenge::BuildChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings)
    : ChallengeBase(data, iconSettings), _buildingType(EBuildingType::Basic) {
  // Only the first name is read. Without one the type stays Basic, and GetBuildingTypeFromName
  // turns an unknown name into Basic too.
  if (!data.ExtraParamString().empty())
    _buildingType = ChallengesSystem::GetBuildingTypeFromName(data.ExtraParamString().front());
}

void BuildChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  _disposable.Add(CityBuilder::CityController::OnBuildingBuilt().Subscribe(
      [this](const Ref<CityBuilder::IBuilding>& building) {
        if (building && building->Definition().Type() == _buildingType) OnChallengeProgressed(1);
      }));
}

std::string BuildChallenge::GetGoalText() const {
  // Types other than Park and Special share the last term, which fits the constructor's fallback
  // to Basic.
  const char* term = _buildingType == EBuildingType::Park      ? "ID_QUESTS_NATAURETIME_DESC"
                     : _buildingType == EBuildingType::Special ? "ID_QUESTS_SPECIAL_DESC"
                                                               : "ID_QUESTS_NEWHOME_DESC";
  return localization::Format(localization::CountedTerm(term, _data->Goal()), _data->Goal());
}

void CatchThiefChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  _disposable.Add(
      broker::Subscribe<ThiefCaughtMessage>([this](const ThiefCaughtMessage&) { OnChallengeProgressed(1); }));
}

std::string CatchThiefChallenge::GetGoalText() const {
  return localization::Format(localization::CountedTerm("ID_QUESTS_TAPJUSTICE_DESC", _data->Goal()),
                              _data->Goal());
}

CollectBallsChallenge::CollectBallsChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings)
    : GameplayChallenge(data, iconSettings) {
  // Each number in the record becomes one wanted value, with 1 as the second argument: {2, 4}
  // gives two entries.
  for (int value : data.ExtraParamInt()) _pieceValues.emplace_back(value, 1);
}

void CollectBallsChallenge::SubscribeToEvents() {
  GameplayChallenge::SubscribeToEvents();
  _disposable.Add(broker::Subscribe<PieceCreatedMessage>([this](const PieceCreatedMessage& message) {
    if (!_isIngameplay || !message.piece) return;
    const PieceValue value = message.piece->Value();
    // Both the number and its scale must agree, so an equal number on another scale does not
    // count. any_of gives a single yes or no, so a value listed twice still counts a created piece
    // once.
    const bool listed = std::ranges::any_of(_pieceValues, [&](const PieceValue& wanted) {
      return wanted.PieceValueInScale() == value.PieceValueInScale() &&
             wanted.PieceScale() == value.PieceScale();
    });
    if (listed) OnChallengeProgressed(1);
  }));
}

void CollectBallsChallenge::GenerateGoalSprite() {
  if (_pieceValues.size() == 1) {
    _goalSprite = GoalIcon(PieceLayerTypes::Merge, _pieceValues.front());
  } else if (_pieceValues.size() > 1) {
    _goalSprite = _iconSettings->_collectBallsMultiple;
  }
}

DestroyBlockersChallenge::DestroyBlockersChallenge(ChallengeData& data,
                                                   const ChallengeIconsSettings& iconSettings)
    : GameplayChallenge(data, iconSettings),
      _layerTypes(PieceLayerType::GetPieceLayerTypesFromName(data.ExtraParamString())) {}

void DestroyBlockersChallenge::SubscribeToEvents() {
  GameplayChallenge::SubscribeToEvents();
  _disposable.Add(
      broker::Subscribe<PieceLayerRemovedMessage>([this](const PieceLayerRemovedMessage& message) {
        if (!_isIngameplay || !message.piece) return;
        const Ref<PieceLayer> active = message.piece->ActiveLayer();
        if (!active) return;
        // The cast gives null for a layer whose definition is not a blocker's, and such a layer is
        // skipped even if its type is listed. The health test leaves out a blocker that still
        // stands: health 1 counts nothing, health 0 is one step.
        const auto* blocker = dynamic_cast<const PieceLayerBlockerDef*>(active->GetPieceLayerDef().get());
        if (blocker && blocker->Health() <= 0 && IsListed(_layerTypes, active->LayerType()))
          OnChallengeProgressed(1);
      }));
}

void DestroyBlockersChallenge::GenerateGoalSprite() {
  if (_layerTypes.size() == 1) {
    _goalSprite = GoalIcon(_layerTypes.front());
  } else if (_layerTypes.size() > 1) {
    // With several types no single layer's icon fits, so the record's icon name picks one of the
    // settings' pictures.
    _goalSprite = _iconSettings->GetDestroyBlockersMultiple(_data->IconName());
  }
}

void PlayFruitLevelChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  _disposable.Add(broker::Subscribe<FruitLevelFinishedMessage>(
      [this](const FruitLevelFinishedMessage&) { OnChallengeProgressed(1); }));
}

std::string PlayFruitLevelChallenge::GetGoalText() const {
  return localization::Format(localization::CountedTerm("ID_QUESTS_VITAMINS_DESC", _data->Goal()),
                              _data->Goal());
}

void PointOfInterestChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  _disposable.Add(broker::Subscribe<PointOfInterestClaimedMessage>(
      [this](const PointOfInterestClaimedMessage&) { OnChallengeProgressed(1); }));
}

std::string PointOfInterestChallenge::GetGoalText() const {
  return localization::Format(localization::CountedTerm("ID_QUESTS_TREASUREMAP_DESC", _data->Goal()),
                              _data->Goal());
}

void ReachCitizensChallenge::SubscribeToEvents() {
  ChallengeBase::SubscribeToEvents();
  // The whole amount is added at once and may jump past the goal: 45 of 50 plus 10 gives 55, and
  // the completion action is called once.
  _disposable.Add(broker::Subscribe<AddCitizensMessage>(
      [this](const AddCitizensMessage& message) { OnChallengeProgressed(message.Amount); }));
}

std::string ReachCitizensChallenge::GetGoalText() const {
  return localization::Format(localization::CountedTerm("ID_QUESTS_FULLHOUSE_DESC", _data->Goal()),
                              _data->Goal());
}

namespace challenges {

namespace {

using Constructor =
    std::function<std::shared_ptr<ChallengeBase>(ChallengeData&, const ChallengeIconsSettings&)>;

// Gives the classes one common signature, so that one map can hold them. T needs a constructor
// that takes the record and the icon settings.
template <class T>
Constructor Make() {
  return [](ChallengeData& data, const ChallengeIconsSettings& icons) {
    return std::make_shared<T>(data, icons);
  };
}

// By the type name, the class name without "Challenge".
const std::map<std::string_view, Constructor>& Registry() {
  // Built on the first call, so it does not depend on the order in which globals are initialised.
  // The keys view string literals, which last as long as the program. A new kind needs a row here,
  // since Create and TypeNames both work from this map.
  static const std::map<std::string_view, Constructor> registry{
      {"ActivatePowerups", Make<ActivatePowerupsChallenge>()},
      {"BeatLevels", Make<BeatLevelsChallenge>()},
      {"Build", Make<BuildChallenge>()},
      {"CatchThief", Make<CatchThiefChallenge>()},
      {"CollectBalls", Make<CollectBallsChallenge>()},
      {"DestroyBlockers", Make<DestroyBlockersChallenge>()},
      {"PlayFruitLevel", Make<PlayFruitLevelChallenge>()},
      {"PointOfInterest", Make<PointOfInterestChallenge>()},
      {"ReachCitizens", Make<ReachCitizensChallenge>()},
  };
  return registry;
}

}  // namespace

std::shared_ptr<ChallengeBase> Create(ChallengeData& data, const ChallengeIconsSettings& iconSettings,
                                      bool subscribe) {
  const auto found = Registry().find(data.Type());
  if (found == Registry().end()) return nullptr;
  std::shared_ptr<ChallengeBase> challenge = found->second(data, iconSettings);
  // A virtual call, so it waits for the finished object; from the base constructor it would not
  // reach the subclass. Subscribing comes last, and a caller that only wants the text and picture
  // leaves it out.
  challenge->GenerateGoalSprite();
  if (subscribe) challenge->SubscribeToEvents();
  return challenge;
}

const std::vector<std::string_view>& TypeNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const auto& [name, constructor] : Registry()) all.push_back(name);
    return all;
  }();
  return names;
}

}  // namespace challenges
