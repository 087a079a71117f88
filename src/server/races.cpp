#include "server/races.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include <nlohmann/json.hpp>

namespace game_server {
namespace {

using nlohmann::json;

constexpr int kMaxPoints = 1'000'000;
constexpr int kWinningPlaces = 3;
// Purposes of the race's draws, so that no two decisions share one.
enum Purpose { kBotName = 1, kBotFace, kBotTotal, kBotJoin, kBotSitting, kBotLevel, kBotStars, kBotBreak };

// What the server keeps of a player's races.
struct RaceRecord {
  int64_t raceId = 0;  // 0 before the first race
  int64_t start = 0;
  int64_t end = 0;
  int teamSize = 0;
  int points = 0;
  bool finished = false;
  int winStreak = 0;
  std::vector<int> places;  // of the races of the current streak, oldest first
};

RaceRecord Parse(const std::string& text) {
  RaceRecord record;
  if (text.empty()) return record;
  const json stored = json::parse(text);
  record.raceId = stored.value("race_id", int64_t(0));
  record.start = stored.value("start", int64_t(0));
  record.end = stored.value("end", int64_t(0));
  record.teamSize = stored.value("team_size", 0);
  record.points = stored.value("points", 0);
  record.finished = stored.value("finished", false);
  record.winStreak = stored.value("win_streak", 0);
  record.places = stored.value("places", std::vector<int>());
  return record;
}

std::string Format(const RaceRecord& record) {
  return json{{"race_id", record.raceId},       {"start", record.start},   {"end", record.end},
              {"team_size", record.teamSize},   {"points", record.points}, {"finished", record.finished},
              {"win_streak", record.winStreak}, {"places", record.places}}
      .dump();
}

uint64_t Mix(uint64_t value) {
  value += 0x9e3779b97f4a7c15ull;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

// A number from 0 up to 1, the same for the same race, bot, purpose and index.
double Draw(int64_t raceId, int bot, int purpose, int index = 0) {
  uint64_t bits = Mix(Mix(uint64_t(raceId)) ^ Mix(uint64_t(bot) * 16 + uint64_t(purpose)));
  if (index != 0) bits = Mix(bits ^ Mix(uint64_t(index)));
  return double(bits >> 11) * 0x1.0p-53;
}

// When a bot won each of its levels in a race, and the stars it earned. A bot plays as a player does: it
// joined the race while playing, shortly after its start, and comes back for sittings of a few levels,
// with breaks between them, until it has the stars that the race gave it.
class BotPlay {
 public:
  BotPlay(const ServerSettings& settings, int64_t raceId, int bot, int64_t start, int64_t end) {
    const int total = settings.botMinPoints +
                      int(Draw(raceId, bot, kBotTotal) * (settings.botMaxPoints - settings.botMinPoints + 1));
    const int levels = Levels(raceId, bot, std::min(total, settings.botMaxPoints));
    const std::vector<int> sittings = Sittings(settings, raceId, bot, levels);
    Schedule(settings, raceId, bot, sittings, start, end);
  }

  // The stars of the levels won by `at`.
  int StarsBy(int64_t at) const {
    int stars = 0;
    for (const Level& level : _levels) {
      if (level.wonAt > at) break;
      stars += level.stars;
    }
    return stars;
  }

 private:
  struct Level {
    int64_t wonAt = 0;
    int stars = 0;
  };

  // Levels of 1 to 3 stars, mostly 2 or 3, up to the bot's total; the last one gives what is left.
  int Levels(int64_t raceId, int bot, int total) {
    for (int earned = 0, index = 0; earned < total; ++index) {
      const double draw = Draw(raceId, bot, kBotStars, index + 1);
      const int stars = std::min(total - earned, 1 + int(draw < 0.8) + int(draw < 0.4));
      _levels.push_back({0, stars});
      earned += stars;
    }
    return int(_levels.size());
  }

  static int Between(double draw, int low, int high) { return low + int(draw * (high - low + 1)); }

  // How many levels each sitting plays.
  static std::vector<int> Sittings(const ServerSettings& settings, int64_t raceId, int bot, int levels) {
    std::vector<int> sittings;
    for (int left = levels; left > 0;) {
      const double draw = Draw(raceId, bot, kBotSitting, int(sittings.size()) + 1);
      const int size =
          std::min(left, Between(draw, settings.botSittingLevels[0], settings.botSittingLevels[1]));
      sittings.push_back(size);
      left -= size;
    }
    return sittings;
  }

  // The first sitting begins within the join time; the breaks between the others are drawn at random
  // (long ones and short ones, as a player's are) and spread over the rest of the race.
  void Schedule(const ServerSettings& settings, int64_t raceId, int bot, const std::vector<int>& sittings,
                int64_t start, int64_t end) {
    std::vector<double> playing;  // seconds of each sitting
    size_t level = 0;
    std::vector<double> levelSeconds;
    for (const int size : sittings) {
      double seconds = 0;
      for (int i = 0; i < size; ++i, ++level) {
        levelSeconds.push_back(Between(Draw(raceId, bot, kBotLevel, int(level) + 1),
                                       settings.botLevelSeconds[0], settings.botLevelSeconds[1]));
        seconds += levelSeconds.back();
      }
      playing.push_back(seconds);
    }
    const double length = double(std::max<int64_t>(1, end - start));
    const double join = Draw(raceId, bot, kBotJoin) * double(std::min(settings.botJoinSeconds, end - start));
    // Breaks: one before each later sitting, and one after the last, in proportion to their draws.
    std::vector<double> breaks;
    double drawn = 0;
    for (size_t i = 1; i <= sittings.size(); ++i) {
      breaks.push_back(-std::log(1 - Draw(raceId, bot, kBotBreak, int(i))));
      drawn += breaks.back();
    }
    const double played = std::accumulate(playing.begin(), playing.end(), 0.0);
    drawn = std::max(drawn, 1e-9);
    const double idle = std::max(0.0, length - join - played);
    // A race too short for all that play squeezes it in.
    const double squeeze = std::min(1.0, length / std::max(1.0, join + played));
    double at = join * squeeze;
    level = 0;
    for (size_t sitting = 0; sitting < sittings.size(); ++sitting) {
      if (sitting > 0) at += idle * breaks[sitting - 1] / drawn;
      for (int i = 0; i < sittings[sitting]; ++i, ++level) {
        at += levelSeconds[level] * squeeze;
        _levels[level].wonAt = start + int64_t(std::min(at, length));
      }
    }
  }

  std::vector<Level> _levels;
};

struct Participant {
  std::string userId;
  std::string displayName;
  std::string avatarId;
  bool isBot = false;
  int points = 0;
  int index = 0;  // 0 for the player; breaks ties in the player's favour
};

// The names or faces of a race's bots: the list shuffled by the race, so a group has no two alike while
// the list lasts.
std::vector<std::string> Pick(const std::vector<std::string>& list, int64_t raceId, int purpose, int count,
                              const std::string& fallback) {
  std::vector<size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  for (size_t i = order.size(); i > 1; --i) {
    std::swap(order[i - 1], order[size_t(Draw(raceId, int(i), purpose) * double(i))]);
  }
  std::vector<std::string> picked;
  for (int i = 0; i < count; ++i) {
    picked.push_back(list.empty() ? fallback + " " + std::to_string(i + 1)
                                  : list[order[size_t(i) % list.size()]]);
  }
  return picked;
}

class Race {
 public:
  Race(const ServerSettings& settings, RaceRecord& record, const RaceCall& call, int64_t now)
      : _settings(settings), _record(record), _call(call), _now(now) {}

  void Start(int64_t raceId) {
    _record.raceId = raceId;
    _record.start = _now;
    _record.end = _now + _settings.raceSeconds;
    _record.teamSize = _settings.raceTeamSize;
    _record.points = 0;
    _record.finished = false;
  }

  // A race whose time is up is finished once, and its place counts for the streak then.
  void Settle() {
    if (_record.raceId == 0 || _record.finished || _now < _record.end) return;
    _record.finished = true;
    const int place = PlayerPlace();
    if (place <= kWinningPlaces) {
      ++_record.winStreak;
      _record.places.push_back(place);
    } else {
      _record.winStreak = 0;
      _record.places.clear();
    }
  }

  // After the prize the streak begins again.
  void ClaimStreak() {
    if (_record.winStreak < _settings.maxWinStreak) return;
    _record.winStreak = 0;
    _record.places.clear();
  }

  std::vector<Participant> Standings() const {
    const int64_t at = std::min(_now, _record.end);
    const int bots = std::max(0, _record.teamSize - 1);
    const std::vector<std::string> names = Pick(_settings.botNames, _record.raceId, kBotName, bots, "Player");
    const std::vector<std::string> faces = Pick(_settings.botAvatars, _record.raceId, kBotFace, bots, "");
    std::vector<Participant> standings{
        {.userId = _call.userId, .displayName = _call.displayName, .points = _record.points}};
    for (int bot = 1; bot <= bots; ++bot) {
      const BotPlay play(_settings, _record.raceId, bot, _record.start, _record.end);
      standings.push_back({.userId = "bot-" + std::to_string(_record.raceId) + "-" + std::to_string(bot),
                           .displayName = names[size_t(bot - 1)],
                           .avatarId = faces[size_t(bot - 1)],
                           .isBot = true,
                           .points = play.StarsBy(at),
                           .index = bot});
    }
    std::sort(standings.begin(), standings.end(), [](const Participant& a, const Participant& b) {
      return a.points != b.points ? a.points > b.points : a.index < b.index;
    });
    return standings;
  }

  int PlayerPlace() const {
    const std::vector<Participant> standings = Standings();
    for (size_t i = 0; i < standings.size(); ++i) {
      if (!standings[i].isBot) return int(i) + 1;
    }
    return 1;
  }

  std::string Answer(bool valid, bool unlocked) const {
    const bool racing = unlocked && _record.raceId != 0;
    const int64_t secondsLeft = racing ? std::max<int64_t>(0, _record.end - _now) : 0;
    json data = {{"league_id", ""},
                 {"ordered_players", json::array()},
                 {"race_id", racing ? _record.raceId : 0},
                 {"race_type", "COLLECT_STARS"},
                 {"real_players_count", 1},
                 {"rewards",
                  {{"number_of_streak_winners", _settings.numberOfStreakWinners},
                   {"position_to_reward", json::parse(_settings.positionRewardsJson)},
                   {"streak_reward", json::parse(_settings.streakRewardJson)}}},
                 {"seconds_until_end", secondsLeft},
                 {"status", !racing            ? "NO_RACE"
                            : _record.finished ? "FINISHED"
                                               : "RUNNING"}};
    int position = 1;
    if (racing) {
      const std::vector<Participant> standings = Standings();
      for (size_t i = 0; i < standings.size(); ++i) {
        const Participant& one = standings[i];
        if (!one.isBot) position = int(i) + 1;
        data["ordered_players"].push_back({{"avatar_id", one.avatarId},
                                           {"avatar_url", ""},
                                           {"display_name", one.displayName},
                                           {"is_bot", one.isBot},
                                           {"points", one.points},
                                           {"position_in_ranking", int(i) + 1},
                                           {"user_id", one.userId}});
      }
    }
    data["player_progress"] = {{"max_win_streak", _settings.maxWinStreak},
                               {"places", _record.places},
                               {"points", racing ? _record.points : 0},
                               {"position_in_ranking", position},
                               {"win_streak", _record.winStreak}};
    const json round = {{"player_state", racing ? "JOINED" : "NOT_JOINED"},
                        {"round_id", std::to_string(racing ? _record.raceId : 0)},
                        {"round_state", racing && _record.finished ? "ENDED" : "RUNNING"},
                        {"seconds_until_end", secondsLeft},
                        {"seconds_until_start", 0}};
    return json{{"feature_data", {{"feature_state", "ENABLED"}, {"round_data", round}}},
                {"request_status", valid ? "VALID" : "INVALID_LOCAL_STATE"},
                {"scheduled_race_data", data}}
        .dump();
  }

 private:
  const ServerSettings& _settings;
  RaceRecord& _record;
  const RaceCall& _call;
  int64_t _now;
};

}  // namespace

RaceOutcome Races::Sync(const std::string& stored, const RaceCall& call, int64_t now,
                        const std::function<int64_t()>& nextRaceId) const {
  RaceRecord record = Parse(stored);
  Race race(_settings, record, call, now);
  if (call.currentLevel < _settings.raceUnlockLevel) return {stored, race.Answer(true, false)};
  if (record.raceId == 0) race.Start(nextRaceId());
  race.Settle();
  bool valid = true;
  if (call.raceId == record.raceId) {
    // A finished race keeps its points until it is ended.
    if (!record.finished) record.points = std::clamp(call.points, 0, kMaxPoints);
  } else if (call.raceId != 0) {
    valid = false;
  }
  return {Format(record), race.Answer(valid, true)};
}

RaceOutcome Races::End(const std::string& stored, const RaceCall& call, int64_t now,
                       const std::function<int64_t()>& nextRaceId) const {
  RaceRecord record = Parse(stored);
  Race race(_settings, record, call, now);
  if (call.currentLevel < _settings.raceUnlockLevel) return {stored, race.Answer(true, false)};
  if (record.raceId == 0) race.Start(nextRaceId());
  race.Settle();
  if (call.raceId != record.raceId || !record.finished) return {Format(record), race.Answer(false, true)};
  race.ClaimStreak();
  race.Start(nextRaceId());
  return {Format(record), race.Answer(true, true)};
}

std::optional<std::string> Races::EndNow(const std::string& stored, int64_t raceId, int64_t now) const {
  RaceRecord record = Parse(stored);
  if (record.raceId == 0 || record.raceId != raceId || record.finished) return std::nullopt;
  record.end = std::min(record.end, now);
  return Format(record);
}

}  // namespace game_server
