/*
 * Models debug actions as objects: a common base fixes the keys and the entry point, and the kinds
 * supply what happens and how it is described. One component owns the instances in a list, and
 * callers either walk that list or ask for a kind by its C++ type. Running one goes through
 * ForceShortCut, which dispatches to the virtual Execute; callers that hold the concrete type can
 * also use overloads that take arguments. Shortcuts that work on the player's data borrow it by
 * reference, so it has to outlive them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/booster_types.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_definition.h"

class LevelsBasedGameplay;
class PlayerData;

// The keys a debug shortcut is known by. Nothing presses them: a shortcut runs only when a debug page, the
// automated play or a cheat panel forces it.
enum class ShortcutKey {
  LeftAlt,
  RightShift,
  Mouse1,
  Comma,
  Period,
  Minus,
  Asterisk,
  A,
  B,
  C,
  D,
  E,
  G,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
};
std::string ToString(ShortcutKey key);

// A debug action with the keys it is listed under. The base does nothing.
class ShortCut {
 public:
  explicit ShortCut(std::vector<ShortcutKey> keys) : ShortcutKeys(std::move(keys)) {}
  // The list deletes the kinds through pointers to this base, which is defined behaviour only with
  // a virtual destructor.
  virtual ~ShortCut() = default;

  // The way in for code that holds only a ShortCut. Execute is protected here but public in the
  // kinds that override it, so a direct call takes the concrete type, while this one reaches the
  // same override by virtual dispatch.
  void ForceShortCut() { Execute(); }
  std::string GetShortCutInfo() const { return ShortCutInfo(); }
  // "LeftAlt + R".
  std::string GetShortcutKeysString() const;

  // Fixed for the life of the object. Nothing here makes the keys unique, and the lookup by type
  // ignores them, so two shortcuts may carry the same combination.
  const std::vector<ShortcutKey> ShortcutKeys;

 protected:
  virtual void Execute() {}
  virtual std::string ShortCutInfo() const { return ""; }
};

// The debug shortcuts, which exist on the publisher's test channel only. Once every service is ready it has
// the general debug pages built.
class ShortCuts : public Component {
 public:
  void OnStarted() override;
  void OnFrame() override;

  // Lends the list without giving up ownership: the component's unique_ptrs keep the objects, so a
  // pointer taken from here must not be deleted or used after them.
  const std::vector<std::unique_ptr<ShortCut>>& ShortCutsList() const { return _shortCuts; }

  // The first in list order of kind T, or null.
  template <class T>
  T* GetShortCut() const {
    // The cast matches T and anything derived from it, so asking for ShortCut itself yields the
    // first entry. Where one kind has several instances, only the earliest is found: with
    // PieceInShooterShortCut listed for tiers 1, 2 and 3 in that order, this returns the one for
    // tier 1, and the others are reached by walking ShortCutsList().
    for (const auto& shortCut : _shortCuts) {
      if (auto* found = dynamic_cast<T*>(shortCut.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  void ApplyShortCuts() const {
    // Does nothing when the list holds no T, so callers need no check of their own; code that uses
    // GetShortCut directly has to test for null.
    if (T* shortCut = GetShortCut<T>()) shortCut->ForceShortCut();
  }

  void CreateShortCuts();

  // The live list, or null off the test channel.
  static ShortCuts* Current();

 private:
  void AddCreatePieceShortCut(ShortcutKey key, std::string pieceName, PieceDefinition pieceDefinition);
  // The makers of power-ups and of other pieces are one; the names say which the list holds.
  template <class L>
  void CreatePowerUpShortCut(ShortcutKey key, std::string pieceName) {
    // L appears in no parameter, so it cannot be deduced and has to be passed on explicitly.
    CreatePieceShortCut<L>(key, std::move(pieceName));
  }
  template <class L>
  void CreatePieceShortCut(ShortcutKey key, std::string pieceName);
  template <class L>
  void CreateBlockerShortCut(ShortcutKey key, std::string pieceName, int health);

  std::vector<std::unique_ptr<ShortCut>> _shortCuts;
  // Borrowed, and null until it is set. A reference cannot stand for null, so this must be set
  // before it is used to build a shortcut that takes a PlayerData&.
  PlayerData* _playerData = nullptr;
  // Waits for every service, then has the panel's pages built, once.
  Subscription _systemsReadyDisposable;
  Ref<LevelsBasedGameplay> _levelWithCheats;
};

// The kinds that pages, the automated play and the cheat panels run.

class ReloadLevelShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Retry Level"; }
};

class PhysicsSleepAlertShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Enable/Disable Physics Sleep Alert"; }
};

class AutomaticShooterShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Enable/Disable Automatic Shooter"; }
};

class ResetStateShortCut : public ShortCut {
 public:
  ResetStateShortCut(std::vector<ShortcutKey> keys, PlayerData& playerData)
      : ShortCut(std::move(keys)), _playerData(playerData) {}
  void Execute() override;
  std::string ShortCutInfo() const override { return "Reset Player Data"; }

 private:
  PlayerData& _playerData;
};

class SaveBoardAsLevel : public ShortCut {
 public:
  using ShortCut::ShortCut;
  std::string ShortCutInfo() const override { return "Save Current Board as a Level"; }
};

class WinLevelShortCut : public ShortCut {
 public:
  // The amount is fixed here and also goes into the description: left out, it is 3 and the text
  // ends in "with 3 stars".
  WinLevelShortCut(std::vector<ShortcutKey> keys, int amount = 3)
      : ShortCut(std::move(keys)), _amount(amount) {}
  void Execute() override;
  std::string ShortCutInfo() const override {
    return "Win Level or Level up meta with " + std::to_string(_amount) + " stars";
  }

 private:
  int _amount;
};

class PieceInBoardShortCut : public ShortCut {
 public:
  PieceInBoardShortCut(std::vector<ShortcutKey> keys, PieceDefinition pieceDef, std::string pieceName)
      : ShortCut(std::move(keys)), _pieceDef(std::move(pieceDef)), _pieceName(std::move(pieceName)) {}
  // Takes no arguments, so this is the form ForceShortCut reaches. The overload below gets its
  // point and its piece from the caller and needs the concrete type.
  void Execute() override;
  // At a point of the screen, in pixels.
  void Execute(float screenX, float screenY, const PieceDefinition& pieceDefinition);
  std::string ShortCutInfo() const override { return "Create a new " + _pieceName + " in board"; }

 private:
  PieceDefinition _pieceDef;
  std::string _pieceName;
};

class OrbShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Activates Orb"; }
};

class ShowPiecesInfoShortCut : public ShortCut {
 public:
  explicit ShowPiecesInfoShortCut(std::vector<ShortcutKey> keys);
  void Execute() override;
  std::string ShortCutInfo() const override { return "Show Piece Info (different with multiple D)"; }
};

class LoseLevelShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Lose Level"; }
};

class DisableMergeShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Toggle merges in all pieces"; }
};

class EmptyLivesShortCut : public ShortCut {
 public:
  EmptyLivesShortCut(std::vector<ShortcutKey> keys, PlayerData& playerData)
      : ShortCut(std::move(keys)), _playerData(playerData) {}
  void Execute() override;
  std::string ShortCutInfo() const override { return "Empty lives"; }

 private:
  PlayerData& _playerData;
};

class SwitchTimeForNewLiveShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "SwitchTimeForNewLive"; }
};

class RefillLivesShortCut : public ShortCut {
 public:
  RefillLivesShortCut(std::vector<ShortcutKey> keys, PlayerData& playerData)
      : ShortCut(std::move(keys)), _playerData(playerData) {}
  void Execute() override;
  std::string ShortCutInfo() const override { return "Refill lives"; }

 private:
  PlayerData& _playerData;
};

class DecreaseTimeScaleShortCut : public ShortCut {
 public:
  static constexpr float TIME_SCALE_DECREMENT = 0.1f;
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override;
  static float CalculateNextValue(float value);
};

class IncreaseTimeScaleShortCut : public ShortCut {
 public:
  static constexpr float TIME_SCALE_INCREMENT = 0.1f;
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override;
  // From 1.0 one step gives about 1.1, and ten give about 2.0. There is no upper bound here, and
  // 0.1 has no exact float form, so small errors add up over repeated steps: compare results with
  // a tolerance.
  static float CalculateNextValue(float value) { return value + TIME_SCALE_INCREMENT; }
};

class FrameStepShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override {
    return "Executes a single frame and pauses the game. Press Shift and - to unpause.";
  }

 private:
  // Lives in the object, so it survives from one run to the next; a second instance would start
  // again from false.
  bool _active = false;
};

class ForceCrashShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Forces a crash to happen."; }
};

class BoostersShortCut : public ShortCut {
 public:
  BoostersShortCut(std::vector<ShortcutKey> keys, PlayerData& playerData)
      : ShortCut(std::move(keys)), _playerData(playerData) {}
  void Execute() override;
  std::string ShortCutInfo() const override { return "Adds Boosters"; }

  // ForceShortCut cannot carry an argument, so a caller that wants one particular booster fetches
  // this kind with GetShortCut, tests it for null and calls this directly.
  void AddBooster(Boosters::BoosterTypes type);
  // With `isInfinite`, `amount` is seconds of use without end.
  void AddPreLevelBooster(PreLevelBoosterDef::PreLevelBoosterType type, int amount, bool isInfinite);

 private:
  PlayerData& _playerData;
};

class Force11MovesShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Force 21 Moves"; }
};

class PieceInShooterShortCut : public ShortCut {
 public:
  PieceInShooterShortCut(std::vector<ShortcutKey> keys, int tier)
      : ShortCut(std::move(keys)), _levelPieceTier(tier) {}
  // Forced from the list, it uses the tier given at construction. Both forms are declared in this
  // class, since Execute(int) alone would hide the inherited Execute() from calls made on this
  // type.
  void Execute() override { Execute(_levelPieceTier); }
  void Execute(int tier);
  std::string ShortCutInfo() const override {
    return "Change Piece In Shooter to tier in level " + std::to_string(_levelPieceTier);
  }

 private:
  int _levelPieceTier;
};

class EnablePhysicsShorcut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Toggle physics"; }

 private:
  bool _enable = false;
};

class LanguageSelectorShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Language selector"; }
};

class ShopShortCut : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Reset Shop Offers"; }
};

class GetRandomBuildingShortcuts : public ShortCut {
 public:
  using ShortCut::ShortCut;
  void Execute() override;
  std::string ShortCutInfo() const override { return "Get random building"; }
};
