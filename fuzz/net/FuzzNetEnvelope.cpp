// Replies a game server could send, through the transport's reading of the envelope and every
// response message's parser: raw text, text wrapped as the data of a valid envelope, and valid replies
// whose leaf values the input replaces one by one. Besides not crashing, a reply either keeps the
// server's code or fails as code -1 "invalid response data".
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/net/WebProtocolManager.h"
#include "game/net/protocol/AccountMessages.h"
#include "game/net/protocol/BonusMessages.h"
#include "game/net/protocol/BootyMessages.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/net/protocol/PlayMessages.h"
#include "game/net/protocol/PurchaseMessages.h"
#include "game/net/protocol/RewardMessages.h"
#include "game/net/protocol/ServiceMessages.h"
#include "game/net/protocol/SignInMessages.h"
#include "platform/json/JsonText.h"

namespace {

using platform::json::Json;
using platform::json::JsonText;
namespace ToServer = WebProtocol::ToServer;

// A failed check traps, which libFuzzer records as a crash together with the input. Unlike assert,
// it also stays active in builds that define NDEBUG.
void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Reads the input front to back; past its end every read is 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}
  // The position stops at the size, so the subtraction in Rest cannot wrap below zero however
  // often a caller reads past the end.
  uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
  std::string Rest() {
    std::string rest(reinterpret_cast<const char*>(_data) + _at, _size - _at);
    _at = _size;
    return rest;
  }

 private:
  const uint8_t* _data;
  size_t _size;
  size_t _at = 0;
};

// The byte is reduced modulo the 21 makers, so kind 23 gives index 2, ChooseAuth. Saved inputs
// pick by position: inserting or reordering entries changes which request an old input stands for.
std::unique_ptr<WebProtocol::Request> MakeRequest(uint8_t kind) {
  static const std::vector<std::function<std::unique_ptr<WebProtocol::Request>()>> makers = {
      [] { return std::make_unique<ToServer::Authorize>(); },
      [] { return std::make_unique<ToServer::AddAuthorizePlatform>(); },
      [] { return std::make_unique<ToServer::ChooseAuth>(); },
      [] { return std::make_unique<ToServer::GetUserInfo>(); },
      [] { return std::make_unique<ToServer::GetConfig>(); },
      [] { return std::make_unique<ToServer::ChangeNickname>(); },
      [] { return std::make_unique<ToServer::StepTutorial>(); },
      [] { return std::make_unique<ToServer::GetRankboard>(); },
      [] { return std::make_unique<ToServer::HealthCheck>(); },
      [] { return std::make_unique<ToServer::BeginPlay>(); },
      [] { return std::make_unique<ToServer::EndPlay>(); },
      [] { return std::make_unique<ToServer::GetBooty>(); },
      [] { return std::make_unique<ToServer::BootyAds>(); },
      [] { return std::make_unique<ToServer::DoubleBonus>(); },
      [] { return std::make_unique<ToServer::TankTicketRefill>(); },
      [] { return std::make_unique<ToServer::UpgradeSkill>(); },
      [] { return std::make_unique<ToServer::TankBuy>(); },
      [] { return std::make_unique<ToServer::BuySkin>(); },
      [] { return std::make_unique<ToServer::ShopBuy>(); },
      [] { return std::make_unique<ToServer::ReceiveAchievementReward>(); },
      [] { return std::make_unique<ToServer::Reservation>(); },
  };
  auto request = makers[kind % makers.size()]();
  request->Init();
  return request;
}

