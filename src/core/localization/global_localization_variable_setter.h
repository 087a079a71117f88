#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

// Fills the player's figures into the texts that name them, such as "Level {PLEVEL}".
class GlobalLocalizationVariableSetter : public Component {
 public:
  enum class VariableId { ProgressionLevel = 0, Coins = 1, Lives = 2, PlayLevel = 3 };

  // Set in the scene. A later link of the same parameter replaces an earlier one.
  void AddParameterLink(std::string paramId, VariableId variableId) {
    _parameters[std::move(paramId)] = variableId;
  }

  // Empty for a name without a link.
  std::string GetParameterValue(std::string_view name) const;
  static std::string GetValueForVariable(VariableId variable);

  void OnActivated() override;

 private:
  std::map<std::string, VariableId, std::less<>> _parameters;
};
