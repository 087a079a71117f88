/*
 * Plays the won level's coins into a row of pigs, one pig for each star. InitPiggyBank starts a
 * displayed count at what the pig held before the win, and the animation events then raise it star
 * by star, apart from the saved balance, which the win has already changed. The one payment made
 * from here is PayStarFromVideo, for a star earned by a video. Once ResetState marks the pig as
 * bought, stars still to come neither pay nor change the count.
 */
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
#include "ui/level_end/clear_score_screen.h"
#include "ui/widgets/ui_button.h"

using PigState = PiggyBankFeature::PiggyBankState;

namespace {

GameTrackingSystem& Analytics() { return *Orvalis::ServiceLocator::GetService<GameTrackingSystem>(); }

}  // namespace

void PiggyBankLevelWonScreen::BuildPigs(Node& body) {
  const look::Widget well =
      look::Well(body, {look::kPopupContentWidth, 230}, look::Pink.WithAlpha(0.18f)).Named("PiggyBank");
  const look::Widget pigs = look::Row(well, 4).Pin(anchor::Left, 16, 0);
  // A pig's place in this list is its star's zero-based index, which the methods below rely on.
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
  // The same lookup that PayStarsOfWonLevel uses, so the coins shown for each star match the coins
  // paid.
  _levelLabelingType = ABTestUtils::GetLevelLabeling(LevelNumber());
  // The win has paid the pig already; the screen shows it filling from where it stood before.
  _shownCoins = feature.CoinsBeforeLevelPaid(LevelNumber());
  _tooltipCoinsLbl->SetText(StringExtensions::GetAmountDecimal(_shownCoins));
  // Kept from before the first star, so later reports still tell whether the pig was full when the
  // screen opened.
  _wasCapped = ShowsFull();
  SetStateLabel();

  int awarded = 0;
  for (int star = 0; star < _starsCount; ++star)
    awarded += feature.CoinsEarnedInLevel(star, _levelLabelingType);
  // Reports all the score's stars at once: with 950 shown, a cap of 1000 and 80 awarded, it sends
  // 80 and 1000.
  Analytics().TrackPiggyBankUpdated(awarded, std::min(awarded + _shownCoins, feature.CoinsCap()), _wasCapped);
}

// Judged by the displayed count and not by the feature's state, which may be Full already because
// of this very win.
bool PiggyBankLevelWonScreen::ShowsFull() const {
  return _piggyBankFeature && _shownCoins >= _piggyBankFeature->CoinsCap();
}

PigState PiggyBankLevelWonScreen::ShownState() const {
  return ShowsFull() ? PigState::Full : PigState::Loaded;
}

void PiggyBankLevelWonScreen::ShowStars() {
  if (_isClosed) return;
  if (_starsCount > 0) return _animator->SetTrigger(ShowHash);
  _animator->SetTrigger(ShowsFull() ? ShowNoStarsFullHash : ShowNoStarsLoadedHash);
}

void PiggyBankLevelWonScreen::OnAddStartEvent() {
  ++_currentStars;
  if (_currentStars <= kMaxStars && _currentStars <= _starsCount) AddPiggyStars();
}

void PiggyBankLevelWonScreen::OnAddStartRvEvent() {
  // The base goes first, so that the payment uses the star count as the base leaves it.
  LevelWonScreen::OnAddStartRvEvent();
  PayStarFromVideo();
}

void PiggyBankLevelWonScreen::PayStarFromVideo() {
  if (_piggyBankFeature && !_pigBought) _piggyBankFeature->PayStarsOfWonLevel(_starsCount);
}

// The coins that the win paid for the star just shown, as they drop in or bounce off a full pig.
void PiggyBankLevelWonScreen::AddPiggyStars() {
  if (!_piggyBankFeature || _pigBought) return;
  // Starts from -1, so the first star gets index 0.
  const int star = ++_startAddEvent;
  ShowPig(star);
  const Ref<PiggyBankPigAnimator> pig = star < std::ssize(_pigAnimators) ? _pigAnimators[star] : nullptr;
  if (ShowsFull()) {
    _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_FULL");
    if (pig) pig->PlayFull();
    ++_piggyCoinsGiven;
    SoundsSystem::Play(SoundIds::PiggyBankFull);
    return;
  }
  _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_TOTAL");
  Start(ShowStarCoins(star));
  // Asked a second time because ShowStarCoins raises the count before its first wait: the star
  // that reaches the cap gets the fill clip, and later ones bounce off above. This needs Start to
  // run the task up to that wait.
  if (pig) ShowsFull() ? pig->PlayFillCoins() : pig->PlayAddCoins();
  SoundsSystem::Play(SoundIds::PiggyBankFill);
}

