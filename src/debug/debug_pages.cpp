/*
 * Fills the debug panel with pages that inspect and change a running game, from coins and levels
 * to language, time and saved data. Each page lists its controls in Describe: getters and setters,
 * often over its own fields, and buttons that act on services or short cuts. On several pages a
 * setter only holds the value and a button applies it. The callbacks capture the page or its
 * members, so a page has to live as long as its controls. The automation page alone runs a long
 * task, a coroutine that plays level after level and shares its error state with a log listener.
 */
#include "debug/debug_pages.h"

#include <algorithm>
#include <array>

#include "core/config/remote_settings_system.h"
#include "core/loading/game_loading_system.h"
#include "core/logging/log.h"
#include "core/messages/app_messages.h"
#include "core/player/player_data.h"
#include "core/player/player_data_system.h"
#include "core/player/player_progression_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "core/tuning/game_settings.h"
#include "core/utils/game_time.h"
#include "debug/load_data_system.h"
#include "debug/quality_options.h"
#include "debug/shortcuts.h"
#include "economy/products/promotions_system.h"
#include "economy/sheets/economy_records.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/system/prefs.h"
#include "engine/ui/localization.h"
#include "features/sheets/feature_records.h"
#include "level/controller/gameplay_state.h"
#include "level/controller/levels_based_gameplay.h"
#include "level/effects/haptic_manager.h"
#include "level/progression/levels_progression_data.h"
#include "level/sheets/level_records.h"
#include "level/states/loading_states.h"
#include "level/states/main_scene.h"
#include "live/features_system.h"
#include "live/live_records.h"
#include "online/ads/ads_system.h"
#include "online/backend/nakama_server.h"
#include "online/tavik/halvex_tavik.h"
#include "online/time/trusted_time.h"
#include "online/tracking/game_tracking_system.h"
#include "online/tracking/tracking_data.h"
#include "publisher/ads/ad.h"
#include "ui/hud/hud.h"
#include "ui/loading/reloading_view.h"
#include "ui/screens/ui_system.h"
#include "ui/tutorials/tutorial_system.h"

using Orvalis::ServiceLocator;

namespace SRDebugerPanel {
namespace {

template <class T>
T& Get() {
  // Dereferenced without a test: a service has to be registered before a page that uses it is
  // built or pressed.
  return *ServiceLocator::GetService<T>();
}

PlayerData& Player() { return Get<PlayerDataSystem>().GetPlayerData(); }

class SRDebugPlayerDataOptions : public DebugPage {
 public:
  explicit SRDebugPlayerDataOptions(ShortCuts& shortCuts) : _shortCuts(shortCuts) {}

  void Describe(DebugOptions& options) override {
    // The page is built once, at the start, before a new player's first win pays any coins: it shows the
    // count as it is now, so that SetCoins never puts back one from before.
    _coins = Player().GetCoinsData().Coins();
    options.Category("Player Data玩家数据");
    options.Whole(
        "Coins", [this] { return _coins; },
        [this](int64_t coins) {
          // The ceiling keeps an increase within an int, which SetCoins casts to: from a balance
          // of 0 the largest step is 1,000,000,000, below the int limit of 2,147,483,647.
          _coins = std::clamp<int64_t>(coins, 0, 1'000'000'000);
          SetCoins();
        });
    options.Button("Reset重置", [] {
      Player().Reset();
      Get<GameTrackingSystem>().GetTrackingData().Reset();
    });
    // Applies the shown count again, which matters once the balance has moved since it was typed:
    // with 500 shown and 420 left, it adds 80.
    options.Button("SetCoins设置金币", [this] { SetCoins(); });
    options.Button("RefillLives填满生命", [this] { _shortCuts.ApplyShortCuts<RefillLivesShortCut>(); });
    options.Button("EmptyLives空的生命", [this] { _shortCuts.ApplyShortCuts<EmptyLivesShortCut>(); });
    options.Button("SwitchTimeForNewLive为新生命切换时间",
                   [this] { _shortCuts.ApplyShortCuts<SwitchTimeForNewLiveShortCut>(); });
    options.Button("SwitchInfiniteLives切换无限生命", [] {
      LivesProgressionData& lives = Player().LivesData();
      if (lives.IsInfiniteLives()) {
        lives.DisableInfiniteLives();
      } else {
        lives.EnableInfiniteLives(3600, Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp());
      }
    });
    options.Button("ForceCrash", [] { std::abort(); });
  }

 private:
  // Moves the balance by the difference instead of overwriting it, so that the change goes through
  // AddCoins or SpendCoins and is marked as a cheat. With 500 coins held, 800 adds 300, 200 spends
  // 300, and 500 does neither.
  void SetCoins() {
    CoinsData& coins = Player().GetCoinsData();
    const int64_t difference = _coins - coins.Coins();
    if (difference > 0) coins.AddCoins(int(difference), TransactionInfo::Cheat());
    if (difference < 0) coins.SpendCoins(int(-difference), TransactionInfo::Cheat(), "");
  }

  ShortCuts& _shortCuts;
  int64_t _coins = 0;
};

class SRDebugGameplayOptions : public DebugPage {
 public:
  explicit SRDebugGameplayOptions(ShortCuts& shortCuts) : _shortCuts(shortCuts) {}
  void Describe(DebugOptions& options) override { DescribeWith(options, _shortCuts); }

