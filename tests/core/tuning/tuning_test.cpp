/*
 * Checks how tuning records are read from JSON and how their lookups behave at and beyond the
 * edges of their data. Some tests read the shipped values or overwrite a file in the asset folder
 * and go through the engine; others parse a small literal straight into one record, which keeps
 * the numbers in view. Order matters in the first kind: a file has to be written before the code
 * that loads it runs.
 */
#include "core/tuning/tuning.h"

#include <gmock/gmock.h>

#include "core/tuning/game_data.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/text_settings_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/files.h"
#include "pieces/rendering/goal_ui_icons_settings.h"
#include "support/engine_test.h"

namespace {

using Tuning = EngineTest;

template <class T>
T FromText(std::string_view text) {
  T record;
  records::Read(Json::Parse(text), record);
  return record;
}

TEST_F(Tuning, TheShippedValuesArePlayable) {
  GameData& data = GameData::Get();
  EXPECT_FALSE(Logged("there is no sprite"));
  EXPECT_FALSE(data.MergeData()._chainReactionsData.empty());
  EXPECT_EQ(data.MergeData().mergeAnimCurve.Evaluate(1), 1);
  EXPECT_GT(data.GetEndLevelSequenceSettings().waitToLoseTime, 0);
  EXPECT_TRUE(data.GetFireworkTargetData().GetFireWorkTargetDef(1));
  EXPECT_TRUE(data.GetBackgroundCurrentData(false, 0));
  EXPECT_EQ(data.GetAvatarSprite("avatarFace3").Key(), "avatars/avatarFace3");
  // An unknown avatar name still yields a usable sprite, so callers get a fallback.
  EXPECT_TRUE(data.GetAvatarSprite("nobody"));
}

TEST_F(Tuning, ABadFileEndsTheProgramAndIsNamed) {
  files::Write(AssetFolder() / "tuning/Lives.json", R"({"_maxLives":"five"})");
  EXPECT_ANY_THROW(tuning::Get<LivesDefinition>("Lives"));
  // The failure has to name both the file and the offending member, not just that reading went
  // wrong.
  EXPECT_THAT(GetEngine().Failure().value_or(""), testing::HasSubstr("tuning/Lives.json: _maxLives"));
}

TEST_F(Tuning, PhysicsValuesReachTheEngineAndThePieces) {
  files::Write(AssetFolder() / "tuning/GameData.json",
               R"({"_physicsData":{"_gravity":-7,"bounciness":0.9}})");
  GameSettings settings;
  settings.OnDataChanged();
  // The single number in the file becomes the vertical component of the engine's gravity vector.
  EXPECT_EQ(physics::GetSettings().gravity, Vec3(0, -7, 0));
  EXPECT_EQ(settings.PiecePhysicMaterial()->bounciness, 0.9f);
}

TEST_F(Tuning, LookupsBeyondTheirLists) {
  const auto score = FromText<ScoreSystemSettings>(R"({"scoreChainReactionMultiplier":[2,3,4]})");
  // Step n takes entry n - 1, held within the list: steps 0 and 1 give 2, step 2 gives 3, and step
  // 5 stays on the last entry, 4.
  for (auto [step, factor] : {std::pair{0, 2}, {1, 2}, {2, 3}, {5, 4}})
    EXPECT_EQ(score.GetScoreMultiplier(step), factor);
  // With no multipliers at all the score is left unchanged.
  EXPECT_EQ(ScoreSystemSettings().GetScoreMultiplier(3), 1);

  const auto fireworks = FromText<FireworkTargetData>(
      R"({"_defByAttempts":[{"_attempts":1},{"_attempts":10,"_def":{"_eligibleTopTiers":9}},{"_attempts":3}]})");
  // The first entry in list order whose _attempts is not below the number wins. For 2 that is the
  // entry with 10, although 3 would be closer; for 11 there is none and the result is null.
  EXPECT_EQ(fireworks.GetFireWorkTargetDef(2)->EligibleTopTiers(), 9);
  EXPECT_FALSE(fireworks.GetFireWorkTargetDef(11));

  const auto ending =
      FromText<EndLevelSequenceSettings>(R"({"flyTimeCurve":"Linear","particlesPerCurve":10})");
  // Particle 5 of 10 is halfway along the linear curve. Particle 12 would be at 1.2 and is held at
  // 1.
  EXPECT_FLOAT_EQ(ending.GetFlyTimeForParticle(5), 0.5f);
  EXPECT_FLOAT_EQ(ending.GetFlyTimeForParticle(12), 1);

  auto data = FromText<GameData>(R"({"_boardBgDatas":[{"_bgTextureRef":"a"},{"_bgTextureRef":"b"}]})");
  EXPECT_EQ(data.GetBackgroundCurrentData(false, 5)->BgTextureRef(), "b");
  EXPECT_EQ(data.GetBackgroundCurrentData(true, 5)->BgTextureRef(), "");
}

TEST_F(Tuning, OpponentNamesAreCutByCharacters) {
  files::Write(AssetFolder() / "text/zz.json",
               R"({"ID_OPPONENT_TEXTLIST":{"en":"一二三四五六七八九十甲乙丙丁"}})");
  options.language = "en";
  RestartEngine();
  // Fourteen characters are cut to twelve. They take three bytes apiece in UTF-8, so a limit
  // counted in bytes would end far earlier.
  EXPECT_EQ(GameData().GetRandomOpponentName(), "一二三四五六七八九十甲乙");
}

TEST_F(Tuning, OutlinesFollowTheFontSizeWithinLimits) {
  const auto styles = FromText<TextSettingsDataSO>(
      R"({"_fontSettingsData":[{"_fontSizeLimits":{"x":20,"y":60},"_outlineWidth":{"x":0.1,"y":0.3}}]})");
  const FontSettingsData& font = *styles.GetFontSettingsData("any");
  FontMaterial material;
  // Size 40 is midway between 20 and 60, so the width is midway between 0.1 and 0.3. Size 80 is
  // held at the upper width, whereas size 0 goes below the lower one.
  for (auto [size, width] : {std::pair{40.f, 0.2f}, {80.f, 0.3f}, {0.f, 0.05f}}) {
    styles.UpdateFont(font, material, EColorStyle::Gold, EFontStyle::UNDERLAY, size);
    EXPECT_NEAR(material.outlineWidth, width, 1e-6);
  }
  // The material is reused on purpose: the plain style must switch off what the earlier style left
  // on it.
  styles.UpdateFont(font, material, EColorStyle::Gold, EFontStyle::PLAIN, 40);
  EXPECT_FALSE(material.outline || material.underlay);
}

TEST_F(Tuning, AGoalWithoutAnIconIsListedOnce) {
  GoalUIIconsSettings icons;
  const PieceDefinition ball = PieceDefinition::Ball({});
  EXPECT_FALSE(icons.GetSpriteByPieceDefinition(ball));
  EXPECT_FALSE(icons.GetSpriteByPieceDefinition(ball));
  // The first failed lookup adds an entry without an icon, and the second finds that entry instead
  // of adding another.
  ASSERT_EQ(icons.iconSettings.size(), 1u);
  icons.iconSettings[0].icon = Sprite::Find("icons/ball");
  EXPECT_TRUE(icons.GetSpriteByPieceLayerType(PieceLayerTypes::Merge));
  // The entry made for the ball answers for its layer type alone, but not for a particular piece
  // value on that layer.
  EXPECT_FALSE(icons.GetSpriteByPieceLayerType(PieceLayerTypes::Merge, PieceValue(8, 1)));
}

}  // namespace
