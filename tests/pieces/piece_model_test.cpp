/*
 * Checks the value types and definitions that describe a piece: tier arithmetic and its text,
 * layer lists, names, reading from JSON, the states of the piece logic and the tables of looks.
 * Definitions are built from bare type codes through Stacked, so the rules on layer order and
 * equality can be tried without real layers. The two cases on PieceModelTest run on the engine
 * fixture, while the plain ones call the model directly.
 */
#include <gtest/gtest.h>

#include "core/tuning/game_data.h"
#include "engine/data/archive.h"
#include "pieces/factory/layer_kinds.h"
#include "pieces/live/piece_logic.h"
#include "pieces/model/piece_skins.h"
#include "support/engine_test.h"

namespace {

using enum PieceLayerTypes;

// A definition that is nothing but its type code.
class BareDef : public PieceLayerDef {
 public:
  explicit BareDef(PieceLayerTypes type) : _type(type) {}
  PieceLayerTypes LayerType() const override { return _type; }

 private:
  PieceLayerTypes _type;
};

// Layers go in from first to last. The value belongs to scale 1, so 8 means the ball marked 8 and
// not tier 8.
PieceDefinition Stacked(int value, std::vector<PieceLayerTypes> types) {
  PieceDefinition def(1, value, 1);
  for (PieceLayerTypes type : types) def.AddLayerDef(std::make_shared<BareDef>(type));
  return def;
}

PieceValue Tier(int tier) { return PieceValue::CreatePieceValueFromGlobalTier(tier); }

using PieceModelTest = EngineTest;

TEST(PieceValueTest, TiersRunThroughEveryScale) {
  // Scale 1 has eleven tiers, 2 to 2048, and each later scale has ten, 4 to 2048. Tier 121 is (121
  // - 12) / 10 = 10 scales past scale 2 with 9 left over, which gives the last value of scale 12,
  // "2048D". Tier 122 then opens the two-letter suffixes, which run on from AZ to BA.
  const std::pair<int, const char*> texts[] = {{1, "2"},        {11, "2048"}, {12, "4K"},     {21, "2048K"},
                                               {22, "4M"},      {62, "4Qt"},  {121, "2048D"}, {122, "4AA"},
                                               {381, "2048AZ"}, {382, "4BA"}};
  for (const auto& [tier, text] : texts) EXPECT_EQ(Tier(tier).GetPieceValueString(), text);
  // The order must hold across scale borders too, where the number within the scale drops from
  // 2048 back to 4.
  for (int tier = 1; tier < 400; ++tier) {
    ASSERT_EQ(Tier(tier).GetTierGlobal(), tier);
    ASSERT_EQ(PieceValue::GetNext(Tier(tier)), Tier(tier) + 1);
    ASSERT_LT(Tier(tier), Tier(tier + 1));
  }
  // Stepping down crosses a border as well: tier 12 less one is 2048 in scale 1. The value 8 is
  // tier 3, so taking 5 away passes below tier 1 and gives the default value.
  EXPECT_EQ(Tier(12) - 1, PieceValue(2048, 1));
  EXPECT_EQ(PieceValue(8, 1) - 5, PieceValue());
}

TEST(PieceLayerTypeTest, UnknownSheetNamesMeanGoal) {
  // Matching is by exact spelling and case, so "WatterBottle" is the known name and "merge" is
  // not. An unknown name still yields an entry, which keeps results in step with the input.
  EXPECT_EQ(
      PieceLayerType::GetPieceLayerTypesFromName({"WatterBottle", "WaterBottle", "ShrinkingWall", "merge"}),
      (std::vector{WatterBottle, Goal, Goal, Goal}));
}

TEST(PieceDefinitionTest, OnlyIceAndCagesKeepTheBallInside) {
  using Types = std::vector<PieceLayerTypes>;
  // A Box removes the Merge whichever of the two was added first. A definition without a Merge,
  // such as the lone Golden, doesn't gain one.
  const std::pair<Types, Types> cases[] = {{{Merge}, {Merge}},
                                           {{Merge, Ice, Cage}, {Merge, Ice, Cage}},
                                           {{Merge, Box}, {Box}},
                                           {{Box, Merge}, {Box}},
                                           {{Golden}, {Golden}}};
  for (const auto& [before, after] : cases) {
    PieceDefinition def = Stacked(2, before);
    def.FIX_MERGE_LAYER();
    EXPECT_EQ(def.GetListOfLayerTypes(), after);
  }
}

TEST(PieceDefinitionTest, NamesAndEquality) {
  EXPECT_EQ(Stacked(8, {Merge, Ice}).GetName(), "Ice_Merge_8");
  EXPECT_EQ(Stacked(8, {Merge, Ice}).GetNameForTracking(), "IceMerge");
  // The order of layers doesn't count for equality, but the value does.
  EXPECT_TRUE(Stacked(8, {Merge, Ice}).Equals(Stacked(8, {Ice, Merge})));
  EXPECT_FALSE(Stacked(8, {Merge}).Equals(Stacked(16, {Merge})));
  // For goals the ice decides: the value and the Merge beneath it are ignored, yet a bare ball
  // doesn't match an iced one.
  EXPECT_TRUE(Stacked(2, {Ice}).EqualsForGoalsUi(Stacked(64, {Merge, Ice})));
  EXPECT_FALSE(Stacked(8, {Merge}).EqualsForGoalsUi(Stacked(8, {Merge, Ice})));
  EXPECT_FALSE(PieceDefinition(5).IsOK());
}

TEST(PieceDefinitionTest, ReadsLevelTextAndRefusesBadLayers) {
  PieceDefinition def;
  records::Read(Json::Parse(R"({"_id":7,"_pieceValue":{"_pieceScale":2,"_pieceValueInScale":4},
      "_pieceLayerDefinitions":[{"$type":"PieceLayerMergeDef, Game"}]})"),
                def);
  EXPECT_EQ(def.GetName(), "Merge_4K");
  // Copying clones the layers, so changing a layer of the copy leaves the source alone.
  const PieceDefinition copy = def;
  EXPECT_NE(copy.GetLayerDefByType(Merge), def.GetLayerDefByType(Merge));