 private:
  static void DescribeWith(DebugOptions& options, ShortCuts& shortCuts);

  ShortCuts& _shortCuts;
};

void SRDebugGameplayOptions::DescribeWith(DebugOptions& options, ShortCuts& shortCuts) {
  options.Category("Gameplay游戏玩法");
  options.Button("AutomaticShooter自动射击", [&] { shortCuts.ApplyShortCuts<AutomaticShooterShortCut>(); });
  options.Button("ShowPiecesStatus显示件状态", [&] {
    ShowPiecesInfoShortCut* shortCut = shortCuts.GetShortCut<ShowPiecesInfoShortCut>();
    if (!shortCut) return;
    using State = GameDebugSettings::ShowState;
    // A reference, not a copy: the loop below changes the setting through the short cut and has to
    // see the new value after each step.
    const State& state = Get<GameSettings>().DebugSettings().DebugShowState;
    const State target = state == State::NUMBER ? State::LOGIC_STATE : State::NUMBER;
    // Runs at least once, as the target is never the current state: from NUMBER it goes on to
    // LOGIC_STATE, from any other state to NUMBER. It ends when the short cut's steps reach the
    // target, so both states have to stay within its cycle.
    do shortCut->ForceShortCut();
    while (state != target);
  });
  options.Button("WinLevel赢得关卡", [&] { shortCuts.ApplyShortCuts<WinLevelShortCut>(); });
  options.Button("LoseLevel输掉关卡", [&] { shortCuts.ApplyShortCuts<LoseLevelShortCut>(); });
  options.Button("ForceCrash", [&] { shortCuts.ApplyShortCuts<ForceCrashShortCut>(); });
  options.Button("Force21Moves", [&] { shortCuts.ApplyShortCuts<Force11MovesShortCut>(); });

  options.Category("Boosters");
  using enum Boosters::BoosterTypes;
  using PreLevel = PreLevelBoosterDef::PreLevelBoosterType;
  // Makes the callback for one booster. The type is copied, because it is a parameter that is gone
  // by the time the button is pressed. Without the short cut, a press does nothing.
  const auto booster = [&](Boosters::BoosterTypes type) {
    return [&shortCuts, type] {
      if (auto* boosters = shortCuts.GetShortCut<BoostersShortCut>()) boosters->AddBooster(type);
    };
  };
  const auto preLevel = [&](PreLevel type, int amount, bool infinite) {
    return [&shortCuts, type, amount, infinite] {
      if (auto* boosters = shortCuts.GetShortCut<BoostersShortCut>())
        boosters->AddPreLevelBooster(type, amount, infinite);
    };
  };
  options.Button("Hammer锤子", booster(HAMMER));
  options.Button("Glove手套", booster(HORIZONTAL_LINE_BLAST));
  options.Button("Drums鼓", booster(VERTICAL_LINE_BLAST));
  options.Button("MagicWand魔杖", booster(MAGIC_WAND));
  options.Button("Dynamite炸药", preLevel(PreLevel::Dynamite, 2, false));
  options.Button("Firework烟火", preLevel(PreLevel::Firework, 2, false));
  options.Button("Star星", preLevel(PreLevel::Star, 2, false));
  options.Button("SuperStar超级星", preLevel(PreLevel::SuperStar, 2, false));
  options.Button("DynamiteInfinite炸药无限", preLevel(PreLevel::Dynamite, 300, true));
  options.Button("FireworkInfinite烟火无限", preLevel(PreLevel::Firework, 300, true));
  options.Button("StarInfinite星无限", preLevel(PreLevel::Star, 300, true));
  options.Button("SuperStarInfinite超级星无限", preLevel(PreLevel::SuperStar, 300, true));
}

// The haptics of the merges: the first six debug entries of the haptic service, each a pattern and a delay.
class SRDebugHapticMergeOptions : public DebugPage {
 public:
  static constexpr int kEntries = 6;

