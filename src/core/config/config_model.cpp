/*
 * Holds the one table from sheet names to record classes, which starts with a single entry and
 * grows as SheetRecordClasses objects are constructed.
 */
#include "core/config/config_model.h"

#include "engine/data/archive.h"

namespace Halvex::Data::Remote::Config::Model {

namespace {

// Built on first call, so registration from other files does not depend on initialisation order.
RecordTypes<IConfigModel>& ListedClasses() {
  static auto classes = RecordTypes<IConfigModel>().Add<RCM_ABTestSuffix>("ABTestSuffix");
  return classes;
}

}  // namespace

void RCM_ABTestSuffix::Fields(Archive& archive) { archive("suffix", suffix); }

const RecordTypes<IConfigModel>& RecordClasses() { return ListedClasses(); }

SheetRecordClasses::SheetRecordClasses(void (*list)(RecordTypes<IConfigModel>& classes)) {
  list(ListedClasses());
}

}  // namespace Halvex::Data::Remote::Config::Model
