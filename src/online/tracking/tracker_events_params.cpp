/*
 * Turns the player's state, the saved counters and the facts of an attempt or a purchase into the
 * key-value sets and SDK records that analytics events carry. The instance methods begin with the
 * status set and append their own keys, reading the counters through a reference that must outlive
 * the builder. The static methods wrap a set that is already built in a start or finish record, so
 * a caller makes the set first and keeps it alive for as long as the record is used.
 */
#include "online/tracking/tracker_events_params.h"

#include "core/player/player_data.h"
#include "online/ab/ab_test_utils.h"
#include "online/tracking/tracking_data.h"

using Halvex::Tavik::Internal::Analytics::GameFinishedParameters;
using Halvex::Tavik::Internal::Analytics::GameStartedParameters;

namespace {

// An empty text is reported as a default-constructed value, not as an empty string.
EventValue TextOrNone(const std::string& text) { return text.empty() ? EventValue() : text; }
// The casts keep the fraction: 15 of 20 gives 0.75, where integer division would give 0. A whole
// of 0 yields 0 instead of a division by zero.
float Ratio(int part, int whole) { return whole == 0 ? 0 : float(part) / float(whole); }

}  // namespace

std::string ToString(ELevelEndReason reason) {
  switch (reason) {
    case ELevelEndReason::Win: return "Win";
    case ELevelEndReason::Quit: return "Quit";
    case ELevelEndReason::Retry: return "Retry";
    case ELevelEndReason::NoMoves: return "NoMoves";
  }
  // A value without a case above is reported as its number in text form.
  return std::to_string(int(reason));
}

EventParams TrackerEventsParams::GetStatusParams() const {
  PlayerData& player = PlayerData::Current();
  const CoinsData& coins = player.GetCoinsData();
  return {{"ProgressionLevel_s", player.GetPlayerProgressionData().CurrentLevel()},
          {"CurrentCoins_s", coins.Coins()},
          {"CurrentLives_s", player.LivesData().Lives()},
          {"TotalCoinsSpent_s", coins.SpentCoins()},
          {"MaxCoins_s", coins.MaxCoins()},
          {"TotalRvWatched_s", _status.TotalRVWatched()},
          {"TotalEgps_s", _status.EgpsPurchased()},
          {"TotalPurchases_s", _status.TotalPurchases()},
          {"TotalLivesRefill_s", _status.TotalLivesRefill()},
          {"PromoSegment_s", TextOrNone(_status.PromoPackage())}};
}

EventParams TrackerEventsParams::GetLevelParams(int level, const game_facts::Attempt& attempt) const {
  EventParams parameters = GetStatusParams();
  AddLevelEndParams(parameters, level, attempt);
  return parameters;
}

// Appends to the caller's set. With 20 defined moves, 25 available and 22 done, MovesLeft_l is 3,
// MovementsRatio_l is 1.1 and MovementsRatioWithEgp_l is 0.88, so the first ratio can pass 1.
void TrackerEventsParams::AddLevelEndParams(EventParams& parameters, int level,
                                            const game_facts::Attempt& attempt) const {
  parameters.Add("CurrentLevel_l", level);
  parameters.Add("LevelName_l", TextOrNone(attempt.levelName));
  // This is the saved total for the level, 0 if none was counted, and not the run of starts in a
  // row that LevelData keeps.
  parameters.Add("CurrentLevelAttempts_l", _status.GetLevelAttempts(level));
  parameters.Add("MovesDone_l", attempt.movesDone);
  parameters.Add("MovesLeft_l", attempt.movesAvailable - attempt.movesDone);
  parameters.Add("TotalMoves_l", attempt.definedMoves);
  parameters.Add("MovementsRatio_l", Ratio(attempt.movesDone, attempt.definedMoves));
  parameters.Add("TotalMovesWithEgp_l", attempt.movesAvailable);
  parameters.Add("MovementsRatioWithEgp_l", Ratio(attempt.movesDone, attempt.movesAvailable));
  parameters.Add("EgpsCoinsDone_l", attempt.coinsEgpsDone);
  parameters.Add("EgpsRVDone_l", attempt.rvEgpsDone);
  parameters.Add("EgpsDone_l", attempt.coinsEgpsDone + attempt.rvEgpsDone);
  parameters.Add("HardLevel_l", ToString(ABTestUtils::GetLevelLabeling(level)));
  parameters.Add("end_of_content_random_level", attempt.isRandomLevel);
}

EventParams TrackerEventsParams::GetPurchaseParams(const game_facts::Package& package,
                                                   TransactionLocation location) const {
  EventParams parameters = GetStatusParams();
  parameters.Add("PackId_p", package.packageId);
  parameters.Add("Price_p", package.price);
  parameters.Add("ProductId_p", package.productId);
  parameters.Add("Location_p", ToString(location));
  // Without a localized price the key is left out; with an empty one the key is added with an
  // empty value.
  if (package.localizedPrice) parameters.Add("LocalizedPrice_p", TextOrNone(*package.localizedPrice));
  return parameters;
}

GameStartedParameters TrackerEventsParams::GetGameStartedParams(int level, const game_facts::Attempt& attempt,
                                                                const EventParams& parameters) {
  // Designated initializers must follow the order in which the record declares its fields. The
  // float cast is explicit because a braced list rejects implicit narrowing.
  return {.level = std::to_string(level),
          .ordinal = level,
          .levelDefinitionID = attempt.levelName,
          .levelMoves = attempt.originalMoves,
          .additionalMovesGranted = attempt.additionalMoves,
          .numberOfObjectives = float(attempt.goalsLeft),
          .gameMode = attempt.gameMode,
          .eventProperties = &parameters};
}

GameFinishedParameters TrackerEventsParams::GetGameFinishParams(int level, const game_facts::Attempt& attempt,
                                                                ELevelEndReason reason,
                                                                const EventParams& parameters) {
  // Only Win sets the status to true; the reason text tells the other endings apart. Two coin EGPs
  // and one RV EGP give egpsUsed 3 and egpsRvUsed 1, so the RV ones are counted in both.
  return {.level = std::to_string(level),
          .levelDefinitionID = attempt.levelName,
          .status = reason == ELevelEndReason::Win,
          .gameEndReason = ToString(reason),
          .score = attempt.score,
          .nbStars = attempt.stars,
          .movesUsed = attempt.movesDone,
          .movesLeft = attempt.movesAvailable - attempt.movesDone,
          .objectivesLeft = attempt.goalsLeft,
          .hardCurrencyUsed = attempt.coinsSpent,
          .egpsUsed = attempt.coinsEgpsDone + attempt.rvEgpsDone,
          .egpsRvUsed = attempt.rvEgpsDone,
          .eventProperties = &parameters,
          .eventContextProperties = attempt.levelEndContext};
}