// A file that cannot be opened yields empty text instead of an error.
std::string LoadFixture(const char* name) {
  std::ifstream file(std::string(VORRAK_NET_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every array cut to its first element: each record kind once, small enough to fuzz fast.
void Trim(Json& value) {
  // The size test keeps begin() + 1 valid for an empty array. Cutting comes before the recursion,
  // so dropped elements are not walked: [[1,2],[3]] becomes [[1,2]] and then [[1]].
  if (value.is_array() && value.size() > 1) value.erase(value.begin() + 1, value.end());
  if (value.is_object() || value.is_array()) {
    for (auto& member : value) Trim(member);
  }
}

// Valid data objects that the replacements start from.
const std::vector<Json>& Templates() {
  // Built on the first call and shared by all later inputs of the process, so the fixture files
  // are read once.
  static const std::vector<Json> templates = [] {
    std::vector<Json> all;
    for (
        const std::string& text :
        {LoadFixture("get_user_info_data.json"), LoadFixture("get_config_data.json"),
         std::string(R"({"user_idx":7})"),
         std::string(
             R"({"user_info":{"battle_tag":"1","nickname":"n","nickname_ticket":0,"ruby":1,"gold":2}})"),
         std::string(
             R"({"tank_idx":3,"is_tank_level_up":true,"tank_exp":4,"is_got_crown_booty":false,"is_gold_rush":true,"is_exp_double":false})"),
         std::string(
             R"({"reward":{"gold":1,"ruby":2,"skills":[{"skill_idx":3,"count":2}],"tank_idx":0},"extra_ads_reward":{"gold":0,"ruby":0,"skills":null,"tank_idx":1}})"),
         std::string(R"({"gold":5,"skills":[{"skill_idx":2,"count":1}],"ruby":0})"),
         std::string(
             R"({"ranks":[{"rank":1,"league_idx":5,"league_tier":1,"nickname":"t","point":3,"tank_idx":2,"crown":9}]})"),
         std::string(R"({"maintenance":{"begin_second":60,"end_second":3660}})")}) {
      // Text that does not parse is left out, which shortens the list and shifts the later
      // indexes.
      if (auto json = JsonText::Parse(text)) {
        Trim(*json);
        all.push_back(std::move(*json));
      }
    }
    return all;
  }();
  return templates;
}

// Replaces leaf values (and sometimes whole containers) by kinds the input picks.
void Replace(Json& value, Input& input) {
  // One byte is spent on each visited value, a container before its members. Remainders 1 to 8
  // replace the value, 0 and 9 to 11 keep it: 13 gives null, 12 keeps. Once the input runs out
  // every pick is 0, so the rest of the template stays valid.
  const uint8_t pick = input.Byte();
  switch (pick % 12) {
    case 1:
      value = nullptr;
      return;
    case 2:
      // The truth value comes from the top bit of the same byte, with no further read: 14 gives
      // false, 134 gives true.
      value = (pick & 0x80) != 0;
      return;
    case 3: {
      int64_t number = 0;
      // Eight bytes, highest first, fill all 64 bits, so negative numbers and ones too large for
      // 32 bits occur. The bytes 0 0 0 1 0 0 0 0 give 4294967296.
      for (int i = 0; i < 8; ++i) number = (number << 8) | input.Byte();
      value = number;
      return;
    }
    case 4:
      // The top 256 unsigned values, all beyond what a signed 64-bit integer can hold.
      value = static_cast<uint64_t>(UINT64_MAX - input.Byte());
      return;
    case 5:
      // An odd byte gives a fraction and an even one a whole number held as a double: 1 gives 1.5,
      // 2 gives 3.0.
      value = 1.5 * input.Byte();
      return;
    case 6:
      value = std::string(input.Byte() % 4, 'x');
      return;
    case 7:
      value = Json::array();
      return;
    case 8:
      value = Json::object();
      return;
    default:
      break;
  }
  // Only a kept container gets here, since every replacement returns above. The recursion is
  // therefore no deeper than the template.
  if (value.is_object() || value.is_array()) {
    for (auto& member : value) Replace(member, input);
  }
}

// Sends one reply with HTTP status 200 through a new transport, so no member state carries over
// from the previous input. The caller passes validEnvelope as false when the body may hold a code
// other than the given one.
void Deliver(std::unique_ptr<WebProtocol::Request> request, const std::string& body,
             const std::string& cookie, bool validEnvelope, int code) {
  WebProtocolManager transport;
  transport.SetRequest(std::move(request));
  platform::http::HttpResponse www;
  www.status = 200;
  www.body = body;
  if (!cookie.empty()) www.headers.emplace_back("Set-Cookie", cookie);
  const std::unique_ptr<WebProtocol::Response> response = transport.PreProcessResponse(www);
  Check(response != nullptr);
  // With a valid envelope and code 8, a response of 8 or -1 passes and 17 traps. Without one, any
  // code passes.
  Check(response->code == -1 || response->code == code || !validEnvelope);
  if (response->code == -1) Check(response->message == "invalid response data");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

// The input is read in a fixed order: request kind, mode, code index, a cookie byte if the mode
// asks for one, then the payload. Changing that order changes what saved inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  const uint8_t kind = input.Byte();
  const uint8_t mode = input.Byte();
  static constexpr int kCodes[] = {0, 8, 26, 17, 24, 25, 13, 1};
  // The 8 must match the length of kCodes. Byte 10 gives index 2, code 26.
  const int code = kCodes[input.Byte() % 8];
  // The count byte is read only when bit 0x10 is set, so the payload then starts one byte later.
  // Up to seven semicolons put empty parts before the cookie's name. Modes 16, 17 and 18 cover all
  // three cases below with a cookie.
  const std::string cookie = (mode & 0x10) != 0 ? std::string(input.Byte() % 8, ';') + "sid=1; Path=/" : "";
  switch (mode % 3) {
    case 0:  // the reply text as it stands
      Deliver(MakeRequest(kind), input.Rest(), cookie, false, code);
      break;
    case 1: {  // the input's JSON as the data of a valid envelope
      const std::optional<Json> parsed = JsonText::Parse(input.Rest());
      if (!parsed) break;
      Json envelope = Json::object();
      envelope["code"] = code;
      envelope["message"] = "m";
      envelope["data"] = *parsed;
      // The data may be any JSON value, but only an object or null holds the transport to the sent
      // code.
      const bool valid = parsed->is_object() || parsed->is_null();
      Deliver(MakeRequest(kind), JsonText::Dump(envelope), cookie, valid, code);
      break;
    }
    default: {  // a valid reply with values replaced
      const std::vector<Json>& templates = Templates();
      if (templates.empty()) break;
      // A copy, because Replace writes in place and the shared templates must stay whole for the
      // next input.
      Json dataObject = templates[input.Byte() % templates.size()];
      // The root can be replaced too, for instance by a number, so the envelope's validity is
      // judged after this call.
      Replace(dataObject, input);
      Json envelope = Json::object();
      envelope["code"] = code;
      envelope["message"] = "m";
      envelope["data"] = dataObject;
      Deliver(MakeRequest(kind), JsonText::Dump(envelope), cookie,
              dataObject.is_object() || dataObject.is_null(), code);
      break;
    }
  }
  return 0;
}
