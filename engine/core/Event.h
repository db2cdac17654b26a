#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// A listener list (a button's click, an ad loaded). Listeners run in the order they were
// added. A listener bound to an owner is dropped, not run, once the owner is destroyed; one
// removed while the event runs does not run afterwards.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Unbound: for code that outlives the event's owner (tests, tools).
  int AddListener(Listener listener) { return Add(std::move(listener), std::nullopt); }
  int AddListener(Object* owner, Listener listener) {
    return Add(std::move(listener), Handle<Object>(owner));
  }
  void RemoveListener(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _entries.clear(); }
  size_t ListenerCount() const { return _entries.size(); }

  void Invoke(Args... args) {
    std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot) {
      if (!IsRegistered(entry.id)) continue;
      if (entry.owner && !entry.owner->IsAlive()) {
        RemoveListener(entry.id);
        continue;
      }
      entry.listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    std::optional<Handle<Object>> owner;
  };

  int Add(Listener listener, std::optional<Handle<Object>> owner) {
    int id = _nextId++;
    _entries.push_back(Entry{id, std::move(listener), std::move(owner)});
    return id;
  }
  bool IsRegistered(int id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> _entries;
  int _nextId = 1;
};

}  // namespace engine
