/*
 * Builds the bodies that open and close a match and reads the closing reply. The match report
 * copies integer counters as they stand, so float counters have to pass through ToReportInt before
 * they are stored in the request. Each request also creates its matching reply type.
 */
#include "game/net/protocol/PlayMessages.h"

#include <cmath>
#include <limits>

namespace WebProtocol::ToClient {

bool EndPlay::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadBool("is_tank_level_up", isTankLevelUp);
  reader.ReadInt("tank_exp", tankExp);
  reader.ReadBool("is_got_crown_booty", isGotCrownBooty);
  reader.ReadBool("is_gold_rush", isGoldRush);
  reader.ReadBool("is_exp_double", isExpDouble);
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

std::optional<Request::Json> BeginPlay::GetRequestData() const {
  Json body = Json::object();
  body["tank_idx"] = tank_idx;
  body["skin_idx"] = skin_idx;
  return body;
}

std::unique_ptr<Response> BeginPlay::GetResponseInstance() const {
  return std::make_unique<ToClient::BeginPlay>();
}

int32_t EndPlay::ToReportInt(double value) {
  // Must come before the clamp: fmax ignores a NaN operand, so NaN would otherwise leave as the
  // smallest 32-bit integer, and infinities as a range limit.
  if (!std::isfinite(value)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Clamping precedes the cast because converting an out-of-range double to int32_t is undefined
  // behaviour. Both limits are exact in a double. So 3.9 gives 3, -3.9 gives -3, and 3000000000.0
  // gives 2147483647.
  return static_cast<int32_t>(std::trunc(std::fmin(std::fmax(value, kMin), kMax)));
}

std::optional<Request::Json> EndPlay::GetRequestData() const {
  Json body = Json::object();
  body["use_tank_idx"] = use_tank_idx;
  // Created as an array up front, so a match without destroyed tanks sends [] and not null.
  Json destroyed = Json::array();
  for (const TankIdxCount& entry : destroy_tank_idxes) {
    Json item = Json::object();
    item["tank_idx"] = entry.tank_idx;
    item["count"] = entry.count;
    destroyed.push_back(std::move(item));
  }
  body["destroy_tank_idxes"] = std::move(destroyed);
  body["destroy_streak"] = destroy_streak;
  body["destroy_woodbox"] = destroy_woodbox;
  body["destroy_wood"] = destroy_wood;
  body["destroy_lamp"] = destroy_lamp;
  body["big_crown"] = big_crown;
  body["crown"] = crown;
  body["gold"] = gold;
  body["duration"] = duration;
  body["attack_damage"] = attack_damage;
  body["receive_damage"] = receive_damage;
  if (use_skill_idx) {
    Json skill = Json::object();
    skill["skill_idx"] = use_skill_idx->skill_idx;
    skill["count"] = use_skill_idx->count;
    body["use_skill_idx"] = std::move(skill);
  } else {
    // The key stays in the body even when no skill was used, with null as its value.
    body["use_skill_idx"] = nullptr;
  }
  return body;
}

std::unique_ptr<Response> EndPlay::GetResponseInstance() const {
  return std::make_unique<ToClient::EndPlay>();
}

}  // namespace WebProtocol::ToServer