  SRDebugHapticMergeOptions() {
    // Copied into the page's own array, since the controls edit entries in place and Write sends
    // them on. With fewer than six in the service's list, the rest keep their default values.
    const auto& list = Get<HapticManager>().HapticDebugList();
    for (int i = 0; i < kEntries && i < int(list.size()); ++i) _entries[size_t(i)] = list[size_t(i)];
  }

  void Describe(DebugOptions& options) override {
    options.Category("Haptic");
    options.Truth(
        "ForceDelay", [] { return Get<HapticManager>().ForceDelay(); },
        [](bool force) { Get<HapticManager>().SetForceDelay(force); });
    constexpr std::pair<const char*, const char*> kLabels[] = {
        {"FirstHapticMerge", "FirstHapticMergeDelay"}, {"SecondHapticMerge", "SecondHapticMergeDelay"},
        {"ThirdHapticMerge", "ThirdHapticMergeDelay"}, {"FourthHapticMerge", "FourthHapticMergeDelay"},
        {"FifthHapticMerge", "FifthHapticMergeDelay"}, {"SixthHapticMerge", "SixthHapticMergeDelay"},
    };
    // The position in this list is the pattern's number: the choice is cast straight to
    // haptics::Pattern and back, so the order has to match that enum.
    const std::vector<std::string> patterns = {"Selection",   "Success",      "Warning",     "Failure",
                                               "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                               "SoftImpact",  "None"};
    for (int i = 0; i < kEntries; ++i) {
      // The callbacks keep this reference after the loop, so the entries must not move; a fixed
      // array inside the page sees to that.
      HapticManager::HapticTypeDelay& entry = _entries[size_t(i)];
      const auto [pattern, delay] = kLabels[i];
      options.Choice(
          pattern, patterns, [&entry] { return int(entry.HapticType); },
          [this, &entry, i](int pattern) {
            entry.HapticType = haptics::Pattern(pattern);
            Write(i);
          });
      options.Decimal(
          delay, [&entry] { return double(entry.Delay); },
          [this, &entry, i](double delay) {
            // Held between 0 and 10 before it reaches the service: 12.5 becomes 10 and -1 becomes
            // 0.
            entry.Delay = float(std::clamp(delay, 0.0, 10.0));
            Write(i);
          });
    }
    options.Category("广告");
    options.Button("Remove", [] { AD::GetState().isSkipVideo = !AD::GetState().isSkipVideo; });
  }

 private:
  // Sends pattern and delay together, whichever was edited. An entry past the end of the service's
  // list can be changed on the page but is not written: with 4 entries there, indexes 4 and 5 stop
  // here.
  void Write(int index) {
    const auto& entry = _entries[size_t(index)];
    if (index < int(Get<HapticManager>().HapticDebugList().size()))
      Get<HapticManager>().SetHapticDebug(entry.HapticType, index, entry.Delay);
  }

  std::array<HapticManager::HapticTypeDelay, kEntries> _entries{};
};

class SRDebugLevelOptions : public DebugPage {
 public:
  explicit SRDebugLevelOptions(ShortCuts& shortCuts) : _shortCuts(shortCuts) {}

  void Describe(DebugOptions& options) override {
    options.Category("Level Selection关卡选择");
    options.Whole("Level", [this] { return Level; }, [this](int64_t level) { Level = level; }, {{1, 100000}});
    options.Button("SelectLevel选择关卡", [this] {
      // Set before the reload, so that the reload finds the chosen level already in the player's
      // progress.
      Player().GetPlayerProgressionData().SetLevel(int(Level));
      _shortCuts.ApplyShortCuts<ReloadLevelShortCut>();
    });
  }

  int64_t Level = 0;

