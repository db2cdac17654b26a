/*
 * Sizes the table of purchased skins and keeps the user's local choices in the preference store.
 * Each choice is stored as an integer: enums by their numeric value, booleans as 0 or 1, and
 * per-tank or per-skill values under a prefix followed by the type's name. InitGameData takes its
 * sizes from GameConfig, so the skin configuration has to be loaded first.
 */
#include "game/data/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "game/data/GameConfig.h"

namespace {

// These strings are the storage format: changing one makes the values saved under it read as 0.
constexpr const char* kSelectedTankType = "SelectedTankType";
constexpr const char* kSelectedSkinListIndex = "SeletectedSkinListIndex_";  // the stored key's spelling
constexpr const char* kSelectedPublicSkill = "SelectedPublicSkill";
constexpr const char* kIsNewPublicSkill = "IsNewPublicSkill_";
constexpr const char* kSocialAuthType = "SocialAuthType";
constexpr const char* kIsCheckTerm = "IsCheckTerm";

bool GetBool(const std::string& key) {
  return engine::Preferences::GetInt(key, 0) == 1;
}
void SetBool(const std::string& key, bool value) {
  engine::Preferences::SetInt(key, value ? 1 : 0);
}

}  // namespace

void GameData::InitGameData() {
  // Purchases recorded earlier are lost here, so they have to be filled in again after each call.
  _isPurchasedSkin->clear();
  const std::vector<TankStat>& tanks = GameConfig::_tankStatList;
  // Before the skin configuration every tank gets an empty list rather than a missing one.
  if (static_cast<int>(tanks.size()) < GameConfig::_tankCount) {
    engine::Log::Warning("[GameData] InitGameData before the skin configuration");
  }
  for (int tank = 0; tank < GameConfig::_tankCount; ++tank) {
    // The tank list can be shorter than _tankCount, hence the check before indexing; its entries
    // past _tankCount are ignored.
    const size_t skins = tank < static_cast<int>(tanks.size()) ? tanks[tank]._tankSkinConfigList.size() : 0;
    _isPurchasedSkin->emplace_back(skins, false);
  }
}

TankType GameData::GetSelectedTankType() {
  // The number is cast straight back, so renumbering the enum would change what a saved choice
  // means.
  return static_cast<TankType>(engine::Preferences::GetInt(kSelectedTankType, 0));
}

void GameData::SetSelectedTankType(TankType tankType) {
  engine::Preferences::SetInt(kSelectedTankType, static_cast<int>(tankType));
}

int GameData::GetSelectedSkinListIndex(TankType tankType) {
  // Each tank has its own key, so switching tanks keeps the skin chosen for the others.
  return engine::Preferences::GetInt(kSelectedSkinListIndex + ToString(tankType), 0);
}

void GameData::SetSelectedSkinListIndex(TankType tankType, int skinListIndex) {
  engine::Preferences::SetInt(kSelectedSkinListIndex + ToString(tankType), skinListIndex);
}

PublicSkillType GameData::GetSelectedPublicSkill() {
  return static_cast<PublicSkillType>(engine::Preferences::GetInt(kSelectedPublicSkill, 0));
}

void GameData::SetSelectedPublicSkill(PublicSkillType skillType) {
  engine::Preferences::SetInt(kSelectedPublicSkill, static_cast<int>(skillType));
}

bool GameData::GetIsNewPublicSkill(PublicSkillType skillType) {
  // The key contains the text from ToString, so renaming a skill there would detach its saved
  // badge.
  return GetBool(kIsNewPublicSkill + ToString(skillType));
}

void GameData::SetIsNewPublicSkill(PublicSkillType skillType, bool isNew) {
  SetBool(kIsNewPublicSkill + ToString(skillType), isNew);
}

SocialAuthType GameData::GetSocialAuthenticateType() {
  return static_cast<SocialAuthType>(engine::Preferences::GetInt(kSocialAuthType, 0));
}

void GameData::SetSocialAuthenticateType(SocialAuthType authType) {
  engine::Preferences::SetInt(kSocialAuthType, static_cast<int>(authType));
}

bool GameData::GetIsCheckTerm() {
  return GetBool(kIsCheckTerm);
}

void GameData::SetIsCheckTerm(bool isCheck) {
  SetBool(kIsCheckTerm, isCheck);
}

int GameData::GetChestCount(ChestType chestType) {
  const int index = static_cast<int>(chestType);
  // The index is checked as a signed number, so that a negative type is caught too.
  if (index < 0 || index >= static_cast<int>(_chestCount->size())) {
    engine::Log::Warning("[GameData] GetChestCount(" + std::to_string(index) + "): no such chest");
    return 0;
  }
  return _chestCount[index];
}
