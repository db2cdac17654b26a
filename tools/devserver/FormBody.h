#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// An application/x-www-form-urlencoded body as name and value pairs, percent-decoded. The fields of
// this protocol hold Base64, which has no spaces, so "+" is taken as itself: a client that forgot to
// percent-encode it still gets through.
struct FormBody {
  using Fields = std::vector<std::pair<std::string, std::string>>;

  // nullopt for a malformed escape ("%", "%4", "%zz").
  static std::optional<Fields> Parse(std::string_view body);
  static std::optional<std::string> Decode(std::string_view text);
  // Percent-encodes everything but unreserved characters (for tests and tools that build bodies).
  static std::string Encode(std::string_view text);
};

}  // namespace devserver
