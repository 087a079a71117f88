#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

// Shows the steps of a tutorial that a routine leads by itself: one template for each step, made under its
// own parent when the step is first shown and released once it has hidden.
class TutorialPanel : public Component {
 public:
  // Keys of templates that carry TutorialTemplate, and the parent of each (same index).
  TutorialPanel(std::vector<std::string> steps, std::vector<Ref<Node>> parents)
      : _tutorialStep(std::move(steps)), _parents(std::move(parents)) {}

  void Show(int index);
  void Hide(int index);
  void OnDeactivated() override { ClearIfNeeded(); }

 private:
  void ClearIfNeeded();

  std::vector<std::string> _tutorialStep;
  std::vector<Ref<Node>> _parents;
  std::optional<std::vector<Ref<Node>>> _templateHandles;
};