 private:
  ShortCuts& _shortCuts;
};

// The configuration in use, one console line per value.
class SRDebugAbTestOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    options.Category("远程配置");
    options.Button("OpenTvkDebugger", [] { Halvex::Tavik::Core::HalvexTavikBehaviour::OpenDebugger(); });
    options.Button("PrintCurrentRCM", PrintCurrentRCM);
  }

  // A setting that is missing from the configuration leaves just its heading in the console:
  // PrintFields returns on null, and the feature list is tested here.
  static void PrintCurrentRCM() {
    namespace rcm = Halvex::Data::Remote::Config::Model;
    const RemoteSettingsSystem& remote = Get<RemoteSettingsSystem>();
    logging::Info("<color=green>ABTEST </color>:{}", remote.CurrentSuffix());
    logging::Info("<color=green>FEATURES LIST: </color>");
    if (const auto* features = remote.GetConfigModel<rcm::RCM_FeaturesSettings>()) {
      for (const rcm::RCM_FeatureAvailability* feature : features->enabledFeatures)
        if (feature) logging::Info("<color=yellow>{}</color>", feature->featureName);
    }
    logging::Info("<color=green>Remote Ads</color>");
    PrintFields(remote.GetConfigModel<rcm::RCM_AdsSettings>());
    logging::Info("<color=green>Products: </color>");
    PrintFields(remote.GetConfigModel<rcm::RCM_ProductsSettings>());
    logging::Info("<color=green>Level Progression Path: </color>");
    PrintFields(remote.GetConfigModel<rcm::RCM_LevelProgressionPath>());
  }

  // "first_name" is shown as "firstName".
  static std::string FieldName(std::string_view name) {
    std::string shown;
    for (size_t i = 0; i < name.size(); ++i) {
      // An underscore at the very end has no letter to raise and is kept: "name_" stays "name_",
      // while "max_ads_count" becomes "maxAdsCount".
      if (name[i] == '_' && i + 1 < name.size()) {
        // The increment also consumes the letter after the underscore. The cast is needed because
        // toupper is undefined for most negative values, which a plain char may hold.
        shown += char(std::toupper((unsigned char)name[++i]));
      } else {
        shown += name[i];
      }
    }
    return shown;
  }

  // Every value followed by a comma; a list gives each of its items so, a record that it names its id
  // (as the record is stored), and nothing gives the comma alone.
  static std::string ValueText(const Json& value) {
    if (value.IsArray()) {
      std::string text;
      // Nested lists are flattened by the recursion, without brackets: [1, 2, [3]] gives "1,2,3,".
      for (const Json& item : value.Items()) text += ValueText(item);
      return text;
    }
    if (value.IsBool()) return value.AsBool() ? "True," : "False,";
    // Whole numbers are left to the last line. Others are rounded to six significant digits
    // without trailing zeros: 0.250 gives "0.25," and 1234567.5 gives "1.23457e+06,".
    if (value.IsNumber() && !value.IsInteger()) return fmt::format("{:g},", value.AsDouble());
    return value.ToText() + ",";
  }

  template <class Record>
  static void PrintFields(const Record* record) {
    if (!record) return;
    // Turning the record into Json first lets one template print each of the three settings types,
    // walking names and values alike. A record that is not stored as an object prints nothing.
    const Json fields = records::Write(*record);
    if (!fields.IsObject()) return;
    for (const auto& [name, value] : fields.Members())
      logging::Info("<color=yellow>{}:</color>{}", FieldName(name), ValueText(value));
  }
};

class SRDebugLanguageSelector : public DebugPage {
 public:
  // The value is an index into kNames and also the position in the choice list of Describe, so the
  // three have to keep the same order and length.
  enum class LanguageType { EN, ES, FR, IT, PT, RU, DE, JA, KO, CH };
  static constexpr const char* kNames[] = {"en", "es", "fr_FR", "it", "pt", "ru", "de", "ja", "ko", "zh-cn"};

  SRDebugLanguageSelector() : CurrentLanguage(localization::Language()) {}

  void Describe(DebugOptions& options) override {
    options.Category("Language Selector语言选择");
    options.Text("CurrentLanguage", [this] { return CurrentLanguage; });
    options.Choice(
        "LanguageTypes", {"EN", "ES", "FR", "IT", "PT", "RU", "DE", "JA", "KO", "CH"},
        [this] { return int(LanguageTypes); }, [this](int type) { LanguageTypes = LanguageType(type); });
    options.Button("SetLanguage", [this] { SetLanguage(); });
  }

