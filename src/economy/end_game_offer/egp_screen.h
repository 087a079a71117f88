#pragma once

#include <memory>
#include <vector>

#include "economy/coins/coins_button_controller.h"
#include "ui/screens/ui_screen.h"

class EgpExtraOffer;
class Image;
class Label;
class LevelsBasedGameplay;
class RewardsUIHandler;

namespace UiPackage {
class UiButton;
}

// One booster of an offer.
class EgpPowerupItem : public Component {
 public:
  static EgpPowerupItem& AddChild(Node& parent, float size);
  void Fill(const RewardDefinition& booster);

 private:
  Ref<Image> _icon;
  Ref<Label> _amount;
};

// The layout for the moves with one number of boosters.
struct EGPPowerUpNode {
  Ref<Node> Root;
  Ref<Label> Moves;
  std::vector<Ref<EgpPowerupItem>> Items;
};

// Sells more moves, and the boosters that come with them, for coins.
class EGPScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // `egpIndex` is the number of offers already taken in the level.
  void Init(int egpIndex, ProductPtr productDef, const std::vector<RewardDefinition>& powerUps, Action onEgp,
            Action onClose);

 protected:
  virtual void SetDescription(int moves);
  virtual void InitPowerUpsNode(int moves, const std::vector<RewardDefinition>& powerUps);
  void OnRemove() override;

  Ref<Label> _descriptionLabel;
  const EGPPowerUpNode* _currentNode = nullptr;

 private:
  void onEgpPurchased() { CallIfSet(_onEgp); }

  Ref<UiPackage::UiButton> _exitButton;
  Ref<CoinsButton> _egpButton;
  std::vector<EGPPowerUpNode> _egpPowerUpNodes;
  // What the live features offer beneath it.
  std::vector<Ref<EgpExtraOffer>> _extraOffers;
  Ref<RewardsUIHandler> _rewardsUIHandler;
  std::unique_ptr<CoinsButtonController> _egpButtonController;
  Action _onEgp;
};

// The wording of the coin offer that the game shows.
class EGPScreenNew : public EGPScreen {
 protected:
  void SetDescription(int moves) override;
  void InitPowerUpsNode(int moves, const std::vector<RewardDefinition>& powerUps) override;
};

// Opens the coin offer, grants its boosters when it is bought, and closes it.
class EgpScreenController : public Object {
 public:
  explicit EgpScreenController(Ref<LevelsBasedGameplay> gameplay) : _gamePlay(gameplay) {}

  // One of the two actions runs, once the screen is gone.
  Ref<EGPScreen> ShowScreen(int egpIndex, ProductPtr egpDef, std::vector<RewardDefinition> powerUps,
                            Action onEgp, Action onClose);

 private:
  void OnEGP();
  void Close() { HideScreen(_onClose); }
  void HideScreen(Action onHide);

  Ref<LevelsBasedGameplay> _gamePlay;
  ProductPtr _egpDef;
  Action _onClose;
  Action _onEgp;
  Ref<EGPScreen> _egpScreen;
  std::vector<RewardDefinition> _powerUps;
};

// What the two offer screens share.
namespace egp {

// The origin of the boosters, and of all on the video screen.
TransactionInfo Origin();
// Tracks an offer that was bought with coins, and hands out the boosters that were drawn for it.
void CompletePurchase(const ProductPackageDefinition& package, const std::vector<RewardDefinition>& boosters);
// A pile of balls, with a label for the number of moves.
Node& AddMoves(Node& parent, float size);
// A top bar that shows the player's coins.
RewardsUIHandler& AddTopBar(Node& screen);

}  // namespace egp
