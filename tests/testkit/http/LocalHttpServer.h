#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

// One request as the server received it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::string body;
  httplib::Headers headers;  // names compare without regard to case

  // The first value of that header, or the empty text.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

// An HTTP (or HTTPS) server on 127.0.0.1 with an ephemeral port, run on its own thread inside the
// test process. Register handlers, Start, point clients at BaseUrl(); the destructor stops it.
// Every request a registered handler sees is recorded before the handler runs.
class LocalHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  struct Tls {
    std::string certificateFile;  // PEM
    std::string privateKeyFile;   // PEM
  };

  LocalHttpServer();
  explicit LocalHttpServer(const Tls& tls);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Register before Start.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);
  // Anything else httplib offers (set before Start).
  httplib::Server& Native() { return *_server; }

  // True once the server accepts connections.
  bool Start();
  // Stops serving and joins the thread; handlers waiting in WaitUnlessStopping return at once.
  void Stop();

  int Port() const { return _port; }
  // "http://127.0.0.1:<port>" (or https), without a trailing "/".
  std::string BaseUrl() const;

  std::vector<RecordedRequest> Requests() const;
  size_t RequestCount() const;

  // For handlers that must outlast a client's time-out: sleeps up to `limit`, less if Stop is called.
  void WaitUnlessStopping(std::chrono::milliseconds limit);

 private:
  Handler Recording(Handler handler);

  std::unique_ptr<httplib::Server> _server;
  bool _tls = false;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _mutex;
  std::condition_variable _stopping;
  bool _stopped = false;
  std::vector<RecordedRequest> _requests;
};

}  // namespace testkit
