#pragma once

#include <vector>

#include "engine/scene/node.h"

// Shows the pages of a tutorial that a routine leads by itself.
class TutorialPanel : public Component {
 public:
  // The pages start inactive.
  explicit TutorialPanel(std::vector<Ref<Node>> pages) : _pages(std::move(pages)) {}

  void Show(int index) { _pages.at(index)->SetActive(true); }
  void Hide(int index) { _pages.at(index)->SetActive(false); }

  void OnDeactivated() override {
    for (const Ref<Node>& page : _pages) {
      if (page) page->SetActive(false);
    }
  }

 private:
  std::vector<Ref<Node>> _pages;
};
