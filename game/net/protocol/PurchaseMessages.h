/*
 * Describes four POST requests that spend or buy something. Three name the item in the path alone;
 * the shop purchase also carries a body with the receipt. Each request creates its own reply type,
 * so a caller learns the outcome from the reply's code and must get changed balances or items
 * elsewhere.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/net/MONEY.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Spending messages: UpgradeSkill, TankBuy, BuySkin, ShopBuy. Their replies carry code and message only.
namespace WebProtocol::ToClient {

class UpgradeSkill : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.UpgradeSkill"; }
};

class TankBuy : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.TankBuy"; }
};

class BuySkin : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.BuySkin"; }
};

class ShopBuy : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.ShopBuy"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class UpgradeSkill : public Request {
 public:
  int64_t user_idx = 0;
  // Starts at 0, which is no valid skill under one-based numbering, so it must be set before
  // GetURI runs.
  int32_t skill_idx = 0;  // one-based public skill

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override {
    // With skill_idx 5 the user's path gains "/skill/5/upgrade"; the target level is not part of
    // it.
    return UserPath(user_idx) + "/skill/" + std::to_string(skill_idx) + "/upgrade";
  }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.UpgradeSkill"; }
};

class TankBuy : public Request {
 public:
  int64_t user_idx = 0;
  int32_t tank_idx = 0;  // one-based tank
  // Selects the last part of the path, not a body field: tank_idx 2 gives "/tank/2/buy/gold" with
  // GOLD and "/tank/2/buy/ruby" with RUBY.
  MONEY money = MONEY::GOLD;

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override;
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.TankBuy"; }
};

class BuySkin : public Request {
 public:
  int64_t user_idx = 0;
  int32_t skin_idx = 0;  // the server's skin number

  void Init() override { method = REQUEST_METHOD::POST; }
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override {
    // Unlike a tank purchase, the path names no currency: skin_idx 12 gives "/skin/12/buy" after
    // the user's path.
    return UserPath(user_idx) + "/skin/" + std::to_string(skin_idx) + "/buy";
  }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.BuySkin"; }
};

class ShopBuy : public Request {
 public:
  int64_t user_idx = 0;
  int32_t shop_idx = 0;  // the product's shop id
  std::string receipt;   // the store's receipt; empty for a gold pack bought with rubies

  void Init() override { method = REQUEST_METHOD::POST; }
  // Adds the receipt and the operating system's name; an empty receipt is still sent as an empty
  // string, so the key is present for ruby purchases too.
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  // The path names only the product, so shop_idx 4 ends in "/shop/4"; proof of payment stays in
  // the body.
  std::string GetURI() const override { return UserPath(user_idx) + "/shop/" + std::to_string(shop_idx); }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.ShopBuy"; }
};

}  // namespace WebProtocol::ToServer
