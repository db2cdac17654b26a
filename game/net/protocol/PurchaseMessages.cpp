/*
 * Builds the parts of the spending requests that need more than a fixed path: the tank purchase's
 * currency and the shop purchase's body. It also creates the reply objects.
 */
#include "game/net/protocol/PurchaseMessages.h"

#include "platform/services/Services.h"

namespace WebProtocol::ToServer {

std::unique_ptr<Response> UpgradeSkill::GetResponseInstance() const {
  return std::make_unique<ToClient::UpgradeSkill>();
}

std::string TankBuy::GetURI() const {
  // Any value other than GOLD takes the ruby path; a further currency would need its own branch.
  return UserPath(user_idx) + "/tank/" + std::to_string(tank_idx) +
         (money == MONEY::GOLD ? "/buy/gold" : "/buy/ruby");
}

std::unique_ptr<Response> TankBuy::GetResponseInstance() const {
  return std::make_unique<ToClient::TankBuy>();
}

std::unique_ptr<Response> BuySkin::GetResponseInstance() const {
  return std::make_unique<ToClient::BuySkin>();
}

std::optional<Request::Json> ShopBuy::GetRequestData() const {
  Json body = Json::object();
  body["receipt"] = receipt;
  // Asked of the current device service whenever the body is built, so the services must be set up
  // by then.
  body["os"] = platform::services::Services::Current().Device().OperatingSystem();
  return body;
}

std::unique_ptr<Response> ShopBuy::GetResponseInstance() const {
  return std::make_unique<ToClient::ShopBuy>();
}

}  // namespace WebProtocol::ToServer
