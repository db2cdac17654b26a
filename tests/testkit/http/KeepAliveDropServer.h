#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace testkit {

// A bare HTTP/1.1 server on 127.0.0.1 (ephemeral port, own thread) that loses the race between its
// keep-alive time-out and a client reusing the connection: it answers the first request on each
// connection with 200 "ok" and keeps the connection open, but reads every later request on that
// connection and then closes it without answering. Paths given to AlwaysDrop are read and dropped
// even as the first request of a connection. Every request is counted when it has fully arrived.
class KeepAliveDropServer {
 public:
  KeepAliveDropServer();
  ~KeepAliveDropServer();
  KeepAliveDropServer(const KeepAliveDropServer&) = delete;
  KeepAliveDropServer& operator=(const KeepAliveDropServer&) = delete;

  // Set before Start.
  void AlwaysDrop(const std::string& path) { _alwaysDrop.insert(path); }
  // True once the server accepts connections.
  bool Start();

  // "http://127.0.0.1:<port>".
  std::string BaseUrl() const;
  // Requests for `path` that reached the server.
  int Arrivals(const std::string& path) const;

 private:
  struct Connection {
    int socket = -1;
    std::string received;  // bytes not yet taken as a request
    int requests = 0;      // requests seen on this connection
  };
  void Serve();
  void Accept();
  // False when the connection is to be closed (end of stream, or a dropped request).
  bool ReadFrom(Connection& connection);
  bool HandleRequests(Connection& connection);

  int _listener = -1;
  int _wakeRead = -1;
  int _wakeWrite = -1;
  int _port = 0;
  std::set<std::string> _alwaysDrop;
  std::map<int, Connection> _connections;  // by socket; the server thread only
  std::thread _thread;
  mutable std::mutex _mutex;
  std::map<std::string, int> _arrivals;
};

}  // namespace testkit
