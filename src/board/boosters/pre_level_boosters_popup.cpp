/*
 * Runs the choice of boosters before a level: a controller decides whether to ask, one popup shows
 * the goals and a slot for each kind, and another sells a kind that has run out. The selection
 * lives in PrelevelBoostersSystem; slots write to it on a tap and read it back to draw themselves.
 * Show empties it first, Play consumes it, and leaving by the exit button empties it again. In
 * both popups Build makes the widgets that Init then fills.
 */
#include "board/boosters/pre_level_boosters_popup.h"

#include "board/boosters/pre_level_booster_popup_controller.h"
#include "board/boosters/prelevel_boosters_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/utils/time_utils.h"
#include "core/utils/while_alive.h"
#include "economy/end_game_offer/egp_screen.h"
#include "economy/purchases/purchase_system.h"
#include "engine/engine.h"
#include "level/file/level_definition.h"
#include "level/progression/level_info.h"
#include "look/kit.h"
#include "publisher/ads/ad.h"
#include "ui/goals/goals_ui.h"
#include "ui/level_end/rewards_ui_handler.h"
#include "ui/screens/ui_system.h"

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

PrelevelBoostersSystem& Selection() { return *ServiceLocator::GetService<PrelevelBoostersSystem>(); }
PreLevelBoostersInventory& Inventory() { return PlayerData::Current().GetPreLevelBoostersInventory(); }
int CurrentLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

// One kind in the popup. A tap selects it, puts it back, or offers its package; an infinite one stays
// selected.
class PreLevelBoosterSlot : public Component {
 public:
  void Build(Node& root, const PreLevelBoosterDef& booster) {
    // Only the address is kept, so the definition must outlive the slot.
    _booster = &booster;
    _background = look::Widget(root).OnClick([this] { OnClick(); });
    _icon = look::Icon(root, "", 120).At(0, 7);
    _icon->SetSprite(booster.Icon());
    _lockIcon = look::Icon(root, "icons/lock", 92).At(0, 7);
    // One badge is kept in two ways: as a node to show or hide, and as a label for the count.
    const look::Widget badge = look::Badge(root, "").Straddle(anchor::BottomRight, -14, 18);
    _amountBg = badge;
    _amount = badge;
    _plus = look::Badge(root, "+", look::Green).Straddle(anchor::BottomRight, -14, 18);
    _tick = look::Icon(root, "goals/done", 76).Straddle(anchor::BottomRight, -14, 18);
    _infiniteTimeLbl = look::Title(root, "", look::kMinTextSize).Straddle(anchor::Top);
    _isInfinite = InfiniteSeconds() > 0;
    // Has to come last, since it writes to the widgets made above. An infinite kind starts
    // selected, any other starts unselected.
    SetSelected(_isInfinite);
  }

  void OnFrame() override {
    if (!_isInfinite) return;
    const int seconds = InfiniteSeconds();
    // The label goes blank when the time is up, while the flag set in Build stays as it is.
    _infiniteTimeLbl->SetText(seconds > 0 ? Halvex::Oskerle::Utils::TimeUtils::FormatTime(seconds, 2, false)
                                          : "");
  }

 private:
  enum class State { Blocked, Empty, Available, Selected };

  int Amount() const { return Inventory().GetBoosterAmountOfType(_booster->Type()); }
  int InfiniteSeconds() const { return Inventory().GetInfinitePreBoosterDurationSeconds(_booster->Type()); }

  State GetState() const {
    // Asked first, so that a selected kind shows its tick whatever its stock or level: an infinite
    // one with an amount of 0 is Selected, not Empty.
    if (Selection().IsSelected(_booster->Type())) return State::Selected;
    // Reaching the level is enough: with an unlock level of 6, level 5 is blocked and level 6 is
    // not.
    if (CurrentLevel() < _booster->UnlockLevel()) return State::Blocked;
    return Amount() > 0 ? State::Available : State::Empty;
  }

  void OnClick() {
    switch (GetState()) {
      case State::Blocked: return;
      case State::Available: return SetSelected(true);
      // For an infinite kind this selects it again, so the tap changes nothing; any other kind is
      // put back.
      case State::Selected: return SetSelected(_isInfinite);
      case State::Empty:
        // The offer's Init uses the product without a check, so a kind without one must not open
        // it.
        if (!_booster->ProductDefinition()) return;
        UiSystem::ShowScreen<BuyPreLevelBoosterPopup>()->Init(
            *_booster, WhileAlive(this, &PreLevelBoosterSlot::OnOfferClosed));
    }
  }

  // Runs after a purchase and after a plain close alike, and the stock tells them apart: with 3
  // bought the kind is selected at once, with 0 it stays unselected and keeps its plus.
  void OnOfferClosed() { SetSelected(Amount() > 0); }

  void SetSelected(bool selected) {
    // One of a kind is taken into the level, however many the player owns.
    selected ? Selection().ActivatePreLevelBooster(_booster->Type(), 1)
             : Selection().DeActivatePreLevelBooster(_booster->Type());
    // Read after the change above, so the drawing follows the new selection. Each state shows one
    // of lock, plus, amount and tick, and hides the other three.
    const State state = GetState();
    _background->box = look::GlossyBox(selected ? look::Green : look::Blue, 48);
    _amount->SetText(std::to_string(Amount()));
    _icon->GetNode().SetActive(state != State::Blocked);
    _lockIcon->SetActive(state == State::Blocked);
    _plus->SetActive(state == State::Empty);
    _amountBg->SetActive(state == State::Available);
    _tick->SetActive(state == State::Selected);
  }

