#include "features/piggy_bank/piggy_bank_level_won_screen.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/string_extensions.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "features/piggy_bank/piggy_bank_screens.h"
#include "look/kit.h"
#include "online/ab/ab_test_utils.h"
#include "online/tracking/game_tracking_system.h"
#include "ui/widgets/ui_button.h"

using PigState = PiggyBankFeature::PiggyBankState;

namespace {

GameTrackingSystem& Analytics() { return *Orvalis::ServiceLocator::GetService<GameTrackingSystem>(); }

}  // namespace

void PiggyBankLevelWonScreen::BuildPigs(Node& body) {
  const look::Widget well =
      look::Well(body, {look::kPopupContentWidth, 230}, look::Pink.WithAlpha(0.18f)).Named("PiggyBank");
  const look::Widget pigs = look::Row(well, 4).Pin(anchor::Left, 16, 0);
  for (int star = 0; star < kMaxStars; ++star)
    _pigAnimators.push_back(PiggyBankPigAnimator::AddTo(pigs, 120));
  const look::Widget total = look::Column(well, 0).Pin(anchor::Left, 430, 0);
  _tooltipStateLbl = look::Caption(total, "ID_PIGGYBANK_TOOLTIP_TOTAL");
  _tooltipCoinsLbl = look::Amount(total, "icons/coin", "0", 64);
  _pigBuyButton = look::IconButton(well, "PigBuy", look::Green, "piggy/pig", 150).Pin(anchor::Right, -20, 0);
  // The tap that continues lies under the card's content, so that the pig's button takes its own.
  _tapToContinueButton->GetNode().SetAsFirstSibling();
}

void PiggyBankLevelWonScreen::InitPiggyBank(PiggyBankFeature& feature, Action buyPiggyCallback) {
  _piggyBankFeature = feature;
  _pigBuyButton->Init(std::move(buyPiggyCallback));
  _levelLabelingType = ABTestUtils::GetLevelLabeling(LevelNumber());
  _tooltipCoinsLbl->SetText(feature.CoinsStr());
  _wasCapped = feature.State() == PigState::Full;
  SetStateLabel();

  int awarded = 0;
  for (int star = 0; star < _starsCount; ++star)
    awarded += feature.CoinsEarnedInLevel(star, _levelLabelingType);
  Analytics().TrackPiggyBankUpdated(awarded, std::min(awarded + feature.Coins(), feature.CoinsCap()),
                                    _wasCapped);
}

void PiggyBankLevelWonScreen::ShowStars() {
  if (_isClosed) return;
  if (_starsCount > 0) return _animator->SetTrigger(ShowHash);
  const bool full = _piggyBankFeature && _piggyBankFeature->State() == PigState::Full;
  _animator->SetTrigger(full ? ShowNoStarsFullHash : ShowNoStarsLoadedHash);
}

void PiggyBankLevelWonScreen::OnAddStartEvent() {
  ++_currentStars;
  if (_currentStars <= kMaxStars && _currentStars <= _starsCount) AddPiggyStars();
}

void PiggyBankLevelWonScreen::AddPiggyStars() {
  if (!_piggyBankFeature) return;
  const int star = ++_startAddEvent;
  ShowPig(star);
  const Ref<PiggyBankPigAnimator> pig = star < std::ssize(_pigAnimators) ? _pigAnimators[star] : nullptr;
  if (_piggyBankFeature->State() == PigState::Full) {
    _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_FULL");
    if (pig) pig->PlayFull();
    _piggyBankFeature->AddCoinsLost(_piggyBankFeature->CoinsEarnedInLevel(star, _levelLabelingType));
    ++_piggyCoinsGiven;
    SoundsSystem::Play(SoundIds::PiggyBankFull);
    return;
  }
  _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_TOTAL");
  Start(GiveStarCoins(star));
  if (pig) _piggyBankFeature->State() == PigState::Full ? pig->PlayFillCoins() : pig->PlayAddCoins();
  SoundsSystem::Play(SoundIds::PiggyBankFill);
}

Task<> PiggyBankLevelWonScreen::GiveStarCoins(int starIndex) {
  ++_piggyCoinsGiven;
  const int coins = _piggyBankFeature->CoinsEarnedInLevel(starIndex, _levelLabelingType);
  _piggyBankFeature->AddCoins(coins);
  if (_rvClicked) Analytics().TrackPiggyBankUpdated(coins, _piggyBankFeature->Coins(), _wasCapped);
  co_await Seconds(_coinsDelay);
  RefreshTooltipCoins();
}

void PiggyBankLevelWonScreen::RefreshTooltipCoins() {
  if (!_piggyBankFeature) return;
  _tooltipCoinsLbl->SetText(_piggyBankFeature->CoinsStr());
  SetStateLabel();
}

void PiggyBankLevelWonScreen::SetStateLabel() {
  const bool full = _piggyBankFeature && _piggyBankFeature->State() == PigState::Full;
  _tooltipStateLbl->SetTerm(full ? "ID_PIGGYBANK_TOOLTIP_FULL" : "ID_PIGGYBANK_TOOLTIP_TOTAL");
}

void PiggyBankLevelWonScreen::ShowPig(int index) {
  if (!_piggyBankFeature || index < 0 || index >= std::ssize(_pigAnimators)) return;
  _pigAnimators[index]->ShowPig(true, _piggyBankFeature->State());
}

void PiggyBankLevelWonScreen::OnHideEvent() {
  if (_currentStars < 2 || _currentStars > _starsCount) return;
  const int star = _currentStars - 2;
  if (star < std::ssize(_pigAnimators)) _pigAnimators[star]->HidePigObjects();
  if (!_starsAnimator.empty() && star < std::ssize(_starsAnimator))
    _starsAnimator[star]->SetTrigger(HideHash);
}

void PiggyBankLevelWonScreen::ResetState() {
  _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_TOTAL");
  _tooltipCoinsLbl->SetText("0");
  const int lastStar = std::min(_starsCount, kMaxStars) - 1;
  if (lastStar >= 0 && lastStar < std::ssize(_pigAnimators)) _pigAnimators[lastStar]->PlayIdle();
}