Task<> PiggyBankLevelWonScreen::ShowStarCoins(int starIndex) {
  ++_piggyCoinsGiven;
  const int coins = _piggyBankFeature->CoinsEarnedInLevel(starIndex, _levelLabelingType);
  _shownCoins = std::min(_shownCoins + coins, _piggyBankFeature->CoinsCap());
  // InitPiggyBank has reported the score's stars, so only a star that follows a video click is
  // reported here.
  if (_rvClicked) Analytics().TrackPiggyBankUpdated(coins, _shownCoins, _wasCapped);
  co_await Seconds(_coinsDelay);
  // The bank may be bought during the delay; the refresh checks for that, so the old count does
  // not replace the 0 set by ResetState.
  RefreshTooltipCoins();
}

void PiggyBankLevelWonScreen::RefreshTooltipCoins() {
  if (!_piggyBankFeature || _pigBought) return;
  _tooltipCoinsLbl->SetText(StringExtensions::GetAmountDecimal(_shownCoins));
  SetStateLabel();
}

void PiggyBankLevelWonScreen::SetStateLabel() {
  _tooltipStateLbl->SetTerm(ShowsFull() ? "ID_PIGGYBANK_TOOLTIP_FULL" : "ID_PIGGYBANK_TOOLTIP_TOTAL");
}

void PiggyBankLevelWonScreen::ShowPig(int index) {
  if (!_piggyBankFeature || index < 0 || index >= std::ssize(_pigAnimators)) return;
  _pigAnimators[index]->ShowPig(true, ShownState());
}

void PiggyBankLevelWonScreen::OnHideEvent() {
  if (_currentStars < 2 || _currentStars > _starsCount) return;
  // _currentStars counts from 1 and this clears the star before it: at the third star the index is
  // 1, the second pig. The first star has none before it.
  const int star = _currentStars - 2;
  if (star < std::ssize(_pigAnimators)) _pigAnimators[star]->HidePigObjects();
  if (!_starsAnimator.empty() && star < std::ssize(_starsAnimator))
    _starsAnimator[star]->SetTrigger(HideHash);
}

void PiggyBankLevelWonScreen::ResetState() {
  // The stars still to show paid the pig that was bought.
  _pigBought = true;
  _tooltipStateLbl->SetTerm("ID_PIGGYBANK_TOOLTIP_TOTAL");
  _tooltipCoinsLbl->SetText("0");
  const int lastStar = std::min(_starsCount, kMaxStars) - 1;
  if (lastStar >= 0 && lastStar < std::ssize(_pigAnimators)) _pigAnimators[lastStar]->PlayIdle();
}

// The header declares this instantiation extern, so its code is generated here and other includers
// link to it.
template class ClearScoreScreen<PiggyBankLevelWonScreen>;

void ClearScorePiggyBankLevelWonScreen::Build(Node& root) {
  ClearScoreScreen::Build(root);
  // _body is made by the base Build, so the pigs can only be added after it.
  BuildPigs(*_body);
}

void ClearScorePiggyBankLevelWonScreen::InitPiggyBank(PiggyBankFeature& feature, Action buyCallback) {
  PiggyBankLevelWonScreen::InitPiggyBank(feature, std::move(buyCallback));
  ShowPig(0);
}

void ClearScorePiggyBankLevelWonScreen::OnStarFilled() {
  OnAddStartEvent();
  AddPiggyStars();
}

void ClearScorePiggyBankLevelWonScreen::OnAddStartRvEvent() {
  ClearScoreScreen::OnAddStartRvEvent();
  // The feature counts the stars it has paid, so a repeated call with the same number adds
  // nothing.
  PayStarFromVideo();
  ++_currentIdle;  // The pigs keep their count.
}
