/*
 * Answers each request for a screen by asking the creators of its kind in turn. Init puts the
 * defaults into the same storage that AddDelegate fills for features, so a default is a creator
 * like any other. The public requests differ only in the creator type they give FirstScreen, and
 * that type selects the creators it walks.
 */
#include "live/screen_factory_system.h"

#include "economy/purchases/shop_purchase_screens.h"
#include "engine/base/logging.h"
#include "ui/level_end/clear_score_level_won_screen.h"
#include "ui/screens/ui_system.h"

namespace {

using UiPackage::UiSystem;

// The game's standard screens.
namespace DefaultScreensCreator {

constexpr char Id[] = "default";

Ref<LevelWonScreen> DefaultWinScreen(const GoalList& goals, int levelNumber, int starsCount,
                                     const Action& buttonCallback) {
  logging::Error("ClearScoreLevelWonScreen");
  // The lambda holds copies of the goals and the callback, so it does not depend on the caller's
  // references when the screen is set up.
  return UiSystem::ShowScreen<ClearScoreLevelWonScreen>(
      [=](LevelWonScreen& screen) { screen.Init(goals, levelNumber, starsCount, buttonCallback); });
}

Ref<ShopPurchaseSuccessPopup> DefaultShopPurchaseSuccessPopup(
    TransactionLocation location, const std::shared_ptr<ProductPackageDefinition>& product,
    const Action& onRemoved) {
  return UiSystem::ShowScreen<ShopPurchaseSuccessPopup>(
      [=](ShopPurchaseSuccessPopup& popup) { popup.Init(location, product, onRemoved); });
}

// The location is there only to fit the creator type; this screen needs no setup.
Ref<ShopPurchaseLoading> DefaultShopPurchaseLoading(TransactionLocation /*location*/) {
  return UiSystem::ShowScreen<ShopPurchaseLoading>();
}

// A feature's creator needs a priority above 0 to be sure of being asked before these.
void AddDefaultDelegates(ScreenFactorySystem& factory) {
  factory.AddDelegate<ScreenFactorySystem::LevelWonScreenCreator>(DefaultWinScreen, Id, 0);
  factory.AddDelegate<ScreenFactorySystem::ShopPurchaseSuccessPopupCreator>(DefaultShopPurchaseSuccessPopup,
                                                                            Id, 0);
  factory.AddDelegate<ScreenFactorySystem::ShopPurchaseLoadingCreator>(DefaultShopPurchaseLoading, Id, 0);
}

}  // namespace DefaultScreensCreator
}  // namespace

void ScreenFactorySystem::Init(std::function<void()> onSystemInit) {
  // The defaults go in before the callback is handed on, so that whatever it sets off finds a
  // creator for each kind of screen.
  DefaultScreensCreator::AddDefaultDelegates(*this);
  OnInit(onSystemInit);
}

// By index, because a creator may add and remove creators while it is being asked.
template <class Creator, class... Args>
typename Creator::result_type ScreenFactorySystem::FirstScreen(const Args&... args) const {
  for (int index = 0; index < _delegateStorage.GetDelegatesCount<Creator>(); ++index) {
    // A null screen means that the creator declines. With creators of priority 5 and 0, index 0 is
    // asked first and index 1 only if that gives null. The arguments stay const here, so one that
    // declines leaves them whole for the next.
    if (const auto screen = _delegateStorage.GetDelegate<Creator>(index)(args...)) return screen;
  }
  return nullptr;
}

Ref<LevelWonScreen> ScreenFactorySystem::LevelWonScreen(const Goals& goals, int levelNumber, int starsCount,
                                                        const Action& closeCallback) const {
  return FirstScreen<LevelWonScreenCreator>(goals, levelNumber, starsCount, closeCallback);
}

Ref<ShopPurchaseSuccessPopup> ScreenFactorySystem::ShopPurchaseSuccessPopup(
    TransactionLocation location, const std::shared_ptr<ProductPackageDefinition>& product,
    const Action& onRemoved) const {
  return FirstScreen<ShopPurchaseSuccessPopupCreator>(location, product, onRemoved);
}

Ref<ShopPurchaseLoading> ScreenFactorySystem::ShopPurchaseLoadingScreen(TransactionLocation location) const {
  return FirstScreen<ShopPurchaseLoadingCreator>(location);
}
