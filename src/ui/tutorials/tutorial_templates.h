#pragma once

#include <string_view>

#include "look/widget.h"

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

// Makes `root` a tutorial template that fills its parent, and gives the node for its content, which pops in
// while "Visible" is set; the animator rests in "Hidden" once it has popped out again.
look::Widget TutorialTemplateContent(Node& root);

// A hand that taps on the middle of its parent; it is placed by the holder that this returns.
look::Widget TappingHand(Node& parent);

void RegisterTutorialTemplates();
