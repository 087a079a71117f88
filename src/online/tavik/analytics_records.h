#pragma once

#include <optional>
#include <string>

#include "core/transactions/event_params.h"

// The records that the maker's SDK takes. Enumerations of the game travel in them by name.
namespace Halvex::Tavik::Internal::Analytics {

struct GameStartedParameters {
  std::string level;
  int ordinal = 0;
  std::string levelDefinitionID;
  int levelMoves = 0;
  int additionalMovesGranted = 0;
  float numberOfObjectives = 0;
  std::string gameMode;
  const EventParams* eventProperties = nullptr;  // The caller's set; valid during the call.
};

struct GameFinishedParameters {
  std::string level;
  std::string levelDefinitionID;
  bool status = false;
  std::string gameEndReason;
  int score = 0;
  int nbStars = 0;
  int movesUsed = 0;
  int movesLeft = 0;
  int objectivesLeft = 0;
  int hardCurrencyUsed = 0;
  int egpsUsed = 0;
  int egpsRvUsed = 0;
  const EventParams* eventProperties = nullptr;  // The caller's set; valid during the call.
  EventParams eventContextProperties;
};

}  // namespace Halvex::Tavik::Internal::Analytics