  // The game knows its languages by their own codes; a name it does not know is taken for the language of
  // the same first letters, if there is one.
  void SetLanguage() {
    CurrentLanguage = kNames[int(LanguageTypes)];
    const auto& languages = localization::Languages();
    auto found = std::ranges::find(languages, CurrentLanguage, &localization::LanguageInfo::code);
    // If the game lists fr but not fr_FR, it is found here by the shared first two letters. The
    // first match in the list's order wins, so zh-cn may take whichever zh language comes first.
    if (found == languages.end())
      found = std::ranges::find_if(languages, [&](const auto& language) {
        return language.code.substr(0, 2) == CurrentLanguage.substr(0, 2);
      });
    if (found == languages.end()) return;
    localization::SetLanguage(found->code);
    Main::SetupTimeUtilsLanguage();
  }

  std::string CurrentLanguage;
  LanguageType LanguageTypes = LanguageType::EN;
};

class SRDebugBackendOptions : public DebugPage {
 public:
  SRDebugBackendOptions() {
    // With nothing stored yet the default is 1, which NameOf shows as Dev.
    const int stored = prefs::GetInt(Halvex::Nakama::Server::NakamaServer::PlayerPrefsEnvironmentKey, 1);
    CurrentEnviroment = NameOf(stored);
  }

  void Describe(DebugOptions& options) override {
    options.Category("服务器设置");
    options.Text("CurrentEnviroment", [this] { return CurrentEnviroment; });
    options.Choice(
        "EnvironmentType", {"Local", "Dev", "Staging", "Prod"}, [this] { return EnvironmentType; },
        [this](int type) { EnvironmentType = type; });
    // Picking an environment changes the page alone; it is written to the preferences, and shown
    // as current, once this button is pressed.
    options.Button("SetEnviroment", [this] {
      prefs::SetInt(Halvex::Nakama::Server::NakamaServer::PlayerPrefsEnvironmentKey, EnvironmentType);
      CurrentEnviroment = NameOf(EnvironmentType);
    });
  }

  static std::string NameOf(int type) {
    constexpr const char* kNames[] = {"Local", "Dev", "Staging", "Prod"};
    // A number outside the list is shown as it is instead of reading past the array: 7 gives "7".
    return type >= 0 && type < 4 ? kNames[type] : std::to_string(type);
  }

  std::string CurrentEnviroment;
  int EnvironmentType = 0;
};

// The automated play: wins every level of the progression in a row, until the end or the first error.
class SRDebugAutomationOptions : public DebugPage {
 public:
  explicit SRDebugAutomationOptions(ShortCuts& shortCuts) : _shortCuts(shortCuts) {}

  void Describe(DebugOptions& options) override {
    options.Category("Automation");
    options.Button("EnterAllLevelsTillEndOfProgression", [this] { EnterAllLevelsTillEndOfProgression(); });
  }

  void EnterAllLevelsTillEndOfProgression() {
    // A press during a run is ignored: two runs would share the same flags and both drive the
    // game.
    if (_executing) return;
    _shortCuts.Start(Run());
  }

  // Lines that normal play writes at error level, which tell of no fault: the life counts, the statistics
  // events, the level's start and end, and the publisher layer's progress. Each is known by its beginning,
  // after the colour tag that some carry.
  static bool IsRoutine(std::string_view text) {
    // The tag is cut up to and including its closing bracket. If there is no bracket, find returns
    // npos, and npos + 1 wraps to 0, so nothing is cut.
    if (text.starts_with("<color=")) text.remove_prefix(std::min(text.find('>') + 1, text.size()));
    // A line that starts with one of these does not stop the run, so a new entry has to be long
    // enough not to cover real errors too.
    constexpr std::string_view kRoutine[] = {
        "SetLives:",
        "AddNewLive:",
        "SpendLive1:",
        "SpendLive2:",
        "SpendLive3:",
        "InternalReset:",
        "Md:eventId:",
        "ClearScoreLevelWonScreen",
        "LevelStarted",
        "LoadCity",
        "NetServe.isTestChanel:",
        "ServiceLocator  OnAllSystemsReady",
        "=========> ",
        "=======> ",
        "IsVideoIconShow",
        "InitGameConfig",
        "GetConfigValue",
        "loading streaming asset",
        "=Platform.GetChannel()",
        "isTestChanel",
        "@@@@@@@ set current config",
        "_isAdvanceShowStore",
        "ADUiShow:",
        "AllDataUploading=>",
        "UploadingServe=>",
        "同步数据给服务器=>",
        "存储成功",
        "GetNetState:",
        "DownloadDataToLoacal:",
        "jsonStr:",
        "保存主数据:",
        "LoginNormal",
        "登陆成功",
        "加载文件",
    };
    return std::ranges::any_of(kRoutine, [&](std::string_view start) { return text.starts_with(start); });
  }

