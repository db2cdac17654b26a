/*
 * Describes two GET requests: one fetches a page of the ranking, the other asks whether the
 * service is up. The ranking reply parses a list of its own, while the health reply adds nothing
 * to its base, since its code is what matters.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/UserRank.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Service messages: GetRankboard, HealthCheck.
namespace WebProtocol::ToClient {

class GetRankboard : public Response {
 public:
  // Empty both before a reply is read and after one whose "ranks" is an empty list, so judge
  // success by the result and not by the size.
  std::vector<UserRank> userRanks;

  // Reads "ranks"; keeps no rawData.
  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.GetRankboard"; }
};

// Code 26 in its reply announces maintenance; anything else lets the polling go on.
class HealthCheck : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.HealthCheck"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class GetRankboard : public Request {
 public:
  int64_t user_idx = 0;
  int64_t page_idx = 0;

  void Init() override { method = REQUEST_METHOD::GET; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override {
    // The page goes into the path, not a query string: page_idx 2 gives "/read_rank/2" after the
    // user's path.
    return UserPath(user_idx) + "/read_rank/" + std::to_string(page_idx);
  }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.GetRankboard"; }
};

class HealthCheck : public Request {
 public:
  int64_t user_idx = 0;

  void Init() override { method = REQUEST_METHOD::GET; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/health_check"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.HealthCheck"; }
};

}  // namespace WebProtocol::ToServer
