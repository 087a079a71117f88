#pragma once

#include <string>

// What happens between levels, in the city and in the season pass.
namespace GlobalGameMessages {

// Citizens have just moved into a house.
struct AddCitizensMessage {
  int Amount = 0;
};

struct ThiefCaughtMessage {};

struct PointOfInterestClaimedMessage {};

// A season's welcome screen has closed; the level and the city restyle themselves.
struct SeasonPassStartMessage {
  std::string GraphicStyle;
  bool HasGraphicStyle = false;
};

struct SeasonPassEndsMessage {
  std::string NextSeasonPassGraphicStyle;
};

namespace GameplayMessages {

// A level-up of the city is being forced.
struct DebugAddBuilding {};

// A tutorial sequence starts.
struct StartTutorial {
  std::string TutorialID;
};

}  // namespace GameplayMessages
}  // namespace GlobalGameMessages