  // A null, untyped or unknown layer must stop the read, or the definition would carry an entry
  // with no usable layer.
  for (const char* layer : {"null", "{}", R"({"$type":"Nothing, Game"})"}) {
    const Json text = Json::Object({{"_pieceLayerDefinitions", Json::Array({Json::Parse(layer)})}});
    EXPECT_THROW(records::Read(text, def), DataError) << layer;
  }
}

TEST(LayerKindsTest, EveryKindIsReadBackAsItself) {
  for (const LayerKind& kind : LayerKinds()) {
    std::shared_ptr<PieceLayerDef> read;
    // Reading starts from a null pointer, so the written type tag alone decides which class is
    // made. The clone then has to keep that type too.
    records::Read(records::Write(kind.createDef()), read);
    EXPECT_EQ(read->Clone()->LayerType(), kind.type) << kind.typeTag;
  }
}

TEST_F(PieceModelTest, OverlappingReservationsEndInTheFirstState) {
  const PieceDefinition def;
  PieceLogic logic(def);
  // The first reservation remembers Falling. Releasing A while B is current changes nothing
  // visible, and releasing B returns to Falling, not to A. Releasing an unknown or already
  // released name does nothing.
  logic.SetFalling();
  logic.Reserve("A");
  logic.Reserve("B");
  logic.UnReserve("A");
  logic.UnReserve("never held");
  EXPECT_EQ(logic.GetCurrentStateAsString(), "B");
  logic.UnReserve("B");
  EXPECT_TRUE(logic.IsFalling());
  logic.UnReserve("B");
  EXPECT_TRUE(logic.IsFalling());

  // A state set during a reservation wins: the release must not bring back the state from before
  // it.
  logic.Reserve("Creating");
  logic.SetEatenState();
  logic.UnReserve("Creating");
  EXPECT_TRUE(logic.IsEaten());
}

TEST_F(PieceModelTest, BothSkinsCoverEveryValue) {
  for (const PiecesSkinData* skin :
       {&GameData::Get().GetPiecesSkinData(), &GameData::Get().PiecesSkinDataFruits()}) {
    for (int tier = 1; tier < 140; ++tier) {
      const PieceValue value = Tier(tier);
      EXPECT_EQ(skin->GetPieceTemplateData(value).GetPieceValue().PieceValueInScale(),
                value.PieceValueInScale());
      // Neighbouring values need different particle colours, including across scale borders; the
      // last pair compared is tiers 139 and 140.
      EXPECT_NE(skin->GetPiecesRenderData().GetRenderData(value).ParticlesColor(),
                skin->GetPiecesRenderData().GetRenderData(value + 1).ParticlesColor())
          << value.GetPieceValueString();
    }
  }
}

TEST(PiecesRenderDataTest, LooksCycleFromTheSecondLoopingEntry) {
  std::vector<PieceRenderData> list;
  records::Read(Json::Parse(R"([{"_loop":false},{},{},{}])"), list);
  // Positions count from 1 and index the list directly up to its end. Beyond it, entries 1 to 3
  // repeat: position 5 gives (5 - 1) % 3 = 1, the second looping entry, at index 2.
  for (const auto& [position, index] : {std::pair{1, 0}, {4, 3}, {5, 2}, {6, 3}, {7, 1}}) {
    // Addresses are compared because equal-looking entries could hide a wrong index; the function
    // must return a reference into the list.
    EXPECT_EQ(&PiecesRenderData::GetLoopRenderData(list, position), &list[index]) << position;
  }
}

}  // namespace
