#pragma once

#include "engine/core/World.h"
#include "platform/http/HttpClient.h"

namespace platform::http {

// The HTTP client of one World, made on first use; it is pumped at the frame's Dispatch phase, so
// completions reach game code at the start of a frame, on the main thread.
class HttpService : public engine::WorldService {
 public:
  explicit HttpService(engine::World& world);
  ~HttpService() override;

  // The service of the current world.
  static HttpService& Current();

  HttpClient& Client() { return _client; }

 private:
  engine::World& _world;
  HttpClient _client;
  int _hookId = 0;
};

}  // namespace platform::http
