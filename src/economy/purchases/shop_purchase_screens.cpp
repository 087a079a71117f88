/*
 * Builds the three screens around a purchase: the cover shown during a video, the thanks and the
 * failure notice. Build creates the widgets and keeps references to those that change, so it must
 * run before Init, which fills them in. The cover watches the purchase service and closes itself,
 * while the thanks popup works out the video progress from the player's data.
 */
#include "economy/purchases/shop_purchase_screens.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "economy/products/product_package_definition.h"
#include "economy/purchases/purchase_system.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

void ShopPurchaseLoading::Build(Node& root) {
  playSounds = false;
  look::Backdrop(look::Screen(root), 0.4f);
  const look::Widget spinner = look::Icon(root, "icons/spinner", 180).At(0, 60);
  clips::Play(spinner, clips::Spin(spinner, 1.2f));
  look::Title(root, "ID_SHOP_PURCHASE_PENDING", look::kHeadingSize).At(0, -110);
}

void ShopPurchaseLoading::OnShow() { Start(CloseWhenPurchaseEnds()); }

// Its opener closes it as the video ends, and this only closes what nobody is left to close.
Task<> ShopPurchaseLoading::CloseWhenPurchaseEnds() {
  // BuyInApp names its package only at the end of the frame in which Buy was called. Without this
  // wait, a cover opened in that frame could find null and close at once.
  co_await NextFrame();
  co_await WaitUntil([] {
    return !Orvalis::ServiceLocator::GetService<Purchases::PurchaseSystem>()
                ->InAppPurchaseInProcess()
                .Value();
  });
  UiPackage::UiSystem::CloseScreen(*this);
}

void ShopPurchaseSuccessPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SHOP_PURCHASE_SUCCESS", look::Green);
  _title = popup.title;
  const look::Widget gift = look::Icon(popup.body, "icons/gift", 280);
  look::Rays(gift, 440);
  _animator = gift.Add<Animator>();
  _animator->State("Hidden", clips::Hidden(gift));
  _animator->State("Show", clips::PopIn(gift, 0.5f)).OnBool("Visible").Then("Idle");
  _animator->State("Idle", clips::Sway(gift));

  const look::ProgressParts progress = look::ProgressBar(popup.body);
  // Stays hidden for coin purchases and for a package whose videos are complete; only
  // ShowVideoProgress turns it on.
  progress.root.Hidden();
  _progressFill = progress.fill;
  _progressLabel = progress.label;
  _description = look::Paragraph(popup.body, "ID_SHOP_PURCHASE_SUCCESS_DESCRIPTION");
  closeButton = look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE");
  popup.close.OnClick([this] { Close(); });
}

void ShopPurchaseSuccessPopup::Init(TransactionLocation location, ProductPtr package, Action onRemoved) {
  // Location and product are stored first, because InitUi reads the product to decide on the
  // progress bar.
  _location = location;
  _product = std::move(package);
  Init(onRemoved);
  InitUi(std::move(onRemoved));
}

void ShopPurchaseSuccessPopup::InitUi(Action /*onRemoved*/) {
  _animator->GetNode().SetLocalScale(0);
  _animator->SetBool("Visible", true);
  if (_product && _product->IsInAppPurchase()) ShowVideoProgress();
}

void ShopPurchaseSuccessPopup::ShowVideoProgress() {
  // The + 1 stands for the video just watched, which is not stored yet. Opened after the count,
  // the popup would show one too many.
  const int watched =
      PlayerData::Current().GetShopData().GetPurchasedlookVideoTimes(_product->PackageId()) + 1;
  const int price = _product->WholePrice();
  // Videos paid for it: the player watched, and bought nothing.
  if (watched >= price) return _description->SetTerm("ID_SHOP_VIDEOS_PAID");
  _title->SetTerm("ID_SHOP_VIDEO_COUNTED");
  _description->SetTerm("ID_SHOP_VIDEOS_LEFT", price - watched);
  _progressFill->GetNode().Parent()->SetActive(true);
  // The casts keep the fraction that integer division would drop. With a price of 5 and a stored
  // count of 2, watched is 3, the bar fills to 0.6, the label reads 3/5 and the text says 2 are
  // left.
  _progressFill->SetFillAmount(static_cast<float>(watched) / static_cast<float>(price));
  _progressLabel->SetText(fmt::format("{}/{}", watched, price));
}

void ShopPurchaseFailPopup::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_SHOP_PURCHASE_ERROR", look::Red);
  look::Icon(popup.body, "emoji:😕", 220);
  _description = look::Paragraph(popup.body, "ID_SHOP_PURCHASE_ERROR_DESCRIPTION");
  closeButton = look::Button(popup.footer, "Ok", look::Green, "ID_OK");
  popup.close.OnClick([this] { Close(); });
}

void ShopPurchaseFailPopup::Init(std::string failReason, Action onClosed) {
  _description->SetTerm(std::move(failReason));
  Init(std::move(onClosed));
}
