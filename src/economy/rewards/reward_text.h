#pragma once

#include <string>

class RewardDefinition;

namespace StringExtensions {

// A duration for a timed reward, an amount for coins, else the translated "x3".
std::string GetTextFromReward(const RewardDefinition& reward, bool showRange = false);

}  // namespace StringExtensions
