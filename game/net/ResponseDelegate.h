#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace WebProtocol {
class Response;
}

// The callback of one server request (`WebProtocolManager.ResponseDelegate`); it receives the
// operation's response. A delegate bound to its owner, the screen that sent the request, runs only
// while that owner lives: a transport outlives scene loads, the screen may not.
class ResponseDelegate {
 public:
  ResponseDelegate() = default;
  ResponseDelegate(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ResponseDelegate> &&
                                              std::is_invocable_v<F&, WebProtocol::Response&>>>
  ResponseDelegate(F function)
      : _run([function = std::move(function)](WebProtocol::Response& response) mutable {
          function(response);
          return true;
        }) {}

  // Runs `function(owner, response)` while `owner` is alive, and nothing once it is destroyed.
  template <class Owner, class F>
  static ResponseDelegate BoundTo(Owner* owner, F function) {
    ResponseDelegate delegate;
    delegate._run = [owner = engine::Handle<Owner>(owner),
                     function = std::move(function)](WebProtocol::Response& response) mutable {
      if (!owner.IsAlive()) return false;
      function(*owner.Get(), response);
      return true;
    };
    return delegate;
  }

  explicit operator bool() const { return static_cast<bool>(_run); }
  // False when nothing ran: no callback, or its owner is gone.
  bool operator()(WebProtocol::Response& response) const { return _run && _run(response); }

 private:
  std::function<bool(WebProtocol::Response&)> _run;
};
