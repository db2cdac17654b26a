#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/Booty.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Chest messages: GetBooty (open a chest) and BootyAds (the reward of an ad on the chest screen).
namespace WebProtocol::ToClient {

class GetBooty : public Response {
 public:
  std::optional<Booty> reward;
  std::optional<Booty> extra_ads_reward;  // none when the server sends null

  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.GetBooty"; }
};

class BootyAds : public Response {
 public:
  int32_t gold = 0;
  std::vector<std::pair<int32_t, int32_t>> skills;  // (one-based skill_idx, count) in the server's order
  int32_t ruby = 0;

  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.BootyAds"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class GetBooty : public Request {
 public:
  int64_t user_idx = 0;
  int32_t booty_idx = 0;  // one-based chest type

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/booty/" + std::to_string(booty_idx); }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.GetBooty"; }
};

class BootyAds : public Request {
 public:
  int64_t user_idx = 0;

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/booty_ads"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.BootyAds"; }
};

}  // namespace WebProtocol::ToServer
