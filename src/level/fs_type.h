#pragma once

// Where a full-screen ad may run. The ad settings sheet lists these numbers.
enum class FSType {
  MetaAfterBuilding = 1,
  AfterLevelCompleted = 2,
  BeforeRetry = 3,
  GoalPresentation = 4,
  Count = 5
};