 private:
  Task<> Run() {
    // Ads, features and tutorials could interrupt the sequence that LevelLoop waits for. Unlike
    // the time scale and the listener, these three settings are not put back by Run.
    Get<Orvalis::AdsSystem>().SetDebugForceDisableIntersticials(true);
    Get<FeaturesSystem>().DisableAllFeatures();
    Get<TutorialSystem>().skipAllTutorials = true;
    _shortCuts.ApplyShortCuts<AutomaticShooterShortCut>();
    _executing = true;
    _errorJustHappen = false;
    // The subscription lives in the coroutine and so spans the waits of LevelLoop. The text is
    // copied into a string, as the view need not outlast the call. Fail must not log an error
    // itself, since that would come back in here.
    Subscription listener = logging::Listen([this](logging::Level level, std::string_view text) {
      if (_executing && level >= logging::Level::Error && !IsRoutine(text)) Fail(std::string(text));
    });
    frame::SetTimeScale(3);
    // The loop reports trouble through _errorJustHappen and simply returns, so the steps after it
    // run on failure too.
    co_await LevelLoop();
    frame::SetTimeScale(1);
    listener = {};
    _shortCuts.ApplyShortCuts<AutomaticShooterShortCut>();
    _executing = false;
    if (_errorJustHappen) {
      logging::Info("STOPPED (ERROR) - EnterAllLevelsTillEndOfProgression: {}", _error);
    } else {
      logging::Info("DONE (SUCCESS) - EnterAllLevelsTillEndOfProgression");
    }
    _errorJustHappen = false;
  }

  // All but the level's own HUD, which the level cannot do without.
  static void RemoveAllScreens() {
    UiPackage::UiSystem::RemoveAllScreens([](const UiPackage::UiScreenEntry& entry) {
      // True means remove. An entry without a screen goes as well, and testing for that first
      // keeps the dereference valid.
      return !entry.Screen || !dynamic_cast<const Hud*>(&*entry.Screen);
    });
  }

  // A level that is being played already goes on.
  static void GoToGameplay() {
    if (LevelsBasedGameplay::Current()) return;
    RemoveAllScreens();
    Get<GameLoadingSystem>().UnloadCity();
    broker::Publish(GlobalGameMessages::GoToGameplayStateMessage{});
    ReloadingView::Hide(nullptr, true, 0);
  }

  static bool InMeta() {
    const auto meta = scenes::Find<MetaIdleState>();
    return meta && meta->IsEnabled();
  }

  // Keeps the first reason only: later errors may just follow from it, and Run prints a single
  // one.
  void Fail(std::string why) {
    if (_errorJustHappen) return;
    _errorJustHappen = true;
    _error = std::move(why);
  }

  static int CurrentLevel() { return Player().GetPlayerProgressionData().CurrentLevel(); }

  // The level is won once the player has moved on from it; the shooter may have won it by itself.
  static bool IsWon(int level) { return CurrentLevel() > level; }

  // Forces the win, and again in each further room of a level of several, until the level is won.
  Task<> WinLevel(int level) {
    _shortCuts.ApplyShortCuts<WinLevelShortCut>();
    constexpr double kStep = 0.25;
    // Ten waits of 0.25 seconds make up the 2.5 seconds, and they run in full even when the level
    // is won at the first. The win is forced again only while a level is in the Playing state, so
    // not during a change between rooms.
    for (double waited = 0; waited < 2.5; waited += kStep) {
      co_await RealSeconds(kStep);
      if (!IsWon(level) && LevelsBasedGameplay::Current() &&
          GameplayStateVariable::Current() == GameplayState::Playing)
        _shortCuts.ApplyShortCuts<WinLevelShortCut>();
    }
    if (!IsWon(level)) Fail(fmt::format("level {} was not won", level));
  }

