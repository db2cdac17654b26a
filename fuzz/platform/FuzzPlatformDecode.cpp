// Bytes a server or peer could send, through every decoder on the server road: Base64, the body
// cipher, the JSON parse and the strict record reads. Besides not crashing, each decoder must agree
// with its encoder on whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"

namespace {

using platform::json::Json;
using platform::json::JsonReader;

// Fuzzing key and IV (32 and 16 bytes), not the game's.
constexpr std::string_view kKey = "fuzz-key-0123456789abcdef-vorrak";
constexpr std::string_view kIv = "fuzz-iv-01234567";

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckBase64(std::string_view text) {
  // Strict decoding: an accepted text is the one encoding of its bytes.
  if (const auto bytes = platform::crypto::Base64::Decode(text)) {
    Check(platform::crypto::Base64::Encode(*bytes) == text);
  }
}

void CheckCipher(std::string_view text) {
  // As cipher text: what decrypts re-encrypts to the same text (one key, one IV, no randomness).
  const std::string plain = platform::crypto::AesCbc::DecryptFromBase64(text, kKey, kIv);
  if (!plain.empty()) Check(platform::crypto::AesCbc::EncryptToBase64(plain, kKey, kIv) == text);
  // As plain text: any bytes survive the round trip.
  const std::string cipher = platform::crypto::AesCbc::EncryptToBase64(text, kKey, kIv);
  Check(platform::crypto::AesCbc::DecryptFromBase64(cipher, kKey, kIv) == text);
}

// Every strict read on every member, the way records walk a reply; nested objects and lists recurse.
void ReadEverything(const Json& object, int depth) {
  if (depth > 8 || !object.is_object()) return;
  for (const auto& member : object.items()) {
    const std::string& key = member.key();
    int32_t i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    const Json* nested = nullptr;
    JsonReader(object).ReadInt(key, i);
    JsonReader(object).ReadInt64(key, l);
    JsonReader(object).ReadFloat(key, f);
    JsonReader(object).ReadDouble(key, d);
    JsonReader(object).ReadBool(key, b);
    JsonReader(object).ReadString(key, s);
    JsonReader(object).ReadArray(key, nested);
    JsonReader(object).ReadNullableArray(key, nested);
    if (JsonReader(object).ReadObject(key, nested)) ReadEverything(*nested, depth + 1);
    JsonReader lists(object);
    lists.ReadNullableObjectList(key, [&](const Json& element) {
      ReadEverything(element, depth + 1);
      return true;
    });
    Check(lists.Ok() || !lists.FirstError().empty());
  }
}

void CheckJson(std::string_view text) {
  const auto value = platform::json::JsonText::Parse(text);
  if (!value) return;
  // What was accepted dumps to text that parses back to the same value.
  const auto again = platform::json::JsonText::Parse(platform::json::JsonText::Dump(*value));
  Check(again.has_value() && *again == *value);
  ReadEverything(*value, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckBase64(text);
  CheckJson(text);
  CheckCipher(text);
  return 0;
}
