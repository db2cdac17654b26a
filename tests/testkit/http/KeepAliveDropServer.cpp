/*
 * Serves plain sockets from one thread with a poll loop, so that the test controls exactly when a
 * connection closes. The constructor binds and listens, Start launches Serve, and the destructor
 * ends it through a pipe. Serve accepts connections and passes their bytes through ReadFrom to
 * HandleRequests, which cuts out complete requests, counts them and either answers or asks for the
 * connection to be closed. Only _arrivals is shared with the test while the thread runs, and
 * _mutex guards it.
 */
#include "tests/testkit/http/KeepAliveDropServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace testkit {
namespace {

constexpr const char* kAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The path and the whole length of the first request in `bytes`, once all of it has arrived.
struct RequestHead {
  std::string path;
  size_t length = 0;
};

// Returns nothing until head and body are both there. With 60 bytes before the blank line and a
// Content-Length of 5, the request is 60 + 4 + 5 = 69 bytes long, so 66 bytes are not yet enough.
std::optional<RequestHead> CompleteRequest(const std::string& bytes) {
  const size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string::npos) return std::nullopt;
  const std::string head = Lower(bytes.substr(0, headEnd));
  size_t bodyLength = 0;
  if (const size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
    // 17 is the length of "\r\ncontent-length:". std::stoul skips the space after it and stops at
    // the end of the number.
    bodyLength = std::stoul(head.substr(at + 17));
  }
  const size_t length = headEnd + 4 + bodyLength;
  if (bytes.size() < length) return std::nullopt;
  // Taken from the original bytes, not the lowered head, so the path keeps its case. "GET /a?x=1
  // HTTP/1.1" gives "/a".
  const size_t pathBegin = bytes.find(' ') + 1;
  const size_t pathEnd = bytes.find_first_of(" ?", pathBegin);
  return RequestHead{bytes.substr(pathBegin, pathEnd - pathBegin), length};
}

}  // namespace

KeepAliveDropServer::KeepAliveDropServer() {
  _listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The zeroed address asks for port 0, so the system picks a free one and getsockname reads it
  // back. If a step fails, _port stays 0 and Start refuses to run.
  if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::listen(_listener, 16) == 0 &&
      ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    _port = ntohs(address.sin_port);
  }
  int wake[2];
  if (::pipe(wake) == 0) {
    _wakeRead = wake[0];
    _wakeWrite = wake[1];
  }
}

KeepAliveDropServer::~KeepAliveDropServer() {
  if (_thread.joinable()) {
    const char stop = 's';
    // The byte wakes the poll in Serve, which has no time-out; without it the join would wait
    // forever on an idle server.
    [[maybe_unused]] const ssize_t written = ::write(_wakeWrite, &stop, 1);
    _thread.join();
  }
  // Only after the join may this thread touch _connections, which the server thread uses without a
  // lock.
  for (auto& [socket, connection] : _connections) ::close(socket);
  for (int fd : {_listener, _wakeRead, _wakeWrite}) {
    if (fd >= 0) ::close(fd);
  }
}

bool KeepAliveDropServer::Start() {
  if (_port == 0 || _wakeRead < 0 || _thread.joinable()) return false;
  _thread = std::thread([this] { Serve(); });
  return true;  // the socket listens already: connections wait in its backlog
}

std::string KeepAliveDropServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(_port);
}

int KeepAliveDropServer::Arrivals(const std::string& path) const {
  std::lock_guard lock(_mutex);
  const auto found = _arrivals.find(path);
  return found == _arrivals.end() ? 0 : found->second;
}

void KeepAliveDropServer::Serve() {
  for (;;) {
    // Rebuilt each round because connections come and go. Index 0 is the wake pipe, 1 the
    // listener, and the connections follow.
    std::vector<pollfd> watched = {{_wakeRead, POLLIN, 0}, {_listener, POLLIN, 0}};
    for (const auto& [socket, connection] : _connections) watched.push_back({socket, POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) return;
    if (watched[0].revents != 0) return;
    // Accepting before any socket is closed keeps a new connection from getting the number of one
    // still listed in `watched`. The new one is polled from the next round on.
    if (watched[1].revents & POLLIN) Accept();
    for (size_t i = 2; i < watched.size(); ++i) {
      // Hang-ups and errors count too: recv then reports the end or the failure, and the
      // connection is closed.
      if (watched[i].revents == 0) continue;
      const auto found = _connections.find(watched[i].fd);
      if (ReadFrom(found->second)) continue;
      ::close(found->first);
      _connections.erase(found);
    }
  }
}

void KeepAliveDropServer::Accept() {
  const int socket = ::accept(_listener, nullptr, nullptr);
  if (socket < 0) return;
  _connections[socket].socket = socket;
}

bool KeepAliveDropServer::ReadFrom(Connection& connection) {
  char buffer[4096];
  const ssize_t read = ::recv(connection.socket, buffer, sizeof(buffer), 0);
  if (read <= 0) return false;
  connection.received.append(buffer, static_cast<size_t>(read));
  return HandleRequests(connection);
}

bool KeepAliveDropServer::HandleRequests(Connection& connection) {
  // One read may bring several requests, or only part of one. Complete ones are handled in order,
  // and the rest stays in `received` for the next read.
  while (const std::optional<RequestHead> request = CompleteRequest(connection.received)) {
    connection.received.erase(0, request->length);
    {
      std::lock_guard lock(_mutex);
      ++_arrivals[request->path];
    }
    // The count rises first: request 1 gives 1 > 1, false, and is answered unless its path is in
    // _alwaysDrop; request 2 gives 2 > 1 and is dropped. Both were counted as arrivals above.
    if (++connection.requests > 1 || _alwaysDrop.count(request->path) > 0) return false;
    const std::string answer = kAnswer;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the whole test process.
    if (::send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) return false;
  }
  return true;
}

}  // namespace testkit
