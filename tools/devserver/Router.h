#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Reply.h"
#include "tools/devserver/RequestContext.h"

namespace devserver {

enum class HttpMethod { Get, Post };

// The operations by method and path pattern ("/user/{user_idx}/tank/{tank_idx}/buy/ruby"). A "{name}"
// segment matches any one non-empty segment and is handed over as text.
class Router {
 public:
  using Handler = std::function<Reply(RequestContext&)>;

  enum class Body { None, Required };
  enum class Access { Public, SignedIn };

  struct Route {
    HttpMethod method;
    std::string pattern;
    Body body;
    Access access;
    Handler handler;
  };

  struct Match {
    const Route* route = nullptr;  // nullptr: no operation has this method and path
    std::map<std::string, std::string> params;
  };

  void Add(HttpMethod method, std::string pattern, Body body, Access access, Handler handler);
  Match Find(HttpMethod method, std::string_view path) const;
  const std::vector<Route>& Routes() const { return _routes; }

 private:
  static bool Matches(std::string_view pattern, std::string_view path,
                      std::map<std::string, std::string>& params);
  std::vector<Route> _routes;
};

}  // namespace devserver
