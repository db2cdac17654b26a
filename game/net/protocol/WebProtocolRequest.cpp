/*
 * Builds the per-user path prefix: 42 gives "/user/42", without a trailing slash.
 */
#include "game/net/protocol/WebProtocolRequest.h"

namespace WebProtocol {

std::string Request::UserPath(int64_t user_idx) {
  return "/user/" + std::to_string(user_idx);
}

}  // namespace WebProtocol
