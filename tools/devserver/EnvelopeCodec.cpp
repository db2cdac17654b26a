/*
 * Translates between form bodies or reply texts and the JSON they carry, using one key and IV for
 * both directions. The constructor encrypts the field name once; DecodeRequest compares incoming
 * names with it and EncodeRequest writes it. After construction nothing changes the members, and
 * the other methods are const.
 */
#include "tools/devserver/EnvelopeCodec.h"

#include "platform/crypto/AesCbc.h"
#include "platform/json/JsonText.h"
#include "tools/devserver/FormBody.h"

namespace devserver {

using platform::crypto::AesCbc;
using platform::json::Json;
using platform::json::JsonText;

namespace {

// Request objects are flat records with a list or two: a small depth suffices.
constexpr int kMaxRequestDepth = 8;

}  // namespace

// The field name is computed from the members, since the parameters have been moved from by then;
// `_key` and `_iv` must stay declared before `_fieldName`.
EnvelopeCodec::EnvelopeCodec(std::string key, std::string iv)
    : _key(std::move(key)), _iv(std::move(iv)), _fieldName(AesCbc::EncryptToBase64("request", _key, _iv)) {}

EnvelopeCodec::Body EnvelopeCodec::DecodeRequest(std::string_view formBody) const {
  Body body;
  if (formBody.empty()) return body;
  // Set early so that each return below reports Bad until the object has been parsed.
  body.status = BodyStatus::Bad;
  if (formBody.size() > kMaxBodyBytes) return body;
  const auto fields = FormBody::Parse(formBody);
  if (!fields || fields->size() != 1 || fields->front().first != _fieldName) return body;
  const std::string plain = AesCbc::DecryptFromBase64(fields->front().second, _key, _iv);
  // An empty result means decryption failed; an empty plain text would not be a JSON object
  // either.
  if (plain.empty()) return body;
  auto object = JsonText::Parse(plain, kMaxRequestDepth);
  if (!object || !object->is_object()) return body;
  body.status = BodyStatus::Ok;
  body.object = std::move(*object);
  return body;
}

std::string EnvelopeCodec::EncodeReply(ResultCode code, const Json& data) const {
  Json envelope = Json::object();
  envelope["code"] = static_cast<int>(code);
  envelope["message"] = std::string(ResultMessage(code));
  envelope["data"] = data;
  return AesCbc::EncryptToBase64(JsonText::Dump(envelope), _key, _iv);
}

std::string EnvelopeCodec::EncodeRequest(std::string_view plain) const {
  return FormBody::Encode(_fieldName) + "=" + FormBody::Encode(AesCbc::EncryptToBase64(plain, _key, _iv));
}

std::string EnvelopeCodec::DecryptReply(std::string_view body) const {
  return AesCbc::DecryptFromBase64(body, _key, _iv);
}

}  // namespace devserver
