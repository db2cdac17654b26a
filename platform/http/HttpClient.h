#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace platform::http {

// Asynchronous HTTP for the frame loop: one client for the run. Send starts a request and returns at
// once; completions are delivered only from Pump, which the frame loop calls at the start of every
// frame, so a callback never runs inside Send. Main thread only. TLS certificates are always
// verified. A request reaches the server at most once: each goes on a connection of its own, and a
// connection that drops is a network error, never a second send. Redirects are not followed.
class HttpClient {
 public:
  struct Options {
    std::string caFile;                     // PEM bundle to trust instead of the system's (tests)
    size_t maxBodyBytes = 8 * 1024 * 1024;  // a longer response body fails as a network error
    long maxConnectionsPerHost = 6;         // more wait for a free one (within their time-out)
  };

  // Names one request. Zero is none.
  struct RequestId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RequestId&) const = default;
  };

  using Callback = std::function<void(HttpResponse response)>;

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();  // in-flight requests are dropped; their callbacks never run
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The callback runs exactly once, from a later Pump, unless the request is cancelled first.
  RequestId Send(HttpRequest request, Callback callback);
  // The request's callback will never run. False when it has already been delivered (or never was).
  bool Cancel(RequestId id);
  // Advances every transfer without blocking and delivers what completed. Callbacks may Send and
  // Cancel; a request they send completes in a later Pump. Do not destroy the client from a callback.
  void Pump();
  // Requests whose callbacks are still to run.
  size_t PendingCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform::http
