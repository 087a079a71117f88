/*
 * Maps the level sheets' records to named fields and lists their classes for the loader. Each
 * Fields method passes its members to the archive one by one, under the key by which each is known
 * there. A new record type needs both a Fields method and an entry in ListClasses.
 */
#include "level/sheets/level_records.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

void RCM_LevelProgressionPath::Fields(Archive& archive) { archive("path", path); }

void RCM_LevelCyclingSetting::Fields(Archive& archive) { archive("startCycleLevel", startCycleLevel); }

void RCM_LevelTweaks::Fields(Archive& archive) {
  archive("moves", moves);
  archive("levelLabeling", levelLabeling);
}

void RCM_BoostersTutorials::Fields(Archive& archive) {
  archive("affectedBooster", affectedBooster);
  archive("isAvailable", isAvailable);
  archive("unlockLevel", unlockLevel);
  archive("seedingAmount", seedingAmount);
  archive("pieceInBoard", pieceInBoard);
}

void RCM_GameplayTutorials::Fields(Archive& archive) {
  archive("orbUnlockLevel", orbUnlockLevel);
  archive("unlockAllBoostersLevel", unlockAllBoostersLevel);
  archive("improvedLevelOneTutorial", improvedLevelOneTutorial);
  // Both lists hold plain pointers to RCM_BoostersTutorials records, which this record refers to
  // but does not own.
  archive("preboosters", preboosters);
  archive("boosters", boosters);
}

void RCM_ClearScore::Fields(Archive& archive) {
  archive("isAvailable", isAvailable);
  archive("blockersToIgnoreInScore", blockersToIgnoreInScore);
  archive("goalsThatScore", goalsThatScore);
  archive("mergePoints", mergePoints);
  archive("comboPoints", comboPoints);
  archive("blockerDestroyedPoints", blockerDestroyedPoints);
  archive("goalCollectedPoints", goalCollectedPoints);
  archive("remainingMovesPoints", remainingMovesPoints);
  archive("levelWonCoins", levelWonCoins);
}

namespace {

// The classes of this folder's sheets, known to the loader before any sheet is read.
void ListClasses(RecordTypes<IConfigModel>& classes) {
  // The names leave out the RCM_ prefix of the classes, so renaming a class does not change the
  // name it is listed under.
  classes.Add<RCM_LevelProgressionPath>("LevelProgressionPath")
      .Add<RCM_LevelCyclingSetting>("LevelCyclingSetting")
      .Add<RCM_LevelTweaks>("LevelTweaks")
      .Add<RCM_BoostersTutorials>("BoostersTutorials")
      .Add<RCM_GameplayTutorials>("GameplayTutorials")
      .Add<RCM_ClearScore>("ClearScore");
}

// Nothing reads this constant; it exists for its constructor, which receives ListClasses during
// static initialization.
const SheetRecordClasses kListed(ListClasses);

}  // namespace

}  // namespace Halvex::Data::Remote::Config::Model
