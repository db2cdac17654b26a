#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

namespace devserver {

// Pieces the strict readers of content files and stored users have in common. Each fails instead of
// reading part of a value.
struct JsonParts {
  using Json = platform::json::Json;
  using JsonReader = platform::json::JsonReader;

  // The object member `key`, read by `fill` with a reader of its own; a failure inside fails
  // `reader` at "key.inner-key".
  template <typename Fill>
  static void ReadSection(JsonReader& reader, const char* key, Fill fill) {
    const Json* object = nullptr;
    if (!reader.ReadObject(key, object)) return;
    JsonReader inner(*object);
    fill(inner);
    if (!inner.Ok()) reader.Fail(std::string(key) + "." + inner.FirstError());
  }

  // An array of exactly N elements, each read by `read(element, out[i])`.
  template <typename T, size_t N, typename Read>
  static bool ReadFixed(const Json& list, std::array<T, N>& out, Read read) {
    if (!list.is_array() || list.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
      if (!read(list[i], out[i])) return false;
    }
    return true;
  }

  // Every element of `list`, converted by `convert(element, value)`, added at the end of `out`
  // (a vector or a set).
  template <typename Container, typename Convert>
  static bool ReadEach(const Json& list, Container& out, Convert convert) {
    for (const Json& element : list) {
      typename Container::value_type value{};
      if (!convert(element, value)) return false;
      out.insert(out.end(), value);
    }
    return true;
  }
};

}  // namespace devserver
