/*
 * Maps each result code to the fixed text sent beside it in the envelope. The switch has no
 * default, so a compiler that warns about unhandled enumerators can point out a code added without
 * a text. The views refer to string literals and stay valid as long as the program runs.
 */
#include "tools/devserver/ResultCode.h"

namespace devserver {

std::string_view ResultMessage(ResultCode code) {
  switch (code) {
    case ResultCode::Ok:
      return "success";
    case ResultCode::BadRequest:
      return "bad request";
    case ResultCode::NotSignedIn:
      return "not signed in";
    case ResultCode::WrongUser:
      return "session does not own this user";
    case ResultCode::UnknownOperation:
      return "unknown operation";
    case ResultCode::NotFound:
      return "not found";
    case ResultCode::ServerError:
      return "server error";
    case ResultCode::ExistUserData:
      return "account already linked to another user";
    case ResultCode::NotEnoughGold:
      return "not enough gold";
    case ResultCode::NotEnoughRuby:
      return "not enough ruby";
    case ResultCode::NotEnoughCards:
      return "not enough cards";
    case ResultCode::NoChest:
      return "no chest of that kind";
    case ResultCode::AlreadyOwned:
      return "already owned";
    case ResultCode::MaxLevel:
      return "already at maximum level";
    case ResultCode::SkillLocked:
      return "skill not unlocked";
    case ResultCode::NeedUpdate:
      return "app update needed";
    case ResultCode::NotOwned:
      return "not owned";
    case ResultCode::NotComplete:
      return "achievement not complete";
    case ResultCode::AlreadyReceived:
      return "reward already received";
    case ResultCode::NoExtraReward:
      return "no extra reward waiting";
    case ResultCode::AdsLimit:
      return "no ad rewards left today";
    case ResultCode::NotAvailable:
      return "not available";
    // The wording stays general because the nickname check gives this code for more than banned
    // words, for instance for invalid UTF-8 or a space at either end.
    case ResultCode::SlangNick:
      return "nickname not allowed";
    case ResultCode::TooLongNick:
      return "nickname too long";
    case ResultCode::Maintenance:
      return "maintenance";
    case ResultCode::NoPlay:
      return "no match begun";
  }
  // Reached only by a number without an enumerator, such as 7 cast to ResultCode, which the enum's
  // int base allows.
  return "error";
}

}  // namespace devserver
