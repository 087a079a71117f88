#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/persistence_data_system.h"
#include "core/services/system.h"
#include "engine/render/sprite.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_icons_settings.h"

class ChallengesSystemData;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_ChallengeDef;
struct RCM_Challenges;
}  // namespace Halvex::Data::Remote::Config::Model

// Keeps every goal challenge of the player in one save file, and counts them. Quests and duels create their
// challenges here and find them again by id.
class ChallengesSystem : public AssetSystem, public Orvalis::IDisposableService {
 public:
  ChallengesSystem();
  ~ChallengesSystem() override;

  // Loads the record, reports ready, then builds and subscribes a live challenge for each saved one.
  void Init(std::function<void()> onSystemInit) override;
  void OnAllSystemsReady() override;
  void Dispose() override;

  // Null while there is no record.
  ChallengesSystemData* Data() const;
  bool DataLoaded() const { return _persistentDataHandler.has_value(); }
  // In creation order.
  const std::vector<std::shared_ptr<ChallengeBase>>& Challenges() const { return _challenges; }

  // Saves a new challenge and starts counting it; null for a kind that names no challenge.
  std::shared_ptr<ChallengeBase> CreateChallenge(
      const Halvex::Data::Remote::Config::Model::RCM_ChallengeDef& def);
  std::shared_ptr<ChallengeBase> CreateChallenge(const std::string& type, int goal,
                                                 const std::string& iconName,
                                                 const std::vector<int>& extraParamInt,
                                                 const std::vector<std::string>& extraParamString);
  std::shared_ptr<ChallengeBase> GetChallengeByID(int id) const;
  // The goal text and picture of a kind, from a challenge that is neither saved nor kept. False for an
  // unknown kind.
  bool GetChallengeVisualInfo(const std::string& type, const std::vector<int>& extraParamInt,
                              const std::vector<std::string>& extraParamString, const std::string& iconName,
                              std::string& goalText, Sprite& goalSprite) const;
  // A placeholder answer for any kind: "Collect {0}" and no picture.
  static void GetChallenge(const std::string& type, std::string& goalText, Sprite& goalSprite);
  void RemoveChallenge(const ChallengeBase& challenge);
  // Forgets every challenge, and ends their counting.
  void ResetDataAndChallenges();
  // Creates one challenge for each definition of the sheet.
  void PlayModeAddAllChallenges();
  void TestGetChallengeInfo(const std::string& type, const std::vector<int>& extraParamInt,
                            const std::vector<std::string>& extraParamString);
  const std::string& TestString() const { return _testString; }
  const Sprite& TestSprite() const { return _testSprite; }

  static PieceLayerTypes GetPieceLayerTypeFromName(std::string_view name);
  static CityBuilder::Data::EBuildingType GetBuildingTypeFromName(std::string_view name);

 private:
  std::shared_ptr<ChallengeBase> CreateChallenge(ChallengeData& data);

  Ref<PersistenceDataSystem> _persistenceDataSystem;
  ChallengeIconsSettings _iconSettings;
  std::optional<PersistentDataHandler> _persistentDataHandler;
  Sprite _testSprite;
  std::string _testString;
  std::vector<std::shared_ptr<ChallengeBase>> _challenges;
  const Halvex::Data::Remote::Config::Model::RCM_Challenges* _settings = nullptr;
};
