/*
 * Probes one URL over and over and keeps the latest result in _isConnected. Each CheckConnection
 * routine sends a request, waits for the reply, pauses and starts its successor, so probes follow
 * one another.
 */
#include "game/net/InternetChecker.h"

#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/net/NetSettings.h"
#include "platform/http/HttpService.h"

using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::HttpService;

InternetChecker::InternetChecker() {
  if (const auto* settings = NetSettings::Get()) _checkURL = settings->ConnectivityProbeUrl();
}

InternetChecker* InternetChecker::GetSharedInstance(std::optional<std::string> checkURL) {
  // A live checker is returned as it is, and a checkURL passed then has no effect.
  if (InternetChecker* instance = _instance->Get(); instance && !instance->IsDestroying()) return instance;
  engine::GameObject* object = engine::GameObject::Create("InternetChecker");
  object->GetWorld().DontDestroyOnLoad(object);
  InternetChecker* checker = object->AddComponent<InternetChecker>();
  if (checkURL) checker->_checkURL = std::move(*checkURL);
  _instance = checker;
  return checker;
}

void InternetChecker::Start() {
  StartProbe();
}

void InternetChecker::StartProbe() {
  StartCoroutine(CheckConnection(), "CheckConnection");
}

void InternetChecker::OnDestroy() {
  if (_inFlight) GetWorld().Service<HttpService>().Client().Cancel(_inFlight);
}

engine::Routine InternetChecker::CheckConnection() {
  HttpRequest probe = HttpRequest::Get(_checkURL);
  probe.timeout = std::chrono::seconds(_timeout);
  // The callback shares ownership of the slot, so a reply that comes after the routine has ended
  // still has a place to be written.
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  _inFlight = GetWorld().Service<HttpService>().Client().Send(
      std::move(probe), [reply](HttpResponse response) { *reply = std::move(response); });
  // g++ 12 may destroy a co_await expression's temporaries twice: the predicate captures no owner.
  co_await engine::WaitUntil([slot = reply.get()] { return slot->has_value(); });
  // Cleared once answered, so OnDestroy cancels only a request still under way.
  _inFlight = {};
  const bool connected = (*reply)->Ok();
  if (connected != _isConnected) {
    _isConnected = connected;
    engine::Log::Info(std::string("[[CheckConnection]] Connection change > ") +
                      (connected ? "True" : "False"));
  }
  // The shorter pause after a failure notices a returning connection sooner.
  co_await engine::WaitForSeconds(connected ? 5.0f : 3.0f);
  // Each cycle is a new routine; this one ends here.
  StartProbe();
}
