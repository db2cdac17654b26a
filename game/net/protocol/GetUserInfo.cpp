/*
 * Fills the user-state reply from one JSON object and creates that reply for its request. Records,
 * lists and plain numbers go through the same reader, so Finish judges them together.
 */
#include "game/net/protocol/GetUserInfo.h"

namespace WebProtocol::ToClient {

bool GetUserInfo::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  WebProtocolModel::ReadRecord(reader, "user_info", userInfo);
  WebProtocolModel::ReadRecord(reader, "user_stats", userStats);
  WebProtocolModel::ReadRecord(reader, "user_season_stats", userSeasonStats);
  // One record holds the user's chests, whereas tanks, skills and skins below come as lists with
  // an element for each entry.
  WebProtocolModel::ReadRecord(reader, "user_booties", userBooties);
  WebProtocolModel::ReadRecordList(reader, "user_tanks_stats", userTankStats);
  WebProtocolModel::ReadRecordList(reader, "user_skills", userSkills);
  WebProtocolModel::ReadRecord(reader, "user_ads", userAds);
  WebProtocolModel::ReadRecordList(reader, "user_tank_skins", userTankSkins);
  reader.ReadInt64("rank", rank);
  WebProtocolModel::ReadRecord(reader, "user_tutorial", userTutorial);
  WebProtocolModel::ReadRecordList(reader, "user_daily_achievement", userDailyAchievement);
  WebProtocolModel::ReadRecordList(reader, "user_alltime_achievement", userAlltimeAchievement);
  // A remaining time, not a clock time: nothing here counts it down, so a later reader must
  // subtract the time passed since the reply came.
  reader.ReadInt64("reservation_reward_remain_second", reservationRewardRemainSecond);
  WebProtocolModel::ReadRecord(reader, "user_attend", userAttend);
  WebProtocolModel::ReadRecord(reader, "user_package", userPackage);
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

std::unique_ptr<Response> GetUserInfo::GetResponseInstance() const {
  return std::make_unique<ToClient::GetUserInfo>();
}

}  // namespace WebProtocol::ToServer