  const PreLevelBoosterDef* _booster = nullptr;
  Ref<Image> _background;
  Ref<Image> _icon;
  Ref<Node> _lockIcon;
  Ref<Node> _amountBg;
  Ref<Label> _amount;
  Ref<Node> _plus;
  Ref<Node> _tick;
  Ref<Label> _infiniteTimeLbl;
  bool _isInfinite = false;
};

}  // namespace

void PreLevelBoosterPopupController::Show(bool isRetry, Action playCallback, Action closeCallback) {
  // Comes before the level check, so that a selection left from an earlier attempt is not carried
  // into a level that starts without the popup.
  Selection().ClearActiveBoosters();
  if (CurrentLevel() < Selection().PopUpUnlockLevel) return CallIfSet(playCallback);
  UiSystem::ShowScreen<PreLevelBoostersPopup>()->Init(isRetry, std::move(playCallback),
                                                      std::move(closeCallback));
}

void PreLevelBoostersPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_LEVEL_LPLEVEL");
  _exitButton = popup.close;
  look::Caption(popup.body, "ID_GOALS");
  _goalsUi = GoalsUi::AddChild(look::Well(popup.body, {look::kPopupContentWidth, 220}), {720, 180});
  look::Caption(popup.body, "ID_PRELEVELBOOSTER_ONBOARDIN_DESC");
  _slotsParent = look::Row(popup.body);
  look::Spacer(popup.body, 10);
  const look::Widget play = look::Button(popup.footer, "Play", look::Green, "ID_PLAY");
  _playButton = play;
  _playButtonText = play;
}

void PreLevelBoostersPopup::Init(bool isRetry, Action play, Action close) {
  const auto level = PlayerData::Current().GetPlayerProgressionData().PlayLevelInfo().definition;
  // A level without a definition or data leaves the goals unfilled, while the slots and buttons
  // still work.
  if (level && level->HasLevelData()) {
    // The goals come from a clone, which keeps the display apart from the level's own data.
    _goalsUi->Init(level->GetLevelData()._levelGoalsData.Clone().Goals());
    _goalsUi->Show();
  }
  for (const PreLevelBoosterDef& booster : Selection().PreLevelBoosterDefs()) {
    const look::Widget slot =
        look::Box(*_slotsParent, {168, 168}, {}).Named("Slot_" + ToString(booster.Type()));
    slot.Add<PreLevelBoosterSlot>().Build(slot, booster);
  }
  _playButtonText->SetTerm(isRetry ? "ID_RETRY" : "ID_PLAY");
  _playButton->AddListener([this, play] {
    // Input goes off first, so that a second tap during the closing cannot consume the boosters
    // again.
    DisableInput();
    Selection().ConsumeSelectedBoosters();
    UiSystem::CloseScreen<PreLevelBoostersPopup>(play);
  });
  _exitButton->GetNode().SetActive(close != nullptr);
  _exitButton->AddListener([this, close] {
    DisableInput();
    // Nothing has been consumed at this point, so dropping the selection costs the player nothing.
    Selection().ClearActiveBoosters();
    UiSystem::CloseScreen<PreLevelBoostersPopup>(close);
  });
  AD::DelayOpenPlaque(ADName::game_fail, 1);
}

void PreLevelBoostersPopup::OnRemove() { _goalsUi->Deinit(); }

void BuyPreLevelBoosterPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "");
  _title = popup.title;
  _closeButton = popup.close;
  const look::Widget picture = look::Group(popup.body, "Picture", {360, 330});
  look::Rays(picture, 520);
  _icon = look::Icon(picture, "", 260);
  _amount = look::Title(picture, "").Straddle(anchor::BottomRight, 0, 40);
  _description = look::Paragraph(popup.body, "");
  const look::Widget buy = look::PriceButton(popup.footer, "Buy", look::Green, "ID_BUY", "");
  _buyButton = buy;
  _price = buy;
  egp::AddTopBar(root);
}

// The booster must have a product; the slot checks this before it opens the popup.
void BuyPreLevelBoosterPopup::Init(const PreLevelBoosterDef& booster, Action onClosed) {
  const ProductPtr package = booster.ProductDefinition();
  _title->SetTerm(package->Name());
  _description->SetTerm(package->Description());
  _icon->SetSprite(booster.Icon());
  // Shows the amount of the package's first reward only, or 0 if it has none.
  _amount->SetTerm("ID_X_VALUE", package->Rewards().empty() ? 0 : package->Rewards().front().Amount);
  _price->SetText(package->GetLocalizedProductPrice());
  GetNode().GetInChildren<RewardsUIHandler>(Search::All)->ShowBarUI();

  // Shared by the close button and a successful purchase. The caller's callback is not told which
  // it was and has to look at the stock.
  const Action close = [this, onClosed] {
    DisableInput();
    UiSystem::CloseScreen<BuyPreLevelBoosterPopup>(onClosed);
  };
  _closeButton->AddListener(close);
  _buyButton->AddListener([this, package, close] {
    const TransactionInfo info(TransactionLocation::PreLevelBoosters,
                               Tracking::TransactionPlacement::pre_game_booster_popup,
                               Tracking::TransactionSubPlacement::from_level);
    // Only success closes the popup. A failed purchase does nothing here and input is still on, so
    // the player can try again or leave.
    Own(ServiceLocator::GetService<Purchases::PurchaseSystem>()
            ->Buy(info, package)
            .Subscribe([close](const ProductPtr&) { close(); }, [](const std::string&) {}));
  });
}
