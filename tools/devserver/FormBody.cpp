/*
 * Splits a form body into fields and undoes or applies percent-encoding. Parse cuts at "&" and "="
 * first and decodes the pieces afterwards, so an encoded "%26" or "%3D" stays part of its name or
 * value.
 */
#include "tools/devserver/FormBody.h"

namespace devserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> FormBody::Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A digit past the end counts as -1, so a cut-off escape fails like a wrong one. "%2B" gives 2
    // * 16 + 11 = 43, a "+".
    const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step skips the "%".
    i += 2;
  }
  return out;
}

std::optional<FormBody::Fields> FormBody::Parse(std::string_view body) {
  Fields fields;
  while (!body.empty()) {
    const size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    // Empty pairs are passed over: "a=1&&b=2" has two fields.
    if (!pair.empty()) {
      // Splits at the first "=", so unescaped Base64 padding stays in the value. Without "=", the
      // whole pair is the name and the value is empty.
      const size_t equals = pair.find('=');
      auto name = Decode(pair.substr(0, equals));
      auto value =
          equals == std::string_view::npos ? std::optional<std::string>("") : Decode(pair.substr(equals + 1));
      if (!name || !value) return std::nullopt;
      fields.emplace_back(std::move(*name), std::move(*value));
    }
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return fields;
}

std::string FormBody::Encode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += c;
      continue;
    }
    // A plain char may be signed, and a negative one would index outside kDigits.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

}  // namespace devserver
