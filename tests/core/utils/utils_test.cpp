/*
 * Pins down the small helpers for time, text, lists, random picks, singletons and curves, mainly
 * by their edge cases. Where a helper takes many kinds of input, a table of inputs and expected
 * results is run through it in a loop; the others are called step by step, with later expectations
 * building on the state left by earlier calls. The random helpers are checked by drawing often
 * enough that a wrong rule would show.
 */
#include <gmock/gmock.h>

#include "core/utils/bezier.h"
#include "core/utils/collections.h"
#include "core/utils/game_time_extension.h"
#include "core/utils/list_extensions.h"
#include "core/utils/singletons.h"
#include "core/utils/string_extensions.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"
#include "core/utils/weighted_randomizer.h"
#include "support/engine_test.h"

namespace {

using namespace Halvex::Oskerle::Utils;
using testing::ElementsAre;
using UtilsTest = EngineTest;

TEST_F(UtilsTest, CountdownsInBothStyles) {
  const struct {
    // Fractions are cut off and not rounded, so 59.9 shows 59. A negative time gives empty text in
    // both styles.
    double seconds;
    // The most parts to show, counted from the largest: 3605 seconds is "01:00" with 2 and
    // "01:00:05" with 3. Zero sets no limit, so 90061 shows days, hours, minutes and seconds.
    int units;
    // Exactly 86400 seconds still reads as 24 hours; with 86460 the days begin, and they are not
    // padded to two digits.
    const char* clock;
    // A part that is zero is left out but its separating space stays, hence the double space in
    // "1h  5s" and the one at the end of "30m ".
    const char* localized;
  } cases[] = {{0, 2, "00", "0s"},
               {59.9, 2, "59", "59s"},
               {125, 2, "02:05", "2m 5s"},
               {1800, 2, "30:00", "30m "},
               {3600, 2, "01:00", "1h "},
               {3605, 3, "01:00:05", "1h  5s"},
               {86399, 2, "23:59", "23h 59m"},
               {86400, 3, "24", "24h"},
               {86460, 2, "1:00", "1d "},
               {90061, 0, "1:01:01:01", "1d 1h 1m 1s"},
               {-5, 2, "", ""}};
  for (const auto& [seconds, units, clock, localized] : cases) {
    EXPECT_EQ(TimeUtils::FormatTime(seconds, units, false), clock);
    EXPECT_EQ(TimeUtils::FormatTime(seconds, units, true), localized);
  }
}

TEST_F(UtilsTest, DaysEndAtMidnight) {
  const DateTime evening = DateTime::Parse("2026-02-28 18:00:00").value();
  // Six hours remain until the first midnight, 21600 seconds, and the second day adds 86400.
  EXPECT_EQ(TimeUtils::GetSecondsUntilDay(evening, 2), 108000);
  options.startTime = evening.seconds;
  // The engine is restarted so that its clock begins at the chosen evening.
  RestartEngine();
  std::set<std::string> times;
  for (int i = 0; i < 50; ++i) times.insert(GameTimeExtension::NextDayGameTimeDelay(9, 11).ToString());
  // The upper hour is exclusive, so 9 to 11 allows two results. If they are equally likely, fifty
  // draws practically never miss one, and the set puts them in order.
  EXPECT_THAT(times, ElementsAre("2026-03-01 09:00:00", "2026-03-01 10:00:00"));
}

TEST_F(UtilsTest, AmountsAndPrices) {
  EXPECT_EQ(StringExtensions::GetAmountDecimal(999), "999");
  EXPECT_EQ(StringExtensions::GetAmountDecimal(1234567), "1 234 567");
  EXPECT_EQ(StringExtensions::GetAmountDecimal(-123456), "-123 456");
  // The columns are the text, what stands before the number, the number, and what stands after it.
  // A lone comma is a decimal sign, and the text after the price ends at the next digit.
  // "$1,299.50" mixes two separators and gives 0 but keeps its prefix; text without digits becomes
  // the prefix whole.
  const std::tuple<const char*, std::string, float, std::string> prices[] = {{"¥ 6", "¥ ", 6, ""},
                                                                             {"1,99 € 2", "", 1.99f, " € "},
                                                                             {"$1,299.50", "$", 0, ""},
                                                                             {"Free", "Free", 0, ""}};
  for (const auto& [text, before, number, after] : prices) {
    std::string pre, post;
    EXPECT_EQ(StringExtensions::TryExtractPrice(text, pre, post), number);
    EXPECT_EQ(pre, before);
    EXPECT_EQ(post, after);
  }
}

TEST_F(UtilsTest, QueriesGlobsAndEscapes) {
  // The later "a" replaces the earlier one and loses what follows its second equals sign. A key
  // without a value is kept as empty, and the gap between the two ampersands is skipped.
  EXPECT_EQ(StringUtils::QueryToDictionary("a=1&b&&a=x%20y%21=z"),
            (StringUtils::Pairs{{"a", "x y!"}, {"b", ""}}));
  EXPECT_EQ(StringUtils::GetJoinedUrlParams({{"k", "é &"}}), "&k=%C3%A9%20%26");
  // One star stops at a slash and two go past it. A question mark needs exactly one character, and
  // letter case does not matter.
  const std::tuple<const char*, const char*, bool> globs[] = {{"a/*", "a/b", true},
                                                              {"a/*", "a/b/c", false},
                                                              {"a/**", "a/b/c", true},
                                                              {"A?C", "abc", true},
                                                              {"a?", "a", false}};
  for (const auto& [pattern, value, matches] : globs) {
    EXPECT_EQ(StringUtils::GlobMatch(pattern, value), matches) << pattern << " on " << value;
  }
  EXPECT_EQ(StringUtils::ToLiteral("a\n\"球"), R"("a\n\"\u7403")");
  EXPECT_EQ(StringUtils::GetString(StringUtils::GetBytes("球//🎁")), "球//🎁");
  // The date has the right shape, but February has no 30th day.
  EXPECT_THROW(StringUtils::GetIsoTimeStr("20260230"), std::invalid_argument);
  EXPECT_TRUE(StringUtils::Equals("BoosterHammer", "boosterHAMMER", StringUtils::Comparison::IgnoreCase));
  EXPECT_FALSE(StringUtils::Equals("BoosterHammer", "boosterhammer", StringUtils::Comparison::Ordinal));
  EXPECT_FALSE(StringUtils::Equals("Hammer", "Hammers", StringUtils::Comparison::IgnoreCase));
  // Ignoring case does not extend to accented letters, here written as their UTF-8 bytes.
  EXPECT_FALSE(StringUtils::Equals("\xc3\xa9", "\xc3\x89", StringUtils::Comparison::IgnoreCase));  // é and É
}

TEST_F(UtilsTest, WeightedPicksFollowTheWeights) {
  HalvexPackages::Tech::WeightedRandomizer<int> picker;
  picker.AddElement(1, 50);
  picker.AddElement(2, 3);
  picker.AddElement(1, 1);
  int ones = 0;
  for (int i = 0; i < 4000; ++i) ones += picker.TakeOne() == 1;
  // Adding 1 again replaces its weight of 50, leaving 1 against 3, so a quarter of 4000 draws is
  // expected. The standard deviation is about 27, which makes a chance miss of the 100 allowed
  // rare.
  EXPECT_NEAR(ones, 1000, 100);
  // Both elements come out once in either order, so the sum is 3 whatever the draw. The emptied
  // picker then returns 0.
  EXPECT_EQ(picker.TakeAnRemoveOne() + picker.TakeAnRemoveOne(), 3);
  EXPECT_EQ(picker.TakeOne(), 0);

  const struct Item {
    float weight;
  } light{1}, heavy{1000};
  const auto isHeavy = [&](const Item* item) { return item == &heavy; };
  // The predicate names what to leave out, so the light item is chosen in spite of the other's
  // weight of 1000.
  EXPECT_EQ(WeightedObjectsRandomizer::GetRandomItem(std::vector{&heavy, &light}, isHeavy), &light);
}

TEST_F(UtilsTest, ListsRefuseWhatTheyCannotDo) {
  std::vector list{1, 2, 3, 4};
  ListExtensions::Shift(list, 1);
  EXPECT_THAT(list, ElementsAre(4, 1, 2, 3));
  // Negative shifts go left, turning 4 1 2 3 into 2 3 4 1. The next two calls, a shift by the full
  // length and a swap with position 5, are refused and logged, so the list stays as it is here.
  ListExtensions::Shift(list, -2);
  ListExtensions::Shift(list, 4);
  ListExtensions::Swap(list, 1, 5);
  EXPECT_THAT(list, ElementsAre(2, 3, 4, 1));
  EXPECT_TRUE(Logged("the list does not have enough elements"));
  EXPECT_TRUE(Logged("the list is out of range : 5 > 4"));
}

TEST_F(UtilsTest, AStoredDictionaryDropsUnpairedKeys) {
  EngineSerializedDictionary<int, int> dictionary{{9, 9}};
  // Keys and values are paired by position, so the third key has no partner and is dropped. The
  // entry present before reading is replaced.
  records::Read(Json::Parse(R"({"keyData":[1,2,3],"valueData":[10,20]})"), dictionary);
  EXPECT_THAT(dictionary, ElementsAre(std::pair(1, 10), std::pair(2, 20)));
}

// A key registered again keeps its place and takes the new value.
TEST_F(UtilsTest, AKeyedListKeepsTheFirstOrderAndTheLastValue) {
  KeyedList<int> list;
  list.Register("b", 1);
  list.Register("a", 2);
  list.Register("b", 3);
  EXPECT_EQ(std::vector<int>(list.Values().begin(), list.Values().end()), (std::vector{3, 2}));
}

struct OnlyOne : EngineSingleton<OnlyOne> {};

TEST_F(UtilsTest, ASecondSingletonDestroysItsNode) {
  const Ref<OnlyOne> first = OnlyOne::This();
  EXPECT_EQ(first->GetNode().Name(), "OnlyOne");
  // Adding the component succeeds at first; the duplicate is gone only after frames have run, and
  // its reference then tests false.
  const Ref<OnlyOne> second = Node::Create("Second").Add<OnlyOne>();
  RunFrames();
  EXPECT_FALSE(second);
  EXPECT_EQ(&OnlyOne::This(), first.Get());
}

TEST_F(UtilsTest, CurvesRunFromTheirFirstPointToTheirLast) {
  BezierSpline& spline = Node::Create("Spline").SetPosition({0, 5, 0}).Add<BezierSpline>();
  // Seven points make two cubic pieces that share point 3. At 0.75 the curve is halfway through
  // the second, at x = 4.5, and -1 is held at the start. The y of 5 comes from the node's
  // position, since the points are relative to it.
  for (int x = 0; x < 7; ++x) spline.points.emplace_back(x, 0, 0);
  for (const auto& [t, x] : {std::pair(-1.f, 0.f), {0.75f, 4.5f}, {1.f, 6.f}}) {
    EXPECT_EQ(spline.GetPoint(t), Vec3(x, 5, 0));
  }
  // The ends are kept and the middle is the quadratic Bezier at one half: its y is 0.5 * 2 = 1. A
  // smoothness of 0.3 still returns as many points as were given.
  EXPECT_THAT(Curver::MakeSmoothCurve({Vec3(0), {1, 2, 0}, {2, 0, 0}}, 0.3f),
              ElementsAre(Vec3(0), Vec3(1, 1, 0), Vec3(2, 0, 0)));
}

}  // namespace
