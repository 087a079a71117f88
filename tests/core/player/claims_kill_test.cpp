// Every claim is cut by a kill at each step of the disk in turn, and the next start must find it either paid
// and recorded, or neither: never paid twice, never recorded without its pay.
#include <functional>
#include <string>
#include <vector>

#include "city/features/catch_thief/catch_the_thief_data.h"
#include "city/features/catch_thief/catch_the_thief_feature.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "engine/data/archive.h"
#include "engine/system/files.h"
#include "features/daily_bonus/daily_bonus_feature.h"
#include "features/framework/features_system.h"
#include "features/quests/quests_data.h"
#include "features/quests/quests_feature.h"
#include "features/shop_chest/shop_chest_data.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "game_support/game_test.h"

namespace {

namespace fs = std::filesystem;

// The disk of a game that is killed just before its n-th rename or removal (from 0), the steps that change
// what a later start finds: from there on nothing reaches it.
class KilledDisk : public FileSystem {
 public:
  explicit KilledDisk(int killedAt) : _killedAt(killedAt) {}
  bool WasKilled() const { return _steps > _killedAt; }

  void Write(const Path& path, std::string_view bytes, FileAccess access) override {
    Alive();
    FileSystem::Write(path, bytes, access);
  }
  void Append(const Path& path, std::string_view bytes) override {
    Alive();
    FileSystem::Append(path, bytes);
  }
  void Rename(const Path& from, const Path& to) override {
    Step();
    FileSystem::Rename(from, to);
  }
  void Remove(const Path& path) override {
    Step();
    FileSystem::Remove(path);
  }

 private:
  void Alive() const {
    if (WasKilled()) throw FileError("killed");
  }
  void Step() {
    if (_steps++ >= _killedAt) throw FileError("killed");
  }

  int _killedAt;
  int _steps = 0;
};

class ClaimsKilled;

// A claim as the game makes it, and what the player's state says of it.
struct Claim {
  const char* name;
  int level;
  // Brings a player on that level to where the claim is offered.
  std::function<void(ClaimsKilled&)> offer;
  std::function<void(ClaimsKilled&)> make;
  // What the claim changes: the pay and the record of it, as one text.
  std::function<std::string()> state;
};

void PrintTo(const Claim& claim, std::ostream* out) { *out << claim.name; }

// What the player holds that a claim may pay.
std::string Wallet() {
  PlayerData& player = PlayerData::Current();
  return fmt::format("{} coins, boosters {}, pre-level boosters {}", player.GetCoinsData().Coins(),
                     records::Write(player.GetBoosterInventory()).Dump(),
                     records::Write(player.GetPreLevelBoostersInventory()).Dump());
}

template <class T>
T& Feature() {
  return *Orvalis::ServiceLocator::GetService<FeaturesSystem>()->template GetFeature<T>();
}

std::string DailyBonusState() {
  const DailyBonusData& data = Feature<DailyBonusFeature>().Data();
  return fmt::format("{}; day {}, {} claims", Wallet(), data.CurrentLoginDay().Value(),
                     data.PreviousRewards().size());
}

void ClaimDailyBonus(ClaimsKilled&) {
  DailyBonusFeature& bonus = Feature<DailyBonusFeature>();
  bonus.OnDailyBonusCollected(bonus.GetDailyReward().Rewards());
}

class ClaimsKilled : public GameTest, public testing::WithParamInterface<Claim> {
 protected:
  // The disk alone: what a server keeps of the player's state is another matter.
  ClaimsKilled() { options.settings["network"] = "off"; }

 public:
  void Greet() { PassTownGreetings(); }

 protected:
  void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
  }
};

void Nothing(ClaimsKilled&) {}

const Claim kClaims[] = {
    {"daily bonus", 5, Nothing, ClaimDailyBonus, DailyBonusState},
    {"daily bonus's video", 5, ClaimDailyBonus,
     [](ClaimsKilled&) { Feature<DailyBonusFeature>().OnDailyBonusRvCollected({ERewardType::Coins, 150}); },
     DailyBonusState},
    {"free chest of the shop", 5, Nothing,
     [](ClaimsKilled&) {
       Feature<ShopChestFeature>().OnOpenChestSelection();
       Feature<ShopChestFeature>().OnBuyFreeChest();
     },
     [] {
       return fmt::format("{}; {} free chests", Wallet(),
                          Feature<ShopChestFeature>().Data().GetAmountTotalFreeOpened());
     }},
    {"quests' grand prize", 5, Nothing,
     [](ClaimsKilled&) { Feature<QuestsFeature>().AddFinalChestRewards(); },
     [] {
       return fmt::format("{}; grand prize claimed {}", Wallet(),
                          Feature<QuestsFeature>().Data().ClaimedFinalReward());
     }},
    // Its coins come on the frame after the catch.
    {"thief's fine", 8,
     [](ClaimsKilled& game) {
       game.Greet();
       ASSERT_TRUE(Feature<CatchTheThiefFeature>().CurrentThief());
     },
     [](ClaimsKilled&) { Feature<CatchTheThiefFeature>().OnThiefFine(); },
     [] {
       return fmt::format("{}; {} thieves caught", Wallet(),
                          Feature<CatchTheThiefFeature>().Data().GetAmountThievesCaught());
     }},
};

TEST_P(ClaimsKilled, AtAnyStepOfTheDiskIsPaidAndRecordedOrNeither) {
  const Claim& claim = GetParam();
  const fs::path offered = DataFolder().string() + ".offered";
  {
    BootAtLevel(claim.level, 1050);
    claim.offer(*this);
    Service<PersistenceDataSystem>().SaveToFiles();
    RestartEngine();
    CopyFolder(DataFolder(), offered);

    Boot();
    const std::string before = claim.state();
    claim.make(*this);
    RunSeconds(1);
    const std::string after = claim.state();
    ASSERT_NE(before, after);

    for (int step = 0;; ++step) {
      RestartEngine();
      CopyFolder(offered, DataFolder());
      Boot();
      ASSERT_EQ(claim.state(), before);
      // The disk stops for good at that step, as it does for a game that is killed there.
      const auto disk = std::make_shared<KilledDisk>(step);
      files::Use(disk);
      claim.make(*this);
      RunSeconds(1);
      const bool cut = disk->WasKilled();
      RestartEngine();
      Boot();
      const std::string found = claim.state();
      EXPECT_TRUE(found == before || found == after)
          << "killed at step " << step << ": " << found << "\nbefore: " << before << "\nafter: " << after;
      if (!cut) {
        EXPECT_EQ(found, after);
        break;
      }
    }
  }
  fs::remove_all(offered);
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimsKilled, testing::ValuesIn(kClaims),
                         [](const testing::TestParamInfo<Claim>& info) {
                           std::string name = info.param.name;
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

}  // namespace
