#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "tools/devserver/ResultCode.h"

namespace devserver {

// The body cipher of the game protocol, server side. A request body is one form field whose name is
// the encrypted text of "request" and whose value is the encrypted compact JSON object; the reply body
// is the encrypted envelope {"code", "message", "data"}. AES-256-CBC, Base64, fixed key and IV from
// the deployment settings.
class EnvelopeCodec {
 public:
  static constexpr size_t kMaxBodyBytes = 64 * 1024;

  enum class BodyStatus { Absent, Ok, Bad };
  struct Body {
    BodyStatus status = BodyStatus::Absent;
    platform::json::Json object;  // the request object when Ok
  };

  EnvelopeCodec(std::string key, std::string iv);

  // The encrypted "request", the name of the one form field.
  const std::string& FieldName() const { return _fieldName; }

  // Absent for an empty body; Bad for anything but exactly one field of that name whose value
  // decrypts to a JSON object (bounded in size and depth). Never throws.
  Body DecodeRequest(std::string_view formBody) const;
  // The encrypted envelope text.
  std::string EncodeReply(ResultCode code, const platform::json::Json& data) const;

  // The client's side, for tests and tools: the form body carrying `plain`.
  std::string EncodeRequest(std::string_view plain) const;
  // The decrypted text of a reply; empty when it does not decrypt.
  std::string DecryptReply(std::string_view body) const;

 private:
  std::string _key;
  std::string _iv;
  std::string _fieldName;
};

}  // namespace devserver
