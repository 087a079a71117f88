#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

// What a live feature offers beneath the end-game offer, such as the season's pass with its extra moves.
class EgpExtraOffer : public Component {
 public:
  // Each time the offer opens. A purchase here calls `playOn`, which plays on as the offer's own does.
  virtual void Init(const TransactionInfo& info, Action playOn) = 0;
  // As the offer goes.
  virtual void Deinit() = 0;
};

// What the live features add to the end-game offer, which stands below them and names none of them. A feature
// registers its part under a key at start, as templates register in their folder's list; registering a key
// again replaces its part.
struct EndGameOfferPart {
  // Builds the feature's offer into the offer's screen, once, as the screen is built.
  std::function<EgpExtraOffer&(Node& screen)> buildOffer;
};

void RegisterEndGameOfferPart(std::string key, EndGameOfferPart part);

namespace end_game_offer {

// Those of the parts that have one, in the order registered.
std::vector<Ref<EgpExtraOffer>> BuildExtraOffers(Node& screen);

}  // namespace end_game_offer
