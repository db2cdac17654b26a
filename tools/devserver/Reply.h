#pragma once

#include "platform/json/Json.h"
#include "tools/devserver/ResultCode.h"

namespace devserver {

// What an operation answers: a result code and the envelope's "data" (JSON null unless given).
struct Reply {
  ResultCode code = ResultCode::Ok;
  platform::json::Json data;

  // Operations without reply fields answer an empty object.
  static Reply Ok(platform::json::Json data = platform::json::Json::object()) {
    return Reply{ResultCode::Ok, std::move(data)};
  }
  static Reply Error(ResultCode code) { return Reply{code, nullptr}; }
  bool IsOk() const { return code == ResultCode::Ok; }
};

}  // namespace devserver