  Task<> LevelLoop() {
    const LevelsProgressionData* progression = Get<GameSettings>().GetLevelsProgressionData();
    const int levelCount = progression ? progression->GetAmountOfLevelsInProgression() : 0;
    int counter = CurrentLevel();
    GoToGameplay();
    // The counter is stepped here and not read again, while level is read anew each round for
    // WinLevel. With 50 levels and a start at 48, the rounds run with the counter at 48 and 49;
    // the second sends false, for no next level, and ends the loop.
    while (counter < levelCount) {
      const int level = CurrentLevel();
      co_await RealSeconds(1.5);
      // The error flag is looked at after each wait, since the listener can set it while the
      // coroutine is suspended.
      if (_errorJustHappen) break;
      co_await WinLevel(level);
      if (_errorJustHappen) break;
      RemoveAllScreens();
      const bool goToNextLevel = counter + 1 < levelCount;
      broker::Publish(DebugMessages::DEBUG_GoToNextState{goToNextLevel});
      ++counter;
      if (!goToNextLevel) break;
      // The won level leads back to the meta state: from there the next level is entered as the first was.
      const double start = frame::RealTime();
      // Three ways out: back in the meta state, an error, or 30 seconds gone. The tests that
      // follow sort them; after an error, the call to Fail changes nothing, as the first reason
      // stays.
      co_await WaitUntil([&] { return InMeta() || _errorJustHappen || frame::RealTime() - start > 30; });
      if (!InMeta()) Fail(fmt::format("the game did not come back from level {}", counter));
      if (_errorJustHappen) break;
      GoToGameplay();
    }
  }

  ShortCuts& _shortCuts;
  bool _executing = false;
  bool _errorJustHappen = false;
  std::string _error;
};

}  // namespace

// Data

SRDebugLoadSaveData::SRDebugLoadSaveData() : AbTestSuffix(Get<RemoteSettingsSystem>().CurrentSuffix()) {}

void SRDebugLoadSaveData::Describe(DebugOptions& options) {
  options.Category("LoadSave Data加载保存的数据");
  options.Text("Data", [this] { return Data; }, [this](std::string data) { Data = std::move(data); });
  options.Text(
      "AbTestSuffix", [this] { return AbTestSuffix; },
      [this](std::string suffix) { AbTestSuffix = std::move(suffix); });
  options.Button("SavePlayerDataInClipboard", [this] { SavePlayerDataInClipboard(); });
  options.Button("LoadPlayerData", [this] { LoadPlayerData(); });
}

std::string SRDebugLoadSaveData::GetPlayerData() { return Get<LoadDataSystem>().GetPlayerData(); }

void SRDebugLoadSaveData::SavePlayerDataInClipboard() {
  // The text also goes into the Data field, so LoadPlayerData pressed next would read this same
  // copy back.
  Data = GetPlayerData();
  Halvex::Tavik::Internal::Extension::StringExtension::CopyToClipboard(Data);
}

// The game closes whether or not the test was joined, which leaves the loaded data to be used from
// the next start.
void SRDebugLoadSaveData::JoinAbtestCallback(bool /*succeeded*/) { platform::Quit(); }

void SRDebugLoadSaveData::LoadPlayerData() {
  // ERROR doubles as the message in the field: a second press with it still there must not be
  // taken for data to load.
  if (Data.empty() || Data == ERROR) {
    Data = ERROR;
    return;
  }
  // An empty optional ends it here: the suffix stays as it was and the test is not set. With a
  // value, the quit comes from the callback handed to SetAbTest, not from this method.
  if (const std::optional<std::string> suffix = Get<LoadDataSystem>().LoadPlayerData(Data)) {
    AbTestSuffix = *suffix;
    Get<RemoteSettingsSystem>().DEBUG().SetAbTest(AbTestSuffix, JoinAbtestCallback);
  }
}

// The general pages

namespace {

class SRDebugGitOptions : public DebugPage {
 public:
  SRDebugGitOptions() : GitShortCommitHash(Get<GameSettings>().DebugSettings().GitCommandShortHash) {}

