/*
 * Copies a server configuration reply into the game's shared configuration and data fields.
 * Callers ask HasRecords first and call Apply only when it is true, since Apply reads the tank
 * rotation record without a check. Apply then works through the tables in order and leaves the
 * maintenance time and the ruby sale to their own helpers.
 */
#include "game/app/title/ConfigApplier.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"

namespace ToClient = WebProtocol::ToClient;

namespace {

constexpr int64_t kNoMaintenance = 100'000'000;  // seconds; from here on a start counts as none

std::string DateText(const DateTime& time) {
  // A four-digit year gives 19 characters and the terminator, which fits in 32; snprintf would cut
  // off anything longer.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                time.Hour(), time.Minute(), time.Second());
  return text;
}

}  // namespace

bool ConfigApplier::HasRecords(const ToClient::GetConfig& reply) {
  if (reply.configTankRotation) return true;
  engine::Log::Warning("[TitleSceneUIController] GetConfig reply without the configuration records");
  return false;
}

void ConfigApplier::Apply(const ToClient::GetConfig& reply) {
  GameConfig::SetTankSkinConfog(reply.configTankSkins);
  GameConfig::SetTankConfig(reply.configTanks);
  GameConfig::SetPurchaseConfig(reply.configShops);
  GameConfig::SetTankLevelConfig(reply.configTankLevels);
  GameConfig::SetPublicSkillConfig(reply.configSkills);
  GameConfig::SetAchievementConfig(reply.configAchievementsDaily, reply.configAchievementsAlltime);
  // Emptied before it is filled, so that the entries of an earlier reply do not remain.
  GameConfig::_leagueTypeConfigList = {};
  GameConfig::_leagueTypeConfigList->reserve(reply.configLeaguesTier.size());
  GameConfig::SetLeagueTypeConfig(reply.configLeaguesTier);
  GameConfig::SetSkillRequiredDateConfig(reply.configSkillLevels);
  GameData::_maintenanceDateTime = MaintenanceTime(reply.maintenances);
  // Dereferences the record HasRecords tests for.
  GameConfig::SetRotationTankConfig(*reply.configTankRotation);
  ApplyRubySales(reply);
  // Takes the last note of the list; a reply without notes keeps the text already held.
  if (!reply.patchNotes.empty()) GameConfig::_pathNoteString = reply.patchNotes.back().note;
}

DateTime ConfigApplier::MaintenanceTime(const std::vector<ServiceMaintenance>& maintenances) {
  int64_t nearest = kNoMaintenance;
  for (const ServiceMaintenance& maintenance : maintenances) {
    // Starts of 0, 7200 and 3600 seconds give 3600, so the result is one hour from now; zero and
    // negative starts are passed over.
    if (maintenance.begin_second > 0 && maintenance.begin_second < nearest)
      nearest = maintenance.begin_second;
  }
  // The limit of 100,000,000 also keeps the value inside the range of int32_t, so the cast loses
  // nothing.
  if (nearest < kNoMaintenance) return DateTime::Now().AddSeconds(static_cast<int32_t>(nearest));
  return DateTime::Today().AddYears(10);
}

void ConfigApplier::ApplyRubySales(const ToClient::GetConfig& reply) {
  for (const EventRubySale& sale : reply.eventRubySales) {
    engine::Log::Info("Event Date : " + DateText(sale.begin_at) + " " + DateText(sale.end_at));
  }
  // front() needs at least one element, so this return must stay ahead of the reads below. Every
  // sale is logged, but only the first sets the start and end times.
  if (reply.eventRubySales.empty()) return;
  GameData::_rubySaleEventStartTime = reply.eventRubySales.front().begin_at;
  GameData::_rubySaleEventEndTime = reply.eventRubySales.front().end_at;
}
