// The season pass's hand-out: the claim of a tier's slot, the leftovers of an ended season and the purchase
// of the pass.
#include <algorithm>

#include "city/build/special_building_screen.h"
#include "city/stash/building_stash.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/persistence/persistence_data_system.h"
#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "economy/purchases/purchase_system.h"
#include "economy/shop/shop_screen.h"
#include "engine/engine.h"
#include "features/season_pass/season_pass_system.h"
#include "features/season_pass/season_pass_ui_controller.h"
#include "level/effects/haptic_manager.h"
#include "live/features_system.h"
#include "online/tavik/native_cross_promo_canvas.h"
#include "ui/screens/ui_system.h"
#include "ui/tweens/tween_group.h"

using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;
using Tracking::TransactionSubPlacement;
using UiPackage::UiSystem;

namespace {

// Shared by the plain leftovers and the chests, so both are booked under the same source.
const TransactionInfo kLeftoversTransaction(TransactionLocation::SeasonPass,
                                            TransactionPlacement::glimmerfold_pass_end,
                                            TransactionSubPlacement::from_events);

// Null when the home screen is not on the stack, so callers test it before use.
Ref<CityMainScreen> Home() { return UiSystem::GetStackedUiScreen<CityMainScreen>(); }

}  // namespace

void SeasonPassSystem::SetCityMainScreenController(CityMainScreenController& controller) {
  _cityMainScreenController = controller;
}

void SeasonPassSystem::AddSafeReward(const RewardDefinition& reward, const TransactionInfo& info) {
  AddReward(reward, info);
  _tracking.TrackSeasonSafeClaimed(reward.Amount, !_data->PremiumBought());
}

// The video variant is found by adding one to the base value, so in the enum each of the two
// placements must be followed directly by its video counterpart.
Tracking::TransactionPlacement SeasonPassSystem::GetPlacement(bool free, bool rv) {
  const auto base =
      free ? TransactionPlacement::glimmerfold_pass : TransactionPlacement::glimmerfold_pass_premium;
  return TransactionPlacement(int(base) + (rv ? 1 : 0));
}

// The location is judged at the time of the call: the same slot is booked to the pre-season when
// no season is available.
TransactionInfo SeasonPassSystem::SlotTransaction(Tracking::TransactionPlacement placement) const {
  const auto location =
      IsSeasonPassAvailable() ? TransactionLocation::SeasonPass : TransactionLocation::PreSeasonPass;
  return {location, placement, TransactionSubPlacement::from_events};
}

// Hands out one slot that the caller has already marked as claimed. A special building comes
// first, then a chest, then the offer to double, and otherwise the rewards simply fly. Each path
// ends in OnRewardGiven, which runs the caller's callback. The rewards and the callback are kept
// in members until then, so one hand-out must finish before the next begins.
void SeasonPassSystem::GiveRewards(int index, bool free, Action onRewardsGiven) {
  SoundsSystem::Play(SoundIds::JinglePerfect);
  _onRewardsGiven = std::move(onRewardsGiven);
  // Asked for once and kept, so that the amounts granted, offered and animated are the same.
  _currentRewards = GetMilestoneRewards(index, free);
  const ChestSettings::ChestType chest = GetChestType(index, free);
  const Action given = [this, index, free] { OnRewardGiven(index, free); };
  const auto special =
      std::ranges::find(_currentRewards, ERewardType::SpecialBuilding, &RewardDefinition::Type);
  if (special != _currentRewards.end()) {
    const BuildingDefinition* definition = ShowPopupForSpecialBuildingGiven(*special, given);
    // Null means that the name is unknown. The popup method has then run the callback itself, and
    // there is no building to add to the stash.
    if (definition) {
      ServiceLocator::GetService<FeaturesSystem>()->GetFeature<BuildingStash>()->AddPendingBuilding(
          definition->ID());
    }
  } else if (chest != ChestSettings::ChestType::None) {
    OpenChest(chest, _currentRewards, given);
    // Granted in this same call, without waiting for the chest's callback, which only finishes the
    // hand-out.
    AddRewards(_currentRewards, SlotTransaction(free ? TransactionPlacement::glimmerfold_pass_chest
                                                     : TransactionPlacement::glimmerfold_pass_premium_chest));
  } else if (index != 0 && !_currentRewards.empty()) {
    // The tier's first reward is granted before the offer shows, since the slot is claimed already: a quit
    // while it is up must not lose it. The video's second grant comes when it has been watched.
    AddReward(_currentRewards.front(), SlotTransaction(GetPlacement(free, false)));
    // Tier 0 does not come this way, so it is handed out without an offer to double.
    const auto closed = [this, index, free](bool watched) { GrantDoubled(index, free, watched); };
    if (_seasonPassUiController) {
      _seasonPassUiController->ShowGiveRewardScreen(_currentRewards.front(), closed);
    } else {
      // Without a UI there is no offer, but the hand-out must still finish, so it goes on as if
      // the video was declined.
      closed(false);
    }
  } else {
    // Granted before it flies: a slot is marked claimed already, so a quit meanwhile must not lose it.
    AddRewards(_currentRewards, SlotTransaction(GetPlacement(free, false)));
    AddAnimatedRewards(_currentRewards, given);
  }
  // Reached on every path, and it does not wait for the popup, chest or animation to finish.
  _tracking.TrackSeasonMilestoneClaimed(index, free);
}

