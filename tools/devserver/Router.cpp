/*
 * Finds the operation for a request by comparing path and pattern segment by segment; the first
 * fitting route in order of adding wins. A Match points into the route list, which may move when
 * it grows, so add all routes before looking any up.
 */
#include "tools/devserver/Router.h"

namespace devserver {
namespace {

// The next "/"-separated segment; `text` moves past it.
bool NextSegment(std::string_view& text, std::string_view& segment) {
  if (text.empty() || text.front() != '/') return false;
  text.remove_prefix(1);
  // "/user/7" yields "user" and leaves "/7"; at the last segment nothing is left.
  const size_t end = text.find('/');
  segment = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  return true;
}

}  // namespace

void Router::Add(HttpMethod method, std::string pattern, Body body, Access access, Handler handler) {
  _routes.push_back(Route{method, std::move(pattern), body, access, std::move(handler)});
}

Router::Match Router::Find(HttpMethod method, std::string_view path) const {
  Match match;
  for (const Route& route : _routes) {
    // Fresh for each route, because a failed comparison can leave captured segments behind.
    std::map<std::string, std::string> params;
    if (route.method != method || !Matches(route.pattern, path, params)) continue;
    match.route = &route;
    match.params = std::move(params);
    break;
  }
  return match;
}

bool Router::Matches(std::string_view pattern, std::string_view path,
                     std::map<std::string, std::string>& params) {
  std::string_view want, have;
  while (NextSegment(pattern, want)) {
    if (!NextSegment(path, have) || have.empty()) return false;
    if (want.size() > 2 && want.front() == '{' && want.back() == '}') {
      params[std::string(want.substr(1, want.size() - 2))] = std::string(have);
    } else if (want != have) {
      return false;
    }
  }
  // Leftover path means no match: "/a/" does not fit "/a".
  return path.empty();
}

}  // namespace devserver
