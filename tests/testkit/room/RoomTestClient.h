#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/room/transport/RoomTransport.h"

namespace testkit::room {

// A raw room client that keeps every event it has received, for tests to search.
class RoomTestClient {
 public:
  explicit RoomTestClient(std::string label) : _label(std::move(label)) {}

  platform::room::RoomTransport& Transport() { return _transport; }
  platform::room::RoomTransport* operator->() { return &_transport; }
  const std::string& Label() const { return _label; }
  int32_t Actor() const { return _transport.LocalActor(); }

  // Moves packets and files the new events.
  void Service();
  // A vanished client is no longer serviced by the test bed: it stops answering, like a phone
  // that lost its network, and the server must time it out.
  void Vanish() { _serviced = false; }
  bool Serviced() const { return _serviced; }

  const std::vector<platform::room::RoomEvent>& Events() const { return _events; }
  void ClearEvents() { _events.clear(); }

  template <typename T>
  std::vector<T> All() const {
    std::vector<T> found;
    for (const auto& e : _events) {
      if (const T* t = std::get_if<T>(&e)) found.push_back(*t);
    }
    return found;
  }
  template <typename T>
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : _events) n += std::holds_alternative<T>(e) ? 1 : 0;
    return n;
  }
  // A copy: later events may move the ones already filed.
  template <typename T>
  std::optional<T> Last() const {
    for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
      if (const T* t = std::get_if<T>(&*it)) return *t;
    }
    return std::nullopt;
  }
  template <typename T>
  bool Has(const std::function<bool(const T&)>& match) const {
    for (const auto& e : _events) {
      const T* t = std::get_if<T>(&e);
      if (t != nullptr && match(*t)) return true;
    }
    return false;
  }

 private:
  std::string _label;
  platform::room::RoomTransport _transport;
  std::vector<platform::room::RoomEvent> _events;
  bool _serviced = true;
};

}  // namespace testkit::room
