#pragma once

#include <span>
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

// A power-up, blocker or board object that a popup presents at the first level that brings it. The kind is
// its entry's id in the tutorials sheet; its popup's template key is "Tutorial<kind>Popup".
struct PresentedKind {
  std::string_view kind;
  std::string_view icon;
  std::string_view title;
  std::string_view description;
};

std::span<const PresentedKind> PresentedKinds();
std::string PopupKeyOf(std::string_view kind);

}  // namespace tutorial_templates

// Makes `root` a tutorial template that fills its parent, and gives the node for its content, which pops in
// while "Visible" is set; the animator rests in "Hidden" once it has popped out again.
look::Widget TutorialTemplateContent(Node& root);

// A hand that taps on the middle of its parent; it is placed by the holder that this returns.
look::Widget TappingHand(Node& parent);

void RegisterTutorialTemplates();
