/*
 * Describes two requests that claim a reward for a user, each with its own reply type. The path
 * alone carries the claim, as neither class adds a body. The replies do not list what was granted,
 * so new balances have to come from another message.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Reward claims: ReceiveAchievementReward and Reservation. Their replies carry code and message only.
namespace WebProtocol::ToClient {

class ReceiveAchievementReward : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.ReceiveAchievementReward"; }
};

class Reservation : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.Reservation"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class ReceiveAchievementReward : public Request {
 public:
  int64_t user_idx = 0;
  int32_t achievement_idx = 0;  // the server's achievement number

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override {
    // With achievement_idx 8 the user's path gains "/achievement/8/receive"; daily and all-time
    // achievements use the same form.
    return UserPath(user_idx) + "/achievement/" + std::to_string(achievement_idx) + "/receive";
  }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.ReceiveAchievementReward"; }
};

// Claims the pre-registration reward.
class Reservation : public Request {
 public:
  int64_t user_idx = 0;

  // GET here, while the achievement claim uses POST; the method is part of the agreement with the
  // server, so do not align the two.
  void Init() override { method = REQUEST_METHOD::GET; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/reservation_reward_receive"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.Reservation"; }
};

}  // namespace WebProtocol::ToServer
