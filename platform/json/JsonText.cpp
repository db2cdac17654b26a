#include "platform/json/JsonText.h"

namespace platform::json {

std::optional<Json> JsonText::Parse(std::string_view text, int maxDepth) {
  // The lexer takes a NUL byte for the end of the input and would ignore whatever follows it; a raw
  // NUL is never valid JSON.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  bool tooDeep = false;
  // The depth is the number of containers around the one starting. Returning false drops the
  // container, so nothing deep is ever built; the parser itself does not recurse.
  const Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
    if (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start) return true;
    if (depth < maxDepth) return true;
    tooDeep = true;
    return false;
  };
  Json value = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
  if (tooDeep || value.is_discarded()) return std::nullopt;
  return value;
}

std::string JsonText::Dump(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace platform::json
