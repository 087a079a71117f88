/*
 * Checks the word filter, the keyed loops, and the date and Chinese text helpers by feeding them
 * small inputs with known results. The filter and the loops need a booted engine; the other
 * helpers are called directly.
 */
#include "publisher/utils/utils.h"

#include "publisher/publisher_test.h"
#include "publisher/utils/sensitive_words.h"

namespace {

using PublisherUtils = PublisherTest;
using namespace FUtils::Utils;

TEST_F(PublisherUtils, MasksListedWords) {
  Boot();
  SensitiveWords& filter = SensitiveWords::This();
  RunFrames(3);
  EXPECT_EQ(filter.SerachFilterWordAndReplace("你混蛋!"), "你**!");

  // "ab" matches before the longer "abc", hence "**c". A repeated last letter is masked with its
  // word, and the emoji takes two stars, as many as its UTF-16 units.
  filter.SetWords("ab\r\nabc\n😀");
  for (const auto& [text, masked] :
       {std::pair{"abc", "**c"}, {"xabby", "x***y"}, {"a😀b", "a**b"}, {"ba", "ba"}, {"", ""}}) {
    EXPECT_EQ(filter.SerachFilterWordAndReplace(text), masked);
  }
  EXPECT_FALSE(filter.StringCheck("ba"));
  // The strict check also catches the letters of "ab" in the other order.
  EXPECT_TRUE(filter.strictCheckSensitiveWords("ba"));
}

TEST_F(PublisherUtils, AStoppedLoopRunsOnceMoreAndAKeyRunsOnlyOnce) {
  Boot();
  int runs = 0;
  // The second start under the same key is ignored. Runs fall at 1 s and 2 s, and the one pending
  // at the stop still falls at 3 s.
  for (int i = 0; i < 2; ++i) RoutinesMng::instance()->StartScheduleLoop("key", 1, [&] { ++runs; }, false);
  RunSeconds(2.5);
  RoutinesMng::instance()->StopScheduleLoop("key");
  RunSeconds(3);
  EXPECT_EQ(runs, 3);
}

TEST_F(PublisherUtils, ComparesCalendarDays) {
  const DateTime evening = *DateTime::Parse("2028-02-29 23:59:00");
  EXPECT_TRUE(IsOneDay(evening, *DateTime::Parse("2028-02-29 00:00:00")));
  EXPECT_FALSE(IsOneDay(evening, evening + std::chrono::minutes(2)));
  for (const char* text :
       {"2027-02-29 10:00:00", "2027-01-01 24:00:00", "2027-01-01", "2027-01-01 10:00:00x"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}

TEST_F(PublisherUtils, WritesAndMeasuresChinese) {
  for (const auto& [number, text] : {std::pair{0, ""},
                                     {10, "十"},
                                     {25, "二十五"},
                                     {105, "一百零五"},
                                     {110, "一百十"},
                                     {10000, "一万"},
                                     {120034, "十二万零三十四"}}) {
    EXPECT_EQ(ToCH(number), text);
  }
  // A Chinese character is two places wide and a Latin letter one: 2 * 2 + 2 = 6. A character that
  // crosses the limit is kept whole.
  EXPECT_EQ(CalculatePlaces("你好ab"), 6);
  EXPECT_EQ(InterceptPlaces("你a", 1), "你");
}

}  // namespace
