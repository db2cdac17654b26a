/*
 * Finds a response header by scanning the stored pairs in order, so the earliest of several with
 * the same name wins.
 */
#include "platform/http/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace platform::http {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts keep bytes above 127 from reaching std::tolower as negative values, which
           // is undefined behaviour.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameNameIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace platform::http
