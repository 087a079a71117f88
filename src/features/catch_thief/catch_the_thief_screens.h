#pragma once

#include <functional>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Label;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Introduces the thief, the first time.
class CatchTheThiefPresentationScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action okClicked);

 protected:
  void OnShow() override;
  void OnClose() override;
  // The figures that stand on the popup; the pets version adds the pet beside the thief.
  void BuildFigures(Node& parent, bool withPet);

  Ref<UiPackage::UiButton> _okButton;
  Ref<Node> _3dObjects;
  Ref<Animator> _thiefAnimator;
};

// The same, with the player's pet on the watch.
class CatchTheThiefPresentationScreenPets : public CatchTheThiefPresentationScreen {
 public:
  void Build(Node& root);
};

// A caught thief: he pays his fine, or, after a video, is arrested for several times as much.
class ThiefCaughtScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int coins, int multiplierCoinsRv, Action fineClicked, Action arrestClicked);
  void FineClicked();
  void ArrestClicked();
  void HideButtons();
  // In screen pixels: their coins fly from there.
  Rect FineButtonRect() const;
  Rect ArrestButtonRect() const;

 protected:
  void OnShow() override;
  void OnClose() override;
  void BuildScreen(Node& root, bool withPet);

 private:
  Ref<UiPackage::UiButton> _fineButton;
  Ref<UiPackage::RvButton> _rvArrestButton;
  Ref<Label> _fineCoinsCostLabel;
  Ref<Label> _arrestCoinsCostLabel;
  Ref<Node> _3dObjects;
  Ref<Animator> _thiefAnimator;
  Action _fineClicked;
  Action _arrestClicked;
};

class ThiefCaughtScreenPets : public ThiefCaughtScreen {
 public:
  void Build(Node& root);
};
