/*
 * Reads the ranking reply's list and creates the reply objects for the ranking and health
 * requests.
 */
#include "game/net/protocol/ServiceMessages.h"

namespace WebProtocol::ToClient {

bool GetRankboard::ProcessResponse(const Json& data) {
  // Starts directly with the reader, without the Response::ProcessResponse call that other replies
  // make first.
  JsonReader reader(data);
  WebProtocolModel::ReadRecordList(reader, "ranks", userRanks);
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

std::unique_ptr<Response> GetRankboard::GetResponseInstance() const {
  return std::make_unique<ToClient::GetRankboard>();
}

std::unique_ptr<Response> HealthCheck::GetResponseInstance() const {
  return std::make_unique<ToClient::HealthCheck>();
}

}  // namespace WebProtocol::ToServer
