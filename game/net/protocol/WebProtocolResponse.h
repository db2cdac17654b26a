#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/ServiceMaintenance.h"
#include "platform/http/HttpResponse.h"
#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace WebProtocol {

// Base of every response message (`WebProtocol.ToClient`): the result of one operation.
class Response {
 public:
  using Json = platform::json::Json;
  using JsonReader = platform::json::JsonReader;

  virtual ~Response() = default;

  int code = 0;                 // 0 success; -1 transport or format failure; otherwise the server's code
  std::string message;          // the server's message or the transport's error text
  std::optional<Json> rawData;  // the reply's data object as received
  std::optional<ServiceMaintenance> maintenance;  // code 26 only

  // Reads the reply's data object; false when it does not hold what the message expects, which fails
  // the whole reply. The base keeps the object in `rawData`.
  virtual bool ProcessResponse(const Json& data);
  // Reads the reply's headers; the base does nothing.
  virtual void ProcessWWW(const platform::http::HttpResponse& /*www*/) {}
  // "WebProtocol.ToClient.Authorize", for the log.
  virtual std::string_view GetClassName() const = 0;

  void SetCodeMessage(int c, std::string m);
  // Where the last ProcessResponse failed ("user_info.gold"); empty after a success.
  const std::string& ParseError() const { return _parseError; }

 protected:
  // Takes the outcome of a parser's reads.
  bool Finish(const JsonReader& reader);

 private:
  std::string _parseError;
};

}  // namespace WebProtocol