// Only the tier's first reward is offered, and a watched video pays it a second time.
void SeasonPassSystem::GrantDoubled(int index, bool free, bool watched) {
  // The first grant was made in GiveRewards. With a reward of 50 and a watched video, 50 more are
  // added here and the animation shows 100; without the video nothing is added and 50 fly.
  const RewardDefinition reward = _currentRewards.front();
  if (watched) AddReward(reward, SlotTransaction(GetPlacement(free, true)));
  RewardDefinition shown = reward;
  if (watched) shown.Amount *= 2;
  AddAnimatedRewards({shown}, [this, index, free] { OnRewardGiven(index, free); });
}

void SeasonPassSystem::OnRewardGiven(int index, bool free) {
  if (_seasonPassUiController) _seasonPassUiController->OnRewardGiven(index, free);
  // The member is emptied before the callback runs, so it runs once, and a callback that starts
  // another hand-out does not have its new callback wiped.
  CallIfSet(std::exchange(_onRewardsGiven, nullptr));
}

// Only shows the rewards; granting them is up to the caller. The controller is looked up a frame
// later, when the timer fires, and if there is none by then onFinished runs at once so that the
// chain does not stall.
void SeasonPassSystem::AddAnimatedRewards(std::vector<RewardDefinition> rewards, Action onFinished) {
  _disposables.Add(timers::AfterFrames(1, [this, rewards = std::move(rewards), onFinished] {
    if (!_seasonPassUiController) return CallIfSet(onFinished);
    _seasonPassUiController->AnimateRewards(rewards, onFinished);
  }));
}

// Returns the building, or null if no building has that name. The close callback is passed on or
// run in both cases, so the caller must not run it again.
const BuildingDefinition* SeasonPassSystem::ShowPopupForSpecialBuildingGiven(const RewardDefinition& reward,
                                                                             Action closeCallback) {
  const BuildingDefinition* definition =
      CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuildingByName(reward.SpecialId);
  if (!definition) {
    logging::Error("SeasonPass: no special building is named {}", reward.SpecialId);
    CallIfSet(closeCallback);
    return nullptr;
  }
  UiSystem::ShowScreen<SpecialBuildingScreen>(
      [definition](SpecialBuildingScreen& screen) {
        ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
            HapticManager::HapticDuration::SpecialBuildingUnlocked);
        screen.Init(*definition, nullptr);
      },
      std::move(closeCallback));
  return definition;
}

void SeasonPassSystem::OpenChest(ChestSettings::ChestType chestType,
                                 const std::vector<RewardDefinition>& rewards, Action onRewardGiven) {
  ChestUtils::OpenChest(chestType, rewards, std::move(onRewardGiven));
}

