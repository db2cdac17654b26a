/*
 * Decides whether a link may leave the app: a scan refuses spaces and control characters, then the
 * text must begin with one of three schemes, in any letter case.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::services {
namespace {

constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "mailto:"};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  const bool plain = std::none_of(
      url.begin(), url.end(), [](char c) { return c == ' ' || std::iscntrl(static_cast<unsigned char>(c)); });
  return plain && std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
           return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
         });
}

}  // namespace platform::services
