#pragma once

#include <string_view>

// The keys of the tutorials' templates.
namespace tutorial_templates {

inline constexpr char kAimHand[] = "TutorialAimHand";
inline constexpr char kMergeBubble[] = "TutorialMergeBubble";
inline constexpr char kGoalBubble[] = "TutorialGoalBubble";
inline constexpr char kOrbBubble[] = "TutorialOrbBubble";
inline constexpr char kTapHand[] = "TutorialTapHand";
inline constexpr char kPointHand[] = "TutorialPointHand";
inline constexpr char kBoosterTapBubble[] = "TutorialBoosterTapBubble";
inline constexpr char kBoosterPickBubble[] = "TutorialBoosterPickBubble";
inline constexpr char kBoosterUseBubble[] = "TutorialBoosterUseBubble";
inline constexpr char kPreLevelBubble[] = "TutorialPreLevelBubble";
inline constexpr char kFireworkPopup[] = "TutorialFireworkPopup";
inline constexpr char kDynamitePopup[] = "TutorialDynamitePopup";
inline constexpr char kStarPopup[] = "TutorialStarPopup";
inline constexpr char kSuperStarPopup[] = "TutorialSuperStarPopup";

}  // namespace tutorial_templates

void RegisterTutorialTemplates();