// Takes over the leftovers, which must already be filled and sorted. The plain rewards go first,
// then ClaimLeftovers grants the chests and buildings, and OpenLeftoversAfterSeasonEnds shows them
// one by one. The home screen's elements and the cross promotion stay hidden until that last step.
void SeasonPassSystem::AddLeftoversRewardsAfterSeasonEnds(std::unique_ptr<SeasonPassRewards> leftovers,
                                                          Action rewardsEndFinished) {
  if (const Ref<CityMainScreen> home = Home()) home->ShowHideAll().PlayForward();
  NativeCrossPromoCanvas::Hide();
  _leftovers = std::move(leftovers);
  _rewardsEndFinished = std::move(rewardsEndFinished);
  _tracking.TrackRewardLeftoversClaimed(RewardsMilestoneCount());
  // Held to the end of the method, so that the grant and the claim marks are saved together. The
  // animation starts a frame later, after the group has closed.
  const SaveGroup claim = PersistenceDataSystem::SaveTogether();
  AddRewards(_leftovers->RewardsNotClaimed(), kLeftoversTransaction);
  _leftovers->ClaimMilestoneRewards();
  AddAnimatedRewards(_leftovers->RewardsNotClaimed(), [this] { ClaimLeftovers(); });
}

// Claims and grants what remains before the first chest opens, so a quit between two of them does
// not lose the rest. The lists are only read here; the opening step takes the entries off.
void SeasonPassSystem::ClaimLeftovers() {
  std::optional<SaveGroup> claim(PersistenceDataSystem::SaveTogether());
  for (const RewardsNChest& chest : _leftovers->RewardChestsNotClaimed()) {
    _leftovers->ClaimChest(chest);
    AddRewards(chest.Rewards(), kLeftoversTransaction);
  }
  for (const RewardsNChest& special : _leftovers->SpecialRewardsNotClaimed()) {
    if (_cityMainScreenController) _cityMainScreenController->AddSpecialBuilding(special.Rewards().front());
    _leftovers->ClaimSpecialReward(special);
  }
  // Ends the group before any screen opens, so that the claims do not wait for the player.
  claim.reset();
  OpenLeftoversAfterSeasonEnds();
}

// Each call shows one item and passes itself on as the callback for the next. Two chests and one
// building take four calls: chest, chest, building, and the last one restores the home screen. It
// ends because each item is taken off its list before it is shown.
void SeasonPassSystem::OpenLeftoversAfterSeasonEnds() {
  const Action again = [this] { OpenLeftoversAfterSeasonEnds(); };
  // An entry without a chest type has nothing to open and is passed over within the same call.
  while (const std::optional<RewardsNChest> chest = _leftovers->GetNextChest()) {
    if (chest->ChestType() == ChestSettings::ChestType::None) continue;
    return OpenChest(chest->ChestType(), chest->Rewards(), again);
  }
  if (const std::optional<RewardsNChest> special = _leftovers->GetNextSpecialReward()) {
    if (_cityMainScreenController) {
      return _cityMainScreenController->AddSpecialBuildingLeftoverToPlayerState(special->Rewards().front(),
                                                                                again);
    }
    // With no controller to show the building, go straight on to the next item.
    return again();
  }
  if (const Ref<CityMainScreen> home = Home()) home->ShowHideAll().PlayBackward();
  NativeCrossPromoCanvas::Show(1);
  CallIfSet(std::exchange(_rewardsEndFinished, nullptr));
}

void SeasonPassSystem::BuyProduct(const TransactionInfo& info, ProductPtr product,
                                  std::function<void(ProductPtr)> onProductPurchased,
                                  Action onProductFailed) {
  Ref<ShopScreen> shop = UiSystem::GetStackedUiScreen<ShopScreen>();
  if (!shop) {
    // Read before the shop is shown, because the shop then becomes the top screen. From home it
    // opens without transitions and without a close button.
    const bool inHome = UiSystem::IsTopScreen<CityMainScreen>();
    shop = UiSystem::ShowScreen<ShopScreen>(nullptr, nullptr, /*ignoreTransitions=*/inHome);
    shop->Init(info, /*autoClose=*/true, /*showCloseButton=*/!inHome);
  }
  const auto purchased = [this, onProductPurchased = std::move(onProductPurchased)](ProductPtr bought) {
    // The shop reports every watched video; only the last of the price buys the pass.
    if (!ServiceLocator::GetService<Purchases::PurchaseSystem>()->isShowReward) return;
    // The caller's callback may be empty. When set, it runs before the sound and the tracking.
    if (onProductPurchased) onProductPurchased(bought);
    SoundsSystem::Play(SoundIds::JingleImpressive);
    _tracking.TrackSeasonPurchased(bought->Name());
  };
  shop->BuyProduct(info, std::move(product), purchased, std::move(onProductFailed));
}
