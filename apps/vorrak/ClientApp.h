#pragma once

#include "apps/vorrak/ClientOptions.h"

// Sets up the engine's services for one run of the client and drives its frames.
class ClientApp {
 public:
  explicit ClientApp(ClientOptions options) : _options(std::move(options)) {}
  // The process exit code.
  int Run();

 private:
  ClientOptions _options;
};
