/*
 * Wraps an httplib server that runs on its own thread and records requests for the test to
 * inspect. The constructors bind the port, Get and Post wrap each handler with Recording, and
 * Start runs the listening loop until Stop ends it. _mutex guards both the records and the stop
 * flag, which WaitUnlessStopping waits on.
 */
#include "tests/testkit/http/LocalHttpServer.h"

namespace testkit {

std::string RecordedRequest::Header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

LocalHttpServer::LocalHttpServer() : _server(std::make_unique<httplib::Server>()) {
  // Binding here, before Start, makes the port known early, so BaseUrl can be used while handlers
  // are being set up.
  _port = _server->bind_to_any_port("127.0.0.1");
}

LocalHttpServer::LocalHttpServer(const Tls& tls)
    : _server(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.privateKeyFile.c_str())),
      _tls(true) {
  // A certificate or key that does not load leaves _port at 0, and Start then returns false.
  if (_server->is_valid()) _port = _server->bind_to_any_port("127.0.0.1");
}

LocalHttpServer::~LocalHttpServer() {
  Stop();
}

LocalHttpServer::Handler LocalHttpServer::Recording(Handler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    {
      // The lock ends before the handler runs, because the handler may call Requests or
      // WaitUnlessStopping, which take the same non-recursive mutex.
      std::lock_guard lock(_mutex);
      _requests.push_back({request.method, request.path, request.body, request.headers});
    }
    handler(request, response);
  };
}

void LocalHttpServer::Get(const std::string& pattern, Handler handler) {
  _server->Get(pattern, Recording(std::move(handler)));
}

void LocalHttpServer::Post(const std::string& pattern, Handler handler) {
  _server->Post(pattern, Recording(std::move(handler)));
}

bool LocalHttpServer::Start() {
  if (_port <= 0 || _thread.joinable()) return false;
  _thread = std::thread([this] { _server->listen_after_bind(); });
  // listen_after_bind marks the server running as its first step; give it a bounded wait.
  for (int i = 0; i < 2000 && !_server->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return _server->is_running();
}

void LocalHttpServer::Stop() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex so that a waiter cannot miss the notification between testing the flag
    // and going to sleep. It is not set back, so later waits return at once.
    _stopped = true;
  }
  // Must come before the join, which would otherwise last until each waiting handler reached its
  // own limit.
  _stopping.notify_all();
  // False before Start and after an earlier Stop, so the destructor can call Stop again.
  if (_thread.joinable()) {
    _server->stop();
    _thread.join();
  }
}

std::string LocalHttpServer::BaseUrl() const {
  return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

size_t LocalHttpServer::RequestCount() const {
  std::lock_guard lock(_mutex);
  return _requests.size();
}

void LocalHttpServer::WaitUnlessStopping(std::chrono::milliseconds limit) {
  std::unique_lock lock(_mutex);
  _stopping.wait_for(lock, limit, [this] { return _stopped; });
}

}  // namespace testkit
