#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace WebProtocol {

class Response;

// Base of every request message (`WebProtocol.ToServer`): how one operation is sent.
class Request {
 public:
  using Json = platform::json::Json;

  enum class REQUEST_METHOD { GET = 0, POST = 1 };
  enum class AUTHORIZE_ID_TYPE { GUEST = 0, GAMECENTER_ID = 1, GOOGLE_ID = 2 };

  virtual ~Request() = default;

  // When true the reply's headers reach the response's ProcessWWW (sign-in only).
  bool isReceivedCookie = false;
  REQUEST_METHOD method = REQUEST_METHOD::POST;

  // Runs first when the message is sent; messages set `method` or `isReceivedCookie` here.
  virtual void Init() {}
  // The body, members in the order they are added; none sends no body.
  virtual std::optional<Json> GetRequestData() const { return std::nullopt; }
  virtual std::unique_ptr<Response> GetResponseInstance() const = 0;
  // The path after the base URL, beginning with "/".
  virtual std::string GetURI() const { return {}; }
  // "WebProtocol.ToServer.Authorize", for the log.
  virtual std::string_view GetClassName() const = 0;

 protected:
  // "/user/{user_idx}", the prefix of every per-user path.
  static std::string UserPath(int64_t user_idx);
};

}  // namespace WebProtocol
