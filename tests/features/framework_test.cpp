/*
 * Checks how features are listed, enabled and reloaded, that speeding up the game can be undone,
 * and how screen creators are chosen. The first test writes its own sheets into the asset folder
 * before booting, registers features by hand on a local FeaturesSystem, then enables and reloads
 * them and compares the resulting lists. The other two work on the booted game's own speed-up
 * feature and on a local ScreenFactorySystem.
 */
#include "core/player/player_data.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "game_support/game_test.h"
#include "live/feature_template.h"
#include "live/features_system.h"
#include "live/screen_factory_system.h"
#include "live/speed_up_feature.h"

namespace {

// A feature that saves how often it has been enabled.
struct Counting : FeatureTemplateFeature {
  struct Data : JsonComposedPersistentData {
    Data() : JsonComposedPersistentData("counting") {}
    void Fields(Archive& archive) override { archive("enablings", enablings); }
    int enablings = 0;
  };

  std::shared_ptr<JsonComposedPersistentData> CreateData() override { return std::make_shared<Data>(); }
  void Enable() override {
    // Changes the record in memory only and marks it dirty, so a reload that read the saved record
    // back too early would lose this count.
    ++GetData<Data>()->enablings;
    GetData()->SetDirty();
  }
};

class Features : public GameTest {
 protected:
  void ShipSheet(const std::string& name, const std::string& rows) {
    // The rows are pasted unchanged between the item brackets, so they must be JSON objects
    // separated by commas.
    files::Write(AssetFolder() / "RemoteConfigModel/Data" / (name + ".json"),
                 R"([{"name":")" + name + R"(","structure":{},"items":[)" + rows + "]}]");
  }
};

TEST_F(Features, TheSheetsOrderComesFirstAndCapsAreNotEnforced) {
  // The row "again" names A a second time and "unknown" names a feature that is never registered;
  // neither may add an entry to the enabled list.
  ShipSheet("FeatureAvailability",
            R"({"id":"a","featureName":"A","levelCap":10}, {"id":"b","featureName":"B"},
      {"id":"again","featureName":"A"}, {"id":"unknown","featureName":"Nothing"})");
  ShipSheet("FeaturesSettings", R"({"id":"default","enabledFeatures":["a","unknown","b","again"]})");
  Boot();
  // The panel is shared and may already hold pages, so only those added after this count are
  // compared.
  const size_t pagesBefore = DebugPanel::Instance().Pages().size();
  FeaturesSystem features;
  features.AddDefaultFeature<FeatureTemplateFeature>("D");
  features.AddFeature<FeatureTemplateFeature>("B");
  features.AddFeature<Counting>("A");
  features.AddFeature<SpeedUpFeature>("Unlisted");
  features.EnableFeatures();
  // Enables the features a second time, which is why A's saved count ends at 2.
  features.OnReloadingGame();

  std::string order;
  for (const Ref<Feature>& feature : features.EnabledFeatures()) order += feature->AssetName();
  EXPECT_EQ(order, "ABD");
  // One page for each feature that is on, the default one too, and none doubled by the reload.
  std::vector<std::string> pages;
  for (size_t i = pagesBefore; i < DebugPanel::Instance().Pages().size(); ++i)
    pages.push_back(DebugPanel::Instance().Pages()[i]->Options().front().category);
  EXPECT_EQ(pages, (std::vector<std::string>{"B", "A", "D"}));
  EXPECT_FALSE(features.GetFeature("A")->IsRightLevel());
  EXPECT_TRUE(features.GetFeature("D")->IsRightLevel());
  EXPECT_EQ(features.GetFeature<FeatureTemplateFeature>()->AssetName(), "D");
  // A feature that is registered but not listed can still be looked up, yet stays off.
  EXPECT_TRUE(features.GetFeature<SpeedUpFeature>() && !features.IsFeatureEnabled<SpeedUpFeature>());
  EXPECT_EQ(features.GetFeature("A")->GetData<Counting::Data>()->enablings, 2)
      << "a reload lost an unwritten change";
}

TEST_F(Features, SpeedUpPutsBackTheSpeedThatItFound) {
  Boot();
  // Any value but 1 will do: it shows that the earlier speed is restored, not a fixed normal one.
  frame::SetTimeScale(0.5f);
  SRDebugerPanel::SRDebugFeature page(*Service<FeaturesSystem>().GetFeature<SpeedUpFeature>());
  page.SetEnable();
  EXPECT_GT(frame::TimeScale(), 1);
  page.SetEnable();
  EXPECT_EQ(frame::TimeScale(), 0.5f);
}

TEST_F(Features, ScreenCreatorsAreAskedByPriorityUntilOneAnswers) {
  using Creator = ScreenFactorySystem::ShopPurchaseLoadingCreator;
  ScreenFactorySystem factory;
  std::string asked;
  const Ref<ShopPurchaseLoading> screen = Node::Create("Screen").Add<ShopPurchaseLoading>();
  const auto add = [&](const std::string& id, int priority, Ref<ShopPurchaseLoading> answer) {
    // The id and answer are copied because they are gone by the time the factory calls the
    // creator, while the log is shared by reference.
    const auto create = [&asked, id, answer](TransactionLocation) {
      asked += id;
      return answer;
    };
    factory.AddDelegate<Creator>(create, id, priority);
  };
  add("A", 1, screen);
  add("B", 0, screen);
  add("C", 2, nullptr);
  EXPECT_EQ(factory.ShopPurchaseLoadingScreen(TransactionLocation::Store), screen);
  factory.RemoveDelegate<Creator>("A");
  factory.ShopPurchaseLoadingScreen(TransactionLocation::Store);
  // The first request asks C, which gives nothing, then A, which answers, so B is not reached.
  // With A removed, the second asks C and then B.
  EXPECT_EQ(asked, "CACB");
}

}  // namespace
