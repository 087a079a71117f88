/*
 * Puts a product's price on a coins button and, at a click, asks the purchase service to buy it,
 * running the optional callback when the purchase stream delivers.
 */
#include "economy/coins/coins_button_controller.h"

#include "core/services/service_locator.h"
#include "core/utils/while_alive.h"
#include "economy/purchases/purchase_system.h"
#include "ui/widgets/coins_button.h"

CoinsButtonController::CoinsButtonController(TransactionInfo info, ProductPtr product, CoinsButton& button,
                                             Action onPurchasedDelegate)
    : _onPurchasedDelegate(std::move(onPurchasedDelegate)),
      _product(std::move(product)),
      _purchaseLocation(std::move(info)) {
  // Reads the member, because the parameter `product` has been moved from by now.
  button.Init(_product->WholePrice(), WhileAlive(this, &CoinsButtonController::OnButtonClick));
}

void CoinsButtonController::OnButtonClick() {
  const auto purchases = Orvalis::ServiceLocator::GetService<Purchases::PurchaseSystem>();
  Own(purchases->Buy(_purchaseLocation, _product).Subscribe([this] { CallIfSet(_onPurchasedDelegate); }));
}
