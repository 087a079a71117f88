#include "live/live_records.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

void RCM_FeatureAvailability::Fields(Archive& archive) {
  archive("featureName", featureName);
  archive("levelCap", levelCap);
}

void RCM_FeaturesSettings::Fields(Archive& archive) { archive("enabledFeatures", enabledFeatures); }

void RCM_SpeedUp::Fields(Archive& archive) { archive("speedValue", speedValue); }

namespace {

// The classes of this folder's sheets, known to the loader before any sheet is read.
void ListClasses(RecordTypes<IConfigModel>& classes) {
  classes.Add<RCM_FeatureAvailability>("FeatureAvailability")
      .Add<RCM_FeaturesSettings>("FeaturesSettings")
      .Add<RCM_SpeedUp>("SpeedUp");
}

const SheetRecordClasses kListed(ListClasses);

}  // namespace

}  // namespace Halvex::Data::Remote::Config::Model
