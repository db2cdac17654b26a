/*
 * Carries one request to the game server and its reply back, on an object made for that single
 * exchange. SendRequest stores the request, builds and optionally encrypts the body, and starts
 * AsyncProtocol, which sends it, waits and has PreProcessResponse build the typed response for the
 * callback. Failed transport, unreadable JSON and a malformed envelope all arrive there as code
 * -1. The encryption flag has to be set before SendRequest, and the object destroys itself at the
 * end.
 */
#include "game/net/WebProtocolManager.h"

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/net/Cookie.h"
#include "game/net/Encoder.h"
#include "game/net/LogRedaction.h"
#include "game/types/ResponseCode.h"
#include "platform/http/HttpService.h"
#include "platform/json/JsonText.h"
#include "platform/json/JsonValue.h"

using engine::Log;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::HttpService;
using platform::json::Json;
using platform::json::JsonText;
using platform::json::JsonValue;

namespace {

constexpr std::string_view kInvalidResponseData = "invalid response data";

// `data` points into the parsed document, which therefore has to outlive the envelope.
struct Envelope {
  int32_t code = 0;
  std::string message;
  const Json* data = nullptr;  // an object or JSON null
};

// {"code": integer, "message": text, "data": object or null}; nullopt for anything else.
std::optional<Envelope> ReadEnvelope(const Json& root) {
  if (!root.is_object()) return std::nullopt;
  const auto code = root.find("code");
  const auto message = root.find("message");
  const auto data = root.find("data");
  if (code == root.end() || message == root.end() || data == root.end()) return std::nullopt;
  Envelope envelope;
  if (!JsonValue::ToInt(*code, envelope.code) || !JsonValue::ToString(*message, envelope.message))
    return std::nullopt;
  // An explicit null passes, but a missing member was refused above.
  if (!data->is_object() && !data->is_null()) return std::nullopt;
  envelope.data = &*data;
  return envelope;
}

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

std::string Seconds(std::chrono::steady_clock::duration elapsed) {
  std::ostringstream text;
  // Dividing by 1000.0 keeps the fraction: 1234 ms gives "1.234".
  text << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 1000.0;
  return text.str();
}

}  // namespace

WebProtocolManager* WebProtocolManager::Instance() {
  // Makes a new object on each call, because a transport takes only one request.
  return engine::GameObject::Create("WebProtocolManager")->AddComponent<WebProtocolManager>();
}

void WebProtocolManager::Awake() {
  // Lets an exchange continue through a scene load.
  GetWorld().DontDestroyOnLoad(&GetGameObject());
}

void WebProtocolManager::OnDestroy() {
  if (_inFlight) GetWorld().Service<HttpService>().Client().Cancel(_inFlight);
}

bool WebProtocolManager::SendRequest(std::string_view hostname, std::unique_ptr<WebProtocol::Request> request,
                                     ResponseDelegate responseDelegate) {
  // The stored request doubles as the mark of a used transport. A refused call does not run the
  // callback.
  if (!request || _request) {
    Log::Error(request ? "[[SendRequest]] this transport has already sent a request"
                       : "[[SendRequest]] no request");
    return false;
  }
  SetResponseDelegate(std::move(responseDelegate));
  SetRequest(std::move(request));
  _request->Init();
  std::string body;
  if (const std::optional<Json> data = _request->GetRequestData()) {
    body = JsonText::Dump(*data);
    Log::Info("[[SendRequest]] ( " + std::string(_request->GetClassName()) +
              " ) send! : " + LogRedaction::ForLog(*data, body));
    // Encrypted only after logging, so that the log line gets the redacted JSON and not
    // ciphertext.
    if (_isEncrypt && !body.empty()) body = Encoder::AES_encrypt(body);
  }
  // Both strings are handed over by value because the coroutine outlives this call and the text
  // behind `hostname`.
  StartCoroutine(AsyncProtocol(std::string(hostname) + _request->GetURI(), std::move(body)), "AsyncProtocol");
  return true;
}

HttpRequest WebProtocolManager::MakeHttpRequest(const std::string& url, const std::string& body) const {
  HttpRequest http;
  // A GET ignores the body, even if the request produced one.
  if (_request->method == WebProtocol::Request::REQUEST_METHOD::GET) {
    http = HttpRequest::Get(url);
  } else if (body.empty()) {
    http = HttpRequest::PostEmptyForm(url);
  } else {
    http = HttpRequest::PostForm(url, FieldName(), body);
  }
  http.timeout = std::chrono::seconds(_timeout);
  for (const auto& [name, value] : Cookie::GetSharedInstance().GetCookie())
    http.headers.emplace_back(name, value);
  return http;
}

