/*
 * Instantiates the shared won screen, and counts filled stars until the screen closes or a video
 * is taken.
 */
#include "ui/level_end/clear_score_level_won_screen.h"

#include "ui/level_end/clear_score_screen.h"

template class ClearScoreScreen<LevelWonScreen>;

void ClearScoreLevelWonScreen::OnStarFilled() {
  if (!_rvClicked && !_isClosed) OnAddStartEvent();
}

void ClearScoreLevelWonScreen::DEBUG_PlayScoreToStarsAnim() {
  _clearScoreEndLevelSequence->DEBUG_Reset();
  OnIdleEvent();
}
