/*
 * Keeps the client pumped through a frame hook that lasts as long as the service.
 */
#include "platform/http/HttpService.h"

namespace platform::http {

HttpService::HttpService(engine::World& world) : _world(world) {
  _hookId = _world.AddFrameHook(engine::FramePhase::Dispatch, [this] { _client.Pump(); });
}

HttpService::~HttpService() {
  // The hook's lambda captures this, so it must not outlive the service.
  _world.RemoveFrameHook(_hookId);
}

HttpService& HttpService::Current() {
  return engine::World::Current().Service<HttpService>();
}

}  // namespace platform::http