  void Describe(DebugOptions& options) override {
    options.Category("GIT COMMIT HASH ");
    // Editing the text changes the page's copy, not the setting it was read from.
    options.Text(
        "GitShortCommitHash", [this] { return GitShortCommitHash; },
        [this](std::string text) { GitShortCommitHash = std::move(text); });
  }

  std::string GitShortCommitHash;
};

class SRDebugShopOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    options.Category("SHOP");
    options.Button("ResetOffers", [] { Get<PromotionsSystem>().DebugResetData(); });
    options.Button("ExpireOfferByTime", [] { Get<PromotionsSystem>().DebugExpireCurrentOfferByTime(); });
  }
};

// Hides every screen, for a clean picture of the board or the town.
class SRDebugMerketingOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    options.Category("Marketing促销");
    options.Button("ToggleUiVisibility", [this] { ToggleUiVisibility(); });
  }

  void ToggleUiVisibility() {
    _visible = !_visible;
    // Turns off the UI's camera and not the screens themselves: they stay in place and are drawn
    // again after the next press.
    if (const Ref<Camera> camera = UiPackage::UiSystem::Instance()->GetCamera()) camera->SetEnabled(_visible);
  }

 private:
  bool _visible = true;
};

class SRDebugTimeOptions : public DebugPage {
 public:
  // Starts from the scale in force when the page is built; a later change made elsewhere, as by
  // the automated play, does not show here.
  SRDebugTimeOptions() : TimeScale(frame::TimeScale()) {}

  void Describe(DebugOptions& options) override {
    options.Category("Scale Time时间缩放");
    options.Decimal(
        "TimeScale", [this] { return TimeScale; },
        [this](double value) { TimeScale = std::clamp(value, 0.0, 100.0); });
    // The setter only holds the value, from 0 to 100: 250 becomes 100, and 0 brings scaled time to
    // a stop. It takes effect here.
    options.Button("SetTimeScale", [this] { frame::SetTimeScale(float(TimeScale)); });
  }

  double TimeScale;
};

// The clock that the timed features trust: moved by hand here, never the game's own clock.
class TrustedTimeOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    using Halvex::Utils::TrustedTime;
    options.Category("Trusted Time可信时间");
    // Read anew through the getter, so that the steps made by the buttons below can be seen in it.
    options.Text("Now",
                 [] { return TrustedTime::ToString(TrustedTime::Timestamp(), "yyyy-MM-dd HH:mm:ss"); });
    options.Button("ResetTime重置时间", [] { TrustedTime::DEBUG_resetTime(); });
    options.Button("AddDay加一天", [] { TrustedTime::DEBUG_addHours(24); });
    options.Button("AddHour加一小时", [] { TrustedTime::DEBUG_addTime(std::chrono::hours(1)); });
    options.Button("MinusHour减一小时", [] { TrustedTime::DEBUG_addHours(-1); });
  }
};

}  // namespace

// Call it once the services are up: the haptic, git and load-save pages read theirs in the
// constructor, before a button is pressed. Four pages keep the short cuts by reference, so that
// object has to outlive the panel.
void SROptionsPanel::CreateDebugPanel(ShortCuts& shortCuts) {
  DebugPanel& panel = DebugPanel::Instance();
  panel.AddPage(std::make_shared<SRDebugPlayerDataOptions>(shortCuts));
  panel.AddPage(std::make_shared<SRDebugGameplayOptions>(shortCuts));
  panel.AddPage(std::make_shared<SRDebugHapticMergeOptions>());
  panel.AddPage(std::make_shared<SRDebugLevelOptions>(shortCuts));
  panel.AddPage(std::make_shared<SRDebugAbTestOptions>());
  panel.AddPage(MakeQualityPage());
  panel.AddPage(std::make_shared<SRDebugLanguageSelector>());
  panel.AddPage(std::make_shared<SRDebugGitOptions>());
  panel.AddPage(std::make_shared<SRDebugBackendOptions>());
  panel.AddPage(std::make_shared<SRDebugShopOptions>());
  panel.AddPage(std::make_shared<SRDebugMerketingOptions>());
  panel.AddPage(std::make_shared<SRDebugTimeOptions>());
  panel.AddPage(std::make_shared<TrustedTimeOptions>());
  panel.AddPage(std::make_shared<SRDebugLoadSaveData>());
  panel.AddPage(std::make_shared<SRDebugAutomationOptions>(shortCuts));
}

}  // namespace SRDebugerPanel
