/*
 * Turns sign-in operations into JSON bodies and reads their replies. A request builds its body,
 * with the platform id written by one shared helper, and creates the empty response that matches
 * it. That response keeps the raw data, reads its own fields and returns whether the reads
 * succeeded. Authorize also moves the cookie from the reply's headers into the shared Cookie.
 */
#include "game/net/protocol/SignInMessages.h"

#include "engine/core/Log.h"
#include "game/net/Cookie.h"
#include "platform/services/Services.h"

namespace WebProtocol::ToClient {

bool Authorize::ProcessResponse(const Json& data) {
  // Called for its side effect of filling rawData, so the object is kept even when a read below
  // fails.
  Response::ProcessResponse(data);
  JsonReader reader(data);
  reader.ReadInt64("user_idx", user_idx);
  return Finish(reader);
}

void Authorize::ProcessWWW(const platform::http::HttpResponse& www) {
  Cookie& cookie = Cookie::GetSharedInstance();
  // Clearing comes first, so a reply with a missing or blank header leaves no cookie stored
  // instead of the previous one.
  cookie.ClearCookie();
  // Only the first piece (name=value) is the cookie; attributes after ";" are not sent back.
  std::string value = www.Header("SET-COOKIE").value_or("");
  // Without a ';' find returns npos and the whole text is kept. "sid=abc ; Path=/" is cut to
  // "sid=abc " and the trim below leaves "sid=abc".
  value = value.substr(0, value.find(';'));
  const size_t begin = value.find_first_not_of(" \t");
  const size_t end = value.find_last_not_of(" \t");
  if (begin == std::string::npos) {
    engine::Log::Error("don't recevied cookie");
    return;
  }
  cookie.SetCookie(value.substr(begin, end - begin + 1));
}

bool AddAuthorizePlatform::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  // The member is optional: without it userInfo stays unset and the reply can still succeed.
  if (data.is_object() && data.contains("user_info")) {
    WebProtocolModel::ReadRecord(reader, "user_info", userInfo);
  }
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

void AddPlatformIdKey(Request::Json& body, Request::AUTHORIZE_ID_TYPE type, const std::string& id) {
  if (type == Request::AUTHORIZE_ID_TYPE::GOOGLE_ID) body["google_id"] = id;
  if (type == Request::AUTHORIZE_ID_TYPE::GAMECENTER_ID) body["gamecenter_id"] = id;
}

std::optional<Request::Json> Authorize::GetRequestData() const {
  platform::services::DeviceInfo& device = platform::services::Services::Current().Device();
  Json body = Json::object();
  // A guest adds no id key here, so the body then holds only the version and the device fields.
  AddPlatformIdKey(body, type, id);
  body["version"] = version;
  body["uuid"] = device.UniqueIdentifier();
  body["device_os"] = device.OperatingSystem();
  body["device_model"] = device.Model();
  body["device_name"] = device.Name();
  return body;
}

std::unique_ptr<Response> Authorize::GetResponseInstance() const {
  return std::make_unique<ToClient::Authorize>();
}

std::optional<Request::Json> AddAuthorizePlatform::GetRequestData() const {
  Json body = Json::object();
  AddPlatformIdKey(body, type, id);
  return body;
}

std::unique_ptr<Response> AddAuthorizePlatform::GetResponseInstance() const {
  return std::make_unique<ToClient::AddAuthorizePlatform>();
}

std::optional<Request::Json> ChooseAuth::GetRequestData() const {
  Json body = Json::object();
  AddPlatformIdKey(body, type, id);
  body["choose_me"] = choose_me;
  return body;
}

std::unique_ptr<Response> ChooseAuth::GetResponseInstance() const {
  return std::make_unique<ToClient::ChooseAuth>();
}

}  // namespace WebProtocol::ToServer
