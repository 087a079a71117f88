#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/tavik/config_items.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Label;

namespace UiPackage {
class RvButton;
}

// One step of a ladder of videos: waiting, next, or collected.
class EgpRVItem : public Component {
 public:
  static constexpr std::string_view Purchased = "Purchased";
  static constexpr std::string_view IsCurrent = "IsCurrent";

  static EgpRVItem& AddChild(Node& parent, std::string_view icon);
  void SetupItem(int count) { SetCustomText(std::to_string(count)); }
  void SetCustomText(const std::string& txt);
  void SetPurchased();
  void SetCurrent();

 private:
  Ref<Animator> itemAnimator;
  Ref<Label> countLabel;
};

// Follows a life that was earned by a video with two more videos: for several lives, then for unlimited ones.
class NoLivesScreenRV : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // It runs once the screen is gone.
  void Init(Action onClosed) { _onClosed = std::move(onClosed); }
  void RvWatched();
  void ReturnToGame();

 private:
  void OnInitCanvas() override;
  void OnHide() override;
  void AddReward(size_t step);
  void ShowCurrentStep();

  Ref<UiPackage::RvButton> _rvButton;
  Ref<Node> hasAdsRoot;
  Ref<Node> allAdsWatchedRoot;
  std::vector<Ref<EgpRVItem>> _rvItems;
  size_t currentIndex = 0;
  _Game::Src::Config::GetLifeRVSettings _settings;
  Action _onClosed;
};
