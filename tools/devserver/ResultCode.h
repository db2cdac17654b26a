#pragma once

#include <string_view>

namespace devserver {

// Result codes of the reply envelope. 8, 17, 24, 25 and 26 are the ones the client knows by number;
// the others are this server's own refusals, which the client treats as failures.
enum class ResultCode : int {
  Ok = 0,
  BadRequest = 1,        // body not decryptable, not JSON, missing or wrongly typed member, bad index
  NotSignedIn = 2,       // no sign-in cookie, or one this server did not hand out
  WrongUser = 3,         // the cookie does not own the user index of the path
  UnknownOperation = 4,  // no operation has this method and path
  NotFound = 5,          // a tank, skin, skill, shop, chest or achievement number the tables lack
  ServerError = 6,       // storage failure
  ExistUserData = 8,     // the platform id already belongs to another account
  NotEnoughGold = 10,
  NotEnoughRuby = 11,
  NotEnoughCards = 12,
  NoChest = 13,
  AlreadyOwned = 14,
  MaxLevel = 15,
  SkillLocked = 16,
  NeedUpdate = 17,
  NotOwned = 18,  // a tank without tickets, or a skin the user does not hold
  NotComplete = 19,
  AlreadyReceived = 20,
  NoExtraReward = 21,
  AdsLimit = 22,
  NotAvailable = 23,  // reward window closed, item not on sale
  SlangNick = 24,
  TooLongNick = 25,
  Maintenance = 26,
  NoPlay = 27,  // a match report without a begun match
};

// The envelope's "message" for a code.
std::string_view ResultMessage(ResultCode code);

}  // namespace devserver
