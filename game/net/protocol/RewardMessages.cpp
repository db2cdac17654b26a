/*
 * Creates the matching reply object for each reward claim; the claims need no other code here.
 */
#include "game/net/protocol/RewardMessages.h"

namespace WebProtocol::ToServer {

std::unique_ptr<Response> ReceiveAchievementReward::GetResponseInstance() const {
  return std::make_unique<ToClient::ReceiveAchievementReward>();
}

std::unique_ptr<Response> Reservation::GetResponseInstance() const {
  return std::make_unique<ToClient::Reservation>();
}

}  // namespace WebProtocol::ToServer
