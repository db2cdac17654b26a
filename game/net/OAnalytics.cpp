/*
 * Checks an analytics document, completes it and posts it, with the outcome going only to the log.
 * Set does the checks and builds address and body at once, then SendDocument waits for the reply
 * in a coroutine. The endpoint is read from the settings at construction, and the app key has to
 * be set before the first Set.
 */
#include "game/net/OAnalytics.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/net/AnalyticsRequest.h"
#include "game/net/InternetChecker.h"
#include "game/net/LogRedaction.h"
#include "game/net/NetSettings.h"
#include "platform/http/HttpService.h"
#include "platform/json/JsonText.h"

using engine::Log;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::HttpService;
using platform::json::Json;

OAnalytics::OAnalytics() {
  if (const auto* settings = NetSettings::Get()) URL = settings->AnalyticsUrl();
}

OAnalytics* OAnalytics::GetSharedInstance() {
  // An instance that is already being destroyed is passed over, and a new object takes its place.
  if (OAnalytics* instance = _instance->Get(); instance && !instance->IsDestroying()) return instance;
  engine::GameObject* object = engine::GameObject::Create("OAnalytics");
  object->GetWorld().DontDestroyOnLoad(object);
  _instance = object->AddComponent<OAnalytics>();
  return _instance->Get();
}

void OAnalytics::Start() {
  // Called for its side effect of bringing up the connectivity watcher; nullopt leaves the probe
  // address alone.
  InternetChecker::GetSharedInstance(std::nullopt);
}

void OAnalytics::Set(std::string_view key, Json data) {
  if (!data.is_object()) {
    Log::Error(data.is_null() ? "data is null" : "data is not an object");
    return;
  }
  if (_appKey.empty()) {
    Log::Error("app key is null");
    return;
  }
  AnalyticsRequest request(std::move(data));
  const std::optional<Json> document = request.GetRequestData();
  if (!document) {
    Log::Error("analytics document already holds a device or time member; not sent");
    return;
  }
  // With app key "game" and key "login" the address ends in "game/login/".
  std::string address = URL + _appKey + "/" + std::string(key) + "/";
  std::string body = platform::json::JsonText::Dump(*document);
  Log::Info(address + " " + LogRedaction::ForLog(*document, body));
  StartCoroutine(SendDocument(std::move(address), std::move(body)));
}

engine::Routine OAnalytics::SendDocument(std::string address, std::string body) {
  HttpRequest post = HttpRequest::PostJson(std::move(address), std::move(body));
  post.timeout = std::chrono::seconds(_timeout);
  // The callback holds its own reference to the slot, so a reply that comes after this routine is
  // gone still has a valid place to write to.
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  GetWorld().Service<HttpService>().Client().Send(
      std::move(post), [reply](HttpResponse response) { *reply = std::move(response); });
  // g++ 12 may destroy a co_await expression's temporaries twice: the predicate captures no owner.
  co_await engine::WaitUntil([slot = reply.get()] { return slot->has_value(); });
  const HttpResponse& response = **reply;
  Log::Info(response.body);
  if (!response.Ok()) Log::Error(response.error);
}
