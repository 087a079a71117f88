/*
 * Shows a ladder of three rewards in which the first is already collected and each watched video
 * collects the next. currentIndex is the step that the next video pays for; RvWatched grants it,
 * moves on and redraws. Once the index reaches the number of items, the video button gives way to
 * a closing text. Both the footer button and the close button lead back through ReturnToGame.
 */
#include "economy/lives/no_lives_screen_rv.h"

#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "economy/rewards/rewards_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"
#include "online/tavik/halvex_tavik.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/ui_button.h"

namespace {

// These values index _rvItems, so they must keep the order in which Build adds the items.
enum Step : size_t { EarnedLife, SeveralLives, UnlimitedLives };

}  // namespace

EgpRVItem& EgpRVItem::AddChild(Node& parent, std::string_view icon) {
  const look::Widget well = look::Well(parent, {244, 300});
  const look::Widget picture = look::Icon(well, icon, 170).At(0, 40);
  auto& item = well.Add<EgpRVItem>();
  item.countLabel = look::Heading(well, "").Width(220).At(0, -96);
  const look::Widget lock = look::Icon(well, "icons/lock", 84).Straddle(anchor::TopRight, -26, -20);
  const look::Widget check =
      look::Box(well, Vec2(92), look::GlossyBox(look::Green, 46)).Straddle(anchor::TopRight, -26, -20);
  look::Icon(check, "icons/check", 60).At(0, 4);

  // Shared by the current and the collected state, since an item may be collected without having
  // been current, as the first one is.
  const Clip unlocked = Clip().Active(lock, {{0, false}});
  item.itemAnimator = well.Add<Animator>();
  item.itemAnimator->State("Waiting", clips::Hidden(check));
  item.itemAnimator
      ->State("Current", clips::Pulse(picture, 0.1f).Add(unlocked).Add(clips::Hidden(check)).Loop())
      .OnTrigger(IsCurrent);
  item.itemAnimator->State("Collected", clips::PopIn(check).Add(unlocked).Add(clips::Bump(picture, 0.4f)))
      .OnTrigger(Purchased);
  return item;
}

void EgpRVItem::SetCustomText(const std::string& txt) { countLabel->SetTerm("ID_PLUS_VALUE", txt); }

void EgpRVItem::SetPurchased() { itemAnimator->SetTrigger(Purchased); }

void EgpRVItem::SetCurrent() { itemAnimator->SetTrigger(IsCurrent); }

void NoLivesScreenRV::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_MORE_LIVES_TITLE");
  const look::Widget ladder = look::Row(popup.body, 24);
  // One item for each Step, in the same order.
  for (const char* icon : {"icons/heart", "icons/heart", "icons/heart_infinite"})
    _rvItems.emplace_back(EgpRVItem::AddChild(ladder, icon));

  // The video part and the closing text are both built here, and ShowCurrentStep keeps exactly one
  // of them active.
  const look::Widget hasAds = look::Column(popup.body);
  look::Paragraph(hasAds, "ID_MORE_LIVES_DESC");
  _rvButton = look::Button(hasAds, "Video", look::Blue, "ID_MORE_LIVES_WATCH", "icons/video");
  _rvButton->aDName = ADName::add_energy_mfzs;
  _rvButton->SetRvType(RvType::AdditionalGetLive);
  hasAdsRoot = hasAds;
  allAdsWatchedRoot = look::Paragraph(popup.body, "ID_MORE_LIVES_DONE");

  look::Button(popup.footer, "Continue", look::Green, "ID_KEEP_PLAYING").Width(600).OnClick([this] {
    ReturnToGame();
  });
  popup.close.OnClick([this] { ReturnToGame(); });
}

void NoLivesScreenRV::OnInitCanvas() {
  // Read once per opening, so the amounts on the items are the same ones that AddReward later pays
  // out.
  _settings = HalvexTavik::GetItemOrDefault<_Game::Src::Config::GetLifeRVSettings>();
  _rvItems[EarnedLife]->SetupItem(1);
  _rvItems[SeveralLives]->SetupItem(_settings.LivesCount);
  _rvItems[UnlimitedLives]->SetCustomText(
      Halvex::Oskerle::Utils::TimeUtils::FormatTime(_settings.InfiniteLivesDuration, 2, true));
  // Only marks the item; going through the animator alone means that no reward is handed out for
  // this step.
  _rvItems[EarnedLife]->SetPurchased();
  currentIndex = SeveralLives;
  // Needs currentIndex to be set, as it highlights that item.
  ShowCurrentStep();
  _rvButton->Init([this] { RvWatched(); });
}

void NoLivesScreenRV::OnHide() { _rvButton->Deinit(); }

void NoLivesScreenRV::RvWatched() {
  // After the last step there is no item left to index or pay for.
  if (currentIndex >= _rvItems.size()) return;
  // AddReward gets the old index and ShowCurrentStep sees the new one: at 1, the several lives are
  // granted and item 2 lights up; at 2, the unlimited lives are granted and the index becomes 3,
  // which ends the ladder.
  AddReward(currentIndex++);
  ShowCurrentStep();
}

void NoLivesScreenRV::ReturnToGame() { UiPackage::UiSystem::CloseScreen(*this, _onClosed); }

void NoLivesScreenRV::AddReward(size_t step) {
  _rvItems[step]->SetPurchased();
  std::vector<RewardDefinition> rewards;
  // Several lives are paid as separate rewards of one life, so a count of 3 gives three entries. A
  // negative count is raised to 0, because it would otherwise turn into a huge size.
  if (step == SeveralLives)
    rewards.assign(std::max(_settings.LivesCount, 0), RewardDefinition(ERewardType::OneLive, 1));
  // A single reward whose amount is the duration, the same value that the item shows as text.
  if (step == UnlimitedLives)
    rewards.emplace_back(ERewardType::InfiniteLives, _settings.InfiniteLivesDuration);
  Orvalis::ServiceLocator::GetService<RewardsSystem>()->AddRewards(
      rewards, {TransactionLocation::NoMoreLives, Tracking::TransactionPlacement::egp,
                Tracking::TransactionSubPlacement::from_level});
}

void NoLivesScreenRV::ShowCurrentStep() {
  // False once the index equals the number of items, which also keeps the lookup below in range.
  const bool hasAds = currentIndex < _rvItems.size();
  hasAdsRoot->SetActive(hasAds);
  allAdsWatchedRoot->SetActive(!hasAds);
  if (hasAds) _rvItems[currentIndex]->SetCurrent();
}
