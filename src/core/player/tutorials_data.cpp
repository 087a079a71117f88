/*
 * Records finished tutorials, refusing repeats and ids beyond the limits, and tells listeners
 * about additions. The single-id call wraps its id in a list, so both forms share one path: each
 * id is checked by itself, then the event and the dirty mark follow once for the whole batch.
 */
#include "core/player/tutorials_data.h"

#include "core/player/player_limits.h"
#include "engine/base/global.h"
#include "engine/data/archive.h"

namespace {

struct TutorialsChanged : Event<bool> {};

}  // namespace

Event<bool>& TutorialsData::OnTutorialsChanged() { return Global<TutorialsChanged>(); }

bool TutorialsData::IsFinishedTutorial(const std::string& id) const {
  return std::ranges::find(_finishedTutorials, id) != _finishedTutorials.end();
}

bool TutorialsData::AddFinishedTutorial(const std::string& id) {
  return AddFinishedTutorial(std::vector{id});
}

bool TutorialsData::AddFinishedTutorial(const std::vector<std::string>& ids) {
  bool added = false;
  // `|=` does not short-circuit, so the ids after a success are still tried.
  for (const std::string& id : ids) added |= AddTutorial(id);
  if (!added) return false;
  OnTutorialsChanged().Fire(true);
  SetDirty();
  return true;
}

bool TutorialsData::AddTutorial(const std::string& id) {
  // The game has far fewer tutorials: longer ids, or more of them, come from an edited copy.
  if (id.size() > player_limits::kMaxTutorialIdLength) return false;
  if (_finishedTutorials.size() >= player_limits::kMaxTutorials) return false;
  if (IsFinishedTutorial(id)) return false;
  _finishedTutorials.push_back(id);
  return true;
}

bool TutorialsData::RemoveTutorial(const std::string& id) { return std::erase(_finishedTutorials, id) > 0; }

// A list read from a save does not pass through AddTutorial, so its length is limited here.
void TutorialsData::Fields(Archive& archive) {
  archive("_finishedTutorials", _finishedTutorials);
  if (archive.IsReading())
    player_limits::Cut(_finishedTutorials, player_limits::kMaxTutorials, "The save's finished tutorials");
}
