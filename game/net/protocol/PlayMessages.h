#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/SkillIdxCount.h"
#include "game/data/TankIdxCount.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// The match messages: BeginPlay and EndPlay (the match report).
namespace WebProtocol::ToClient {

class BeginPlay : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.BeginPlay"; }
};

class EndPlay : public Response {
 public:
  int32_t tank_idx = 0;
  bool isTankLevelUp = false;
  int32_t tankExp = 0;
  bool isGotCrownBooty = false;
  bool isGoldRush = false;
  bool isExpDouble = false;

  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.EndPlay"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class BeginPlay : public Request {
 public:
  int64_t user_idx = 0;
  int32_t tank_idx = 0;  // one-based tank
  int32_t skin_idx = 0;  // the server's skin number

  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/play/begin"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.BeginPlay"; }
};

class EndPlay : public Request {
 public:
  int64_t user_idx = 0;
  int32_t use_tank_idx = 0;
  std::vector<TankIdxCount> destroy_tank_idxes;
  int32_t destroy_streak = 0;
  int32_t destroy_woodbox = 0;
  int32_t destroy_wood = 0;
  int32_t destroy_lamp = 0;
  int32_t big_crown = 0;
  int32_t crown = 0;
  int32_t gold = 0;
  int32_t duration = 0;  // seconds
  int32_t attack_damage = 0;
  int32_t receive_damage = 0;
  std::optional<SkillIdxCount> use_skill_idx;  // none sends null

  // A float counter as the report sends it: truncated toward zero, NaN and infinities as 0, and
  // clamped to the 32-bit range.
  static int32_t ToReportInt(double value);

  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/play/end"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.EndPlay"; }
};

}  // namespace WebProtocol::ToServer