engine::Routine WebProtocolManager::AsyncProtocol(std::string connectUrl, std::string requestJson) {
  // Shared with the callback, so a late reply never writes into a destroyed coroutine frame.
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  const auto begin = std::chrono::steady_clock::now();
  if (_isEncrypt && FieldName().empty()) {
    // No key to encrypt with: nothing is sent, and the caller hears of it like any failed exchange.
    HttpResponse failed;
    failed.networkError = true;
    failed.error = "no encoder settings";
    *reply = std::move(failed);
    // Puts the failure off to a later frame, so the callback does not run inside SendRequest.
    co_await engine::NextFrame();
  } else {
    _inFlight = GetWorld().Service<HttpService>().Client().Send(
        MakeHttpRequest(connectUrl, requestJson),
        [reply](HttpResponse response) { *reply = std::move(response); });
    // g++ 12 may destroy a co_await expression's temporaries twice: the predicate captures no owner.
    co_await engine::WaitUntil([slot = reply.get()] { return slot->has_value(); });
    // Cleared once answered, so OnDestroy does not cancel a finished request.
    _inFlight = {};
  }
  Log::Info("[[AsyncProtocol]] " + connectUrl +
            " Request end : duration : " + Seconds(std::chrono::steady_clock::now() - begin) + "s");
  if (_responseDelegate) {
    // The response is owned here and dies after the callback, which must not keep a reference to
    // it.
    std::unique_ptr<WebProtocol::Response> response = PreProcessResponse(**reply);
    _responseDelegate(*response);
  } else {
    Log::Error("response delegate is null");
  }
  Close();
}

// Tests the reply layer by layer: transport, JSON, envelope, then data. A body of [1,2] is valid
// JSON but no envelope, so it ends as "invalid response data".
std::unique_ptr<WebProtocol::Response> WebProtocolManager::PreProcessResponse(const HttpResponse& www) const {
  auto response = _request->GetResponseInstance();
  if (!www.Ok()) {
    response->SetCodeMessage(-1, www.error);
    Log::Warning("[[AsyncProtocol]] ERROR " + www.error + " | " + TrueFalse(www.networkError) + " | " +
                 TrueFalse(www.httpError));
    return response;
  }
  const std::string text = _isEncrypt ? Encoder::AES_decrypt(www.body) : www.body;
  const std::optional<Json> root = JsonText::Parse(text);
  Log::Info("[[ProcessResponse]] ( " + std::string(response->GetClassName()) +
            " ) received! : " + (root ? LogRedaction::ForLog(*root, text) : LogRedaction::ForLog(text)));
  const std::optional<Envelope> envelope = root ? ReadEnvelope(*root) : std::nullopt;
  if (!envelope) return InvalidResponseData();
  // The sign-in cookie is taken whatever the code says.
  if (_request->isReceivedCookie) response->ProcessWWW(www);
  // Has to come before ReadData, which chooses how to read the data by response.code.
  response->SetCodeMessage(envelope->code, envelope->message);
  if (!ReadData(*response, *envelope->data)) {
    // An empty ParseError means the maintenance branch failed, since that branch does not call
    // ProcessResponse.
    Log::Warning("[[ProcessResponse]] ( " + std::string(response->GetClassName()) + " ) unreadable data at " +
                 (response->ParseError().empty() ? std::string("maintenance") : response->ParseError()));
    // Returns a fresh response, so the callback does not see a success code with half-read fields.
    return InvalidResponseData();
  }
  return response;
}

// Success and ExistUserData accept null data as nothing to read. Maintenance requires a valid
// record. For other codes the data is ignored and the result is true, so the server's own code and
// message reach the callback.
bool WebProtocolManager::ReadData(WebProtocol::Response& response, const Json& data) const {
  const int code = response.code;
  if (code == 0 || code == static_cast<int>(ResponseCode::ExistUserData)) {
    return data.is_null() || response.ProcessResponse(data);
  }
  if (code == static_cast<int>(ResponseCode::Maintenance)) {
    // For null data the end iterator stands for "not found".
    const auto maintenance = data.is_object() ? data.find("maintenance") : data.end();
    if (maintenance == data.end()) return false;
    ServiceMaintenance record(*maintenance);
    if (!record.IsValid()) return false;
    response.maintenance.emplace(std::move(record));
  }
  return true;
}

std::unique_ptr<WebProtocol::Response> WebProtocolManager::InvalidResponseData() const {
  auto response = _request->GetResponseInstance();
  response->SetCodeMessage(-1, std::string(kInvalidResponseData));
  Log::Warning("[[AsyncProtocol]] ERROR : invalid response data");
  return response;
}

// In encrypted mode the form field's name is encrypted too; AsyncProtocol takes an empty result as
// having no key.
std::string WebProtocolManager::FieldName() const {
  return _isEncrypt ? Encoder::AES_encrypt("request") : "request";
}

// Closing before the reply makes OnDestroy cancel the HTTP request.
void WebProtocolManager::Close() {
  GetWorld().Destroy(&GetGameObject());
}
