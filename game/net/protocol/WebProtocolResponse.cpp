/*
 * Holds the steps shared by replies: the raw data is copied first, and Finish records how a
 * derived parser's reads went.
 */
#include "game/net/protocol/WebProtocolResponse.h"

#include <utility>

namespace WebProtocol {

bool Response::ProcessResponse(const Json& data) {
  rawData = data;
  return true;
}

void Response::SetCodeMessage(int c, std::string m) {
  code = c;
  message = std::move(m);
}

bool Response::Finish(const JsonReader& reader) {
  // Assigned after a success too, so an earlier error text does not linger.
  _parseError = reader.FirstError();
  return reader.Ok();
}

}  // namespace WebProtocol
