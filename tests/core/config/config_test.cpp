/*
 * Checks how the settings sheets are read, cached and looked up. Sheet makes the JSON text, Ship
 * writes it among the assets, and List names the sheets that belong to a version. A model reads
 * them, and CopyNextSheet then puts copies into a cache folder named after the version. Later
 * loads of that version use the copies, so tests change a sheet or spoil a copy to see which
 * source was read. Tests that swap the disk with files::Use pass nullptr afterwards to get the
 * usual one back.
 */
#include <gmock/gmock.h>

#include "core/config/remote_settings_system.h"
#include "economy/sheets/economy_records.h"
#include "economy/sheets/remote_config_model_validator.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "online/tavik/tavik_sdk.h"
#include "support/engine_test.h"
#include "support/failing_file_system.h"

using namespace rcm;
using testing::HasSubstr;

namespace {

// The rows are pasted in as they stand: JSON objects parted by commas, or nothing for an empty
// sheet. A doubled brace is how fmt writes a single one.
std::string Sheet(std::string_view name, std::string_view rows) {
  return fmt::format(R"([{{"name":"{}","structure":{{}},"items":[{}]}}])", name, rows);
}

class Sheets : public EngineTest {
 protected:
  void Ship(std::string_view name, std::string_view rows) {
    files::Write(AssetFolder() / fmt::format("RemoteConfigModel/Data/{}.json", name), Sheet(name, rows));
  }

  // Ships a list of just these sheets.
  void List(std::initializer_list<std::string> names, int version = 7, bool useLocal = false) {
    ConfigAdminData admin{.Debug_UseLocalConfigModel = useLocal, .Version = version};
    for (const std::string& name : names) admin.Sheets.push_back({name, true});
    files::Write(AssetFolder() / "RemoteConfigModel/ConfigAdminData.json", records::Write(admin).Dump());
  }

