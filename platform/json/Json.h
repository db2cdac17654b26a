#pragma once

#include <nlohmann/json.hpp>

namespace platform::json {

// Objects keep their members in insertion order (what the server and the documents expect).
using Json = nlohmann::ordered_json;

}  // namespace platform::json
