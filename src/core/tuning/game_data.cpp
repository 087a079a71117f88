/*
 * Gives access to the game's central tuning asset and picks from it: a board background for a
 * level, an avatar for a name, a name for an opponent. The chosen background and the list of
 * opponent names are remembered in the object but not archived.
 */
#include "core/tuning/game_data.h"

#include "core/tools/ui_fb_utils.h"
#include "core/tuning/text_settings_data.h"
#include "core/tuning/tuning.h"
#include "engine/base/global.h"
#include "engine/base/rng.h"
#include "engine/ui/localization.h"

namespace {

// The first characters, not bytes, of a UTF-8 text.
std::string FirstCharacters(const std::string& text, int count) {
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the top bits 10, so any other byte starts a character.
    const bool startsCharacter = (text[i] & 0xC0) != 0x80;
    // The cut falls before the first character too many. For "aéb" and a count of 2, the b at byte
    // 3 finds the count at 0, and bytes 0 to 2 are kept.
    if (startsCharacter && count-- == 0) return text.substr(0, i);
  }
  return text;
}

}  // namespace

void AppRaterData::Fields(Archive& archive) {
  archive("enabled", enabled);
  archive("_showAppRaterAfterLevel", _showAppRaterAfterLevel);
}

GameData& GameData::Get() { return tuning::Get<GameData>("GameData"); }

const TextSettingsDataSO& GameData::GetTextSettingsDataSO() const {
  return tuning::Get<TextSettingsDataSO>(_textSettingsDataSO);
}

const BoardBackgroundData* GameData::GetBackgroundCurrentData(bool bonusLevel, int level) {
  if (bonusLevel) {
    _currentBoardBgData = &_bonusLevelBoardData;
  } else if (_boardBgDatas.empty()) {
    _currentBoardBgData = nullptr;
  } else {
    // Levels cycle through the backgrounds: with 5 of them, level 7 takes index 2. A negative
    // level is raised to 0 first, because the remainder is taken with an unsigned size.
    _currentBoardBgData = &_boardBgDatas[std::max(level, 0) % _boardBgDatas.size()];
  }
  return _currentBoardBgData;
}

Sprite GameData::GetAvatarSprite(std::string_view name) const {
  if (name == UiFBUtils::kFBAvatar) {
    if (Texture picture = UiFBUtils::LoadFBTexture()) return Sprite(picture);
    // Without a stored picture the search goes on below, like that for an ordinary name.
    UiFBUtils::UpdateFBUserImage();
  }
  for (const Sprite& avatar : _avatarImages) {
    // The slash makes the name match a whole last part of the key: "cat" fits "avatars/cat" but
    // not "avatars/bobcat".
    if (avatar.Key() == name || avatar.Key().ends_with(fmt::format("/{}", name))) return avatar;
  }
  // An unknown name still gets some avatar, as long as there are any.
  return _avatarImages.empty() ? Sprite() : rng::Pick(_avatarImages);
}

const std::vector<std::string>& GameData::OpponentNames() {
  // The translated text, one name per line, is split on first use; later calls reuse the list.
  if (_opponentNames.empty()) {
    const std::string list = localization::Translate("ID_OPPONENT_TEXTLIST");
    for (auto line : std::views::split(list, '\n')) _opponentNames.emplace_back(line.begin(), line.end());
  }
  return _opponentNames;
}

// The list keeps the full names; only the picked one is shortened.
std::string GameData::GetRandomOpponentName() { return CutToLabel(rng::Pick(OpponentNames())); }

std::string GameData::CutToLabel(const std::string& name) { return FirstCharacters(name, kMaxLengthLabel); }

void GameData::Fields(Archive& archive) {
  archive("_textSettingsDataSO", _textSettingsDataSO);
  archive("_piecesSkinData", _piecesSkinData);
  archive("_piecesSkinDataFruits", _piecesSkinDataFruits);
  archive("_avatarImages", _avatarImages);
  archive("_emoteImages", _emoteImages);
  archive("_boardBgDatas", _boardBgDatas);
  archive("_bonusLevelBoardData", _bonusLevelBoardData);
  archive("_appRaterData", _appRaterData);
  archive("_physicsData", _physicsData);
  archive("_rotationData", _rotationData);
  archive("_mergeData", _mergeData);
  archive("_shooterData", _shooterData);
  archive("_queueData", _queueData);
  archive("_visualsLevelData", _visualsLevelData);
  archive("_livesDefinition", _livesDefinition);
  archive("_pieceParametersData", _pieceParametersData);
  archive("_fireworkTargetData", _fireworkTargetData);
  archive("_iconRewards", _iconRewards);
  archive("_iconChests", _iconChests);
  archive("_portalsData", _portalsData);
  archive("_orbGameData", _orbGameData);
  archive("_scoreSystemSettings", _scoreSystemSettings);
  archive("_endLevelSequenceSettings", _endLevelSequenceSettings);
  archive("_soundSettings", _soundSettings);
  archive("AnimationBounds", AnimationBounds);
}
