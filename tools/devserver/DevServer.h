#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tools/devserver/Clock.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace devserver {

struct DevServerParts;
struct HttpRequest;

struct DevServerConfig {
  std::string contentDirectory;
  std::string dataDirectory;  // made when missing
  std::string encoderKey;     // 32 characters
  std::string encoderIv;      // 16 characters
  bool tutorialDone = false;
  uint64_t seed = 0;
};

// The DEV game server: the encrypted protocol over HTTP (cpp-httplib), the operations, the
// configuration tables and the users in SQLite. Bind, then Run (blocking) until Stop from any thread.
class DevServer {
 public:
  // nullptr, with error lines, when the tables do not load, the key or IV has the wrong length or the
  // database does not open. The clock must outlive the server.
  static std::unique_ptr<DevServer> Create(const DevServerConfig& config, const Clock& clock);
  ~DevServer();

  // The bound port (the chosen one when `port` is 0); nullopt when the address cannot be bound.
  std::optional<int> Bind(const std::string& host, int port);
  void Run();
  void Stop();

 private:
  explicit DevServer(std::unique_ptr<DevServerParts> parts);
  void Route();
  void Answer(const HttpRequest& request, httplib::Response& response);

  std::unique_ptr<DevServerParts> _parts;
  std::unique_ptr<httplib::Server> _http;
  // The HTTP server ignores a stop that comes before its loop runs; these close that gap.
  std::atomic<bool> _running{false};
  std::atomic<bool> _stopRequested{false};
};

}  // namespace devserver
