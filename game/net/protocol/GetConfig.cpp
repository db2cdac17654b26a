/*
 * Fills the configuration reply from one JSON object, table by table, and creates that reply for
 * its request. A single reader passes through all the reads, so the result Finish returns covers
 * the reply as a whole rather than its last table.
 */
#include "game/net/protocol/GetConfig.h"

namespace WebProtocol::ToClient {

bool GetConfig::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  WebProtocolModel::ReadRecordList(reader, "leagues_tier", configLeaguesTier);
  // The season is a single record, like the tank rotation further down, so it is read with
  // ReadRecord; the tables around it are lists.
  WebProtocolModel::ReadRecord(reader, "season", configSeason);
  WebProtocolModel::ReadRecordList(reader, "tanks", configTanks);
  WebProtocolModel::ReadRecordList(reader, "tank_levels", configTankLevels);
  WebProtocolModel::ReadRecordList(reader, "skins", configTankSkins);
  WebProtocolModel::ReadRecordList(reader, "skill_levels", configSkillLevels);
  WebProtocolModel::ReadRecordList(reader, "skills", configSkills);
  WebProtocolModel::ReadRecordList(reader, "shop", configShops);
  // Daily and all-time achievements share one record type, so only the key and the target list
  // keep them apart.
  WebProtocolModel::ReadRecordList(reader, "achievement_daily", configAchievementsDaily);
  WebProtocolModel::ReadRecordList(reader, "achievement_alltime", configAchievementsAlltime);
  WebProtocolModel::ReadRecord(reader, "tank_rotation", configTankRotation);
  WebProtocolModel::ReadRecordList(reader, "event_tank_sale", eventTankSales);
  WebProtocolModel::ReadRecordList(reader, "event_ruby_sale", eventRubySales);
  WebProtocolModel::ReadRecordList(reader, "maintenance", maintenances);
  WebProtocolModel::ReadRecordList(reader, "patch_note", patchNotes);
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

std::unique_ptr<Response> GetConfig::GetResponseInstance() const {
  return std::make_unique<ToClient::GetConfig>();
}

}  // namespace WebProtocol::ToServer