  // The amount of the first reward after a fresh load, whose copies into the cache then follow; -1 if the
  // load fails.
  int LoadAmount() {
    // A new model for each call stands for a new start of the game, so what carries over from the
    // last call is what lies on the disk.
    RemoteConfigModel model;
    model.Init({});
    while (model.CopyNextSheet()) {
    }
    return model.Initialised() ? model.GetAll<RCM_Reward>().at(0)->amount : -1;
  }
};

TEST_F(Sheets, TheShippedOnesLoadAndAreValid) {
  RemoteConfigModel model;
  model.Init({});
  ASSERT_TRUE(model.Initialised()) << model.Failure();
  EXPECT_EQ(RemoteConfigModelValidator::ValidateModel(model), RemoteConfigModelValidator::EverythingIsOkMsg);
}

// The reader ignores unknown columns, so a misspelt one would silently read as zero.
TEST_F(Sheets, TheShippedOnesHaveNoUnknownColumns) {
  for (const std::string& file : files::ListAssets("RemoteConfigModel/Data", ".json")) {
    const Json sheet = Json::Parse(*files::ReadAsset(file))[0];
    const std::unique_ptr<IConfigModel> record = RecordClasses().Create(sheet["name"].AsString());
    ASSERT_TRUE(record) << file;
    // A blank record written back out lists the columns that its class knows.
    const Json columns = records::Write(*record);
    for (const Json& row : sheet["items"].Items()) {
      for (const auto& [column, cell] : row.Members()) {
        EXPECT_TRUE(column == "id" || columns.Has(column)) << file << ": " << column;
      }
    }
  }
}

TEST_F(Sheets, ReferencesReachLaterSheetsAndTheirOwn) {
  // The first sheet refers to the second and the second to the third, so ids have to be resolved
  // after the later sheets are in.
  List({"PromoIAPPackage", "Product", "Reward"});
  Ship("PromoIAPPackage", R"({"id":"promo","promoPackage":"pack","nextPromo":"promo"})");
  // The second product gives its rewards as a bare string, which is read as a list of one.
  Ship("Product", R"({"id":"pack","rewards":["b","a"]},{"id":"one","rewards":"a"})");
  // Rows whose id starts with #, is empty or is absent are passed over. The bad amount in the note
  // therefore does no harm, and just a and b are left, in that order.
  Ship("Reward",
       R"({"id":"# note","amount":"x"},{"id":"a"},{"id":""},{"amount":1},{"id":"b","amount":"20"})");
  RemoteConfigModel model;
  model.Init({});
  ASSERT_TRUE(model.Initialised()) << model.Failure();

  const auto rewards = model.GetAll<RCM_Reward>();
  ASSERT_EQ(rewards.size(), 2u);
  const RCM_PromoIAPPackage* promo = model.GetAll<RCM_PromoIAPPackage>().at(0);
  EXPECT_EQ(promo->nextPromo, promo);
  // The column is absent from the row, so the reference stays null and is no error.
  EXPECT_EQ(promo->previousPromo, nullptr);
  EXPECT_EQ(promo->promoPackage->rewards, (std::vector{rewards[1], rewards[0]}));
  EXPECT_EQ(promo->promoPackage->rewards[0]->amount, 20);
  EXPECT_EQ(model.GetAll<RCM_Product>().at(1)->rewards, std::vector{rewards[0]});
  // Offer is not among the listed sheets; asking for it gives null instead of failing.
  EXPECT_EQ(model.GetConfigModel<RCM_Offer>(), nullptr);
}

TEST_F(Sheets, EachFaultHasItsMessage) {
  // The row in a message counts from 0 and leaves out the # row, so the null after a is row 1. An
  // empty reference is a fault when its column is present, unlike a column that is left out.
  const std::pair<std::string, std::string> cases[] = {
      {"", "No data to process"},
      {"null", "Data to process empty or invalid"},
      {"[{", "parse error"},
      {"[1]", "ConfigModelItem is not Dictionary<string, object>"},
      {R"([{"name":"Reward"}])", "does not contain name, structure or items"},
      {Sheet("", ""), "ConfigModelItemName is null or empty"},
      {R"([{"name":"Reward","structure":[],"items":[]}])", "structure or items are not right type"},
      {Sheet("Nope", ""), "Halvex.Data.Remote.Config.Model.RCM_Nope class is missing"},
      {Sheet("Reward", R"({"id":"#"},{"id":"a"},null)"), " missing data in Reward, row 1"},
      {Sheet("Reward", R"({"id":"a"},{"id":"a"})"), " duplicated item a"},
      {Sheet("Reward", R"({"id":"a","amount":"x"})"), "amount: expected an integer"},
      {Sheet("Product", R"({"id":"p","rewards":["x"]})"),
       R"(Missing reference "x" in Sheet: Product Column: rewards Entry: p)"},
      {Sheet("PiggyBank", R"({"id":"p","product":""})"), R"(Missing reference "" in Sheet: PiggyBank)"},
  };
  for (const auto& [text, message] : cases) {
    ModelProcessor processor;
    std::string error = processor.ProcessConfigModelData(text);
    // The last two cases parse well and fail here, once their references are looked up.
    if (error.empty()) error = processor.ValidateModelReferences();
    EXPECT_THAT(error, HasSubstr(message));
  }
}

TEST_F(Sheets, TheCacheIsRefreshedByANewVersionOrTheDebugSwitch) {
  List({"Reward"});
  Ship("Reward", R"({"id":"a","amount":1})");
  EXPECT_EQ(LoadAmount(), 1);
  EXPECT_TRUE(files::Exists(DataFolder() / "RemoteConfigModel/Cache/7/Reward.json"));
  Ship("Reward", R"({"id":"a","amount":2})");
  // Still 1, as version 7 has a copy and the changed shipped sheet is not looked at.
  EXPECT_EQ(LoadAmount(), 1);
  List({"Reward"}, 8);
  EXPECT_EQ(LoadAmount(), 2);
  // The copy for version 7 was made when the amount was 1, so 2 shows that the switch goes past
  // the cache.
  List({"Reward"}, 7, true);
  EXPECT_EQ(LoadAmount(), 2);
}

// The disk, counting its waits for a file to be held.
class CountedSyncs : public FileSystem {
 public:
  void Sync(const Path& path) override {
    ++syncs;
    FileSystem::Sync(path);
  }
  int syncs = 0;
};

// Each copy is a file made on the disk, so a first start reads the shipped sheets and copies them later, one
// at a time, without waiting for the disk to hold them.
TEST_F(Sheets, AFirstLoadReadsTheShippedOnesAndCopiesThemOneAtATime) {
  List({"Offer", "Reward"});
  Ship("Offer", "");
  Ship("Reward", R"({"id":"a","amount":1})");
  const files::Path cache = DataFolder() / "RemoteConfigModel/Cache/7";
  RemoteConfigModel model;
  model.Init({});
  ASSERT_TRUE(model.Initialised()) << model.Failure();
  EXPECT_EQ(model.GetAll<RCM_Reward>().at(0)->amount, 1);
  // Init itself leaves no copy behind; copying waits for the calls below.
  EXPECT_FALSE(files::Exists(cache / "Offer.json"));
  // Put in after Init, so the count covers the copying alone.
  const auto disk = std::make_shared<CountedSyncs>();
  files::Use(disk);
  // True means that more sheets wait. This call copies Offer, and the next copies Reward and
  // answers false, as it was the last.
  EXPECT_TRUE(model.CopyNextSheet());
  EXPECT_TRUE(files::Exists(cache / "Offer.json"));
  EXPECT_FALSE(files::Exists(cache / "Reward.json"));
  EXPECT_FALSE(model.CopyNextSheet());
  files::Use(nullptr);
  EXPECT_TRUE(files::Exists(cache / "Reward.json"));
  EXPECT_EQ(disk->syncs, 0);
}

TEST_F(Sheets, TheNextStartMendsACopyThatWasCutShort) {
  Ship("Offer", "");
  Ship("Reward", R"({"id":"a","amount":1})");
  // Each round makes the disk fail from a later operation on, and takes the step as the version,
  // so no earlier round's cache can help. The loop ends at the first step that the load does not
  // reach, when each point of failure has been tried.
  for (int step = 0;; ++step) {
    List({"Offer", "Reward"}, step);
    auto disk = std::make_shared<FailingFileSystem>(step, FailingFileSystem::Mode::FromThenOn);
    files::Use(disk);
    // The result is ignored, as this load may fail. What counts is that the next one, on a working
    // disk, gets 1 from whatever was left behind.
    LoadAmount();
    files::Use(nullptr);
    EXPECT_EQ(LoadAmount(), 1) << step;
    if (!disk->HasFailed()) break;
  }
}

// A cache whose copy does not load, a duplicate id or a reference to nothing, must not stop every start: the
// shipped sheets are read, the reason is told, and their copies replace the cache.
TEST_F(Sheets, ABrokenCacheFallsBackToTheShippedSheetsAndIsReplaced) {
  List({"Product", "Reward"});
  Ship("Product", R"({"id":"p","rewards":["a"]})");
  Ship("Reward", R"({"id":"a","amount":1})");
  const files::Path cache = DataFolder() / "RemoteConfigModel/Cache/7";
  for (const auto& [sheet, broken] :
       {std::pair{"Reward.json", Sheet("Reward", R"({"id":"a","amount":5},{"id":"a","amount":6})")},
        {"Product.json", Sheet("Product", R"({"id":"p","rewards":["gone"]})")},
        // As a crash may leave a copy that the disk did not yet hold.
        {"Reward.json", std::string()}}) {
    SCOPED_TRACE(sheet);
    // Fills the cache with good copies; from the second round on it also shows that the replaced
    // ones load.
    EXPECT_EQ(LoadAmount(), 1);
    files::Write(cache / sheet, broken);
    // Had the spoilt Reward copy been taken, the amount would not be 1, and a load that gave up
    // would return -1.
    EXPECT_EQ(LoadAmount(), 1);
    EXPECT_TRUE(Logged("The cached sheets do not load, so the shipped ones are read and cached again"));
    EXPECT_EQ(files::Read(cache / sheet), files::ReadAsset(std::string("RemoteConfigModel/Data/") + sheet));
  }
}

// A disk that reads, and has no room for a byte more.
class FullDisk : public FileSystem {
 public:
  void Write(const Path& path, std::string_view, FileAccess) override {
    throw FileError("cannot write " + path.string() + ": No space left on device");
  }
  // Goes through Write to fail with the same error. Reading is inherited and still works.
  void CreateFolders(const Path& path) override { Write(path, "", FileAccess::Default); }
};

TEST_F(Sheets, OnAFullDiskTheShippedOnesAreReadAndTheReasonTold) {
  List({"Reward"});
  Ship("Reward", R"({"id":"a","amount":1})");
  // Swapped in after List and Ship, which have to write their files first.
  files::Use(std::make_shared<FullDisk>());
  EXPECT_EQ(LoadAmount(), 1);
  files::Use(nullptr);
  RunFrames(1);  // The disk thread's word of the copy's failure.
  EXPECT_TRUE(Logged("Reward.json and the sheets after it are read as shipped, as the cache has no copy"));
  EXPECT_TRUE(Logged("No space left on device"));
}

// An SDK that puts the player in the given cohort.
class CohortSdk : public TavikSdk {
 public:
  explicit CohortSdk(std::string cohort) : _cohort(std::move(cohort)) {}
  std::string CohortUuid() override { return _cohort; }

 private:
  std::string _cohort;
};

TEST_F(Sheets, TheCohortsSuffixIsTriedFirst) {
  List({"ABTestSuffix", "Reward"});
  Ship("ABTestSuffix", R"({"id":"c1","suffix":"_b"},{"id":"blank","suffix":" "})");
  Ship("Reward", R"({"id":"default"},{"id":"default_b"},{"id":"default "},{"id":"plain"})");
  // c2 has no row and blank has a suffix of one space; both count as having no suffix. The id
  // "default " is there to catch a space that is taken as a real suffix.
  for (auto [cohort, id] : {std::pair{"c1", "default_b"}, {"c2", "default"}, {"blank", "default"}}) {
    // Installed before Init, so that the cohort is known when the settings start.
    TavikSdk::Install(std::make_unique<CohortSdk>(cohort));
    RemoteSettingsSystem settings;
    settings.Init({});
    EXPECT_EQ(settings.GetConfigModel<RCM_Reward>()->id, id);
    // There is no plain_b, so for c1 the lookup falls back to the id as given.
    EXPECT_EQ(settings.GetConfigModel<RCM_Reward>("plain")->id, "plain");
    EXPECT_EQ(settings.GetConfigModel<RCM_Offer>(), nullptr);
    // This looks up the sheet from suffix to id, so the answer is c1 whichever cohort the player
    // is in.
    EXPECT_EQ(settings.DEBUG().GetAbTestIdBySuffix("_b"), "c1");
  }
}

TEST_F(Sheets, ACohortThatArrivesLateHoldsFromThenOn) {
  List({"ABTestSuffix"});
  Ship("ABTestSuffix", R"({"id":"c1","suffix":"_b"})");
  RemoteSettingsSystem settings;
  settings.Init({});
  EXPECT_EQ(settings.CurrentSuffix(), "");
  TavikSdk::Install(std::make_unique<CohortSdk>("c1"));
  // Init ran without a cohort and is not called again, so the settings must take up the new one by
  // themselves.
  TavikSdk::FinishInit({});
  EXPECT_EQ(settings.CurrentSuffix(), "_b");
}

TEST_F(Sheets, ABadSheetEndsTheProgramAndIsNamed) {
  List({"Product", "Reward"});
  Ship("Product", R"({"id":"p","rewards":["gone"]})");
  Ship("Reward", "");
  RemoteSettingsSystem settings;
  EXPECT_ANY_THROW(settings.Init({}));
  EXPECT_FALSE(settings.IsReady());
  EXPECT_TRUE(Logged("ReferenceError"));
  // The file named is Product, which holds the bad reference, not Reward, where the id is absent.
  EXPECT_THAT(GetEngine().Failure().value_or(""), HasSubstr("Product.json"));
}

}  // namespace
