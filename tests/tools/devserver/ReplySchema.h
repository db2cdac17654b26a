#pragma once

#include <string>

#include "platform/json/Json.h"
#include "tests/testkit/replies/ReplyRecords.h"

namespace devserver::test {

// The client's reading of reply records: every key required, integers as integer literals within
// their range, floats as float literals, lists of records, {"Time": text} dates. Check returns the
// first mismatch ("tanks[2].hp: not an integer literal") or the empty text.
struct ReplySchema {
  using Kind = testkit::ReplyRecords::Kind;
  using Field = testkit::ReplyRecords::Field;
  using Record = testkit::ReplyRecords::Record;

  static std::string Check(const platform::json::Json& object, const Record& record,
                           const std::string& where = "");

  // The data of the GetConfig and GetUserInfo replies, and records of other replies.
  static const Record& ConfigReply();
  static const Record& UserInfoReply();
  static const Record& UserInfo();
  static const Record& UserRank();
  static const Record& Booty();
  static const Record& EndPlayReply();
};

}  // namespace devserver::test
