/*
 * Sends game-server requests from a grid of buttons. Start asks the gate, fills in the guest
 * sign-in data and starts one GET; from then on Update draws four groups of buttons each frame.
 * Authorize is the request whose reply changes state: it replaces user_idx, which the other
 * requests carry, so before it succeeds they go out for the initial user 1. Replies that are
 * looked at return through Bound, and the rest go to Ignored.
 */
#include "game/devtools/test.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/devtools/DevToolsGate.h"
#include "game/net/NetSettings.h"
#include "game/net/protocol/SignInMessages.h"
#include "platform/http/HttpService.h"
#include "platform/json/JsonText.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kScreenName = "test";
constexpr const char* kTestVersion = "0.9.5";
constexpr int kQaServerType = static_cast<int>(ServerManager::SERVER_TYPE::QA);

}  // namespace

void test::Start() {
  if (!DevToolsGate::MayAct(kScreenName)) {
    // Disabling stops Update and with it the buttons; returning here also keeps TT from sending
    // its GET.
    SetEnabled(false);
    return;
  }
  ServerManager::GetSharedInstance();
  auth_type = ServerManager::AUTHORIZE_ID_TYPE::GUEST;
  auth_id = platform::services::Services::Current().Device().UniqueIdentifier();
  StartCoroutine(TT(), "TT");
}

void test::Update() {
  OnGUI();
}

engine::Routine test::TT() {
  const auto* settings = NetSettings::Get();
  // Without settings there is no base address to ask, so the routine ends before sending.
  if (settings == nullptr) co_return;
  // Shared by the reply callback and the routine, so the flag stays valid for whichever of them
  // lasts longer, for example when the screen is destroyed before the answer arrives.
  auto done = std::make_shared<bool>(false);
  platform::http::HttpService::Current().Client().Send(
      platform::http::HttpRequest::Get(settings->BaseUrl(kQaServerType)),
      [done](platform::http::HttpResponse) { *done = true; });
  // Named, not a temporary of the co_await: g++ 12 mishandles a capturing lambda there.
  std::function<bool()> finished = [done] { return *done; };
  // Resumes after the callback has run, whatever the response holds, since the flag records only
  // that it came.
  co_await engine::WaitUntil(finished);
}

// The groups share one grid, so the order of these calls is also the order of the buttons on the
// screen.
void test::OnGUI() {
  DrawAccountLines();
  DrawPlayLines();
  DrawEconomyLines();
  DrawProfileLines();
  _grid.ResetButtons();
}

void test::DrawAccountLines() {
  ServerManager& server = *ServerManager::GetSharedInstance();
  if (_grid.Button("Authorize")) {
    // Bound ties the reply to this screen, so a reply that arrives after the screen is gone does
    // not touch it.
    server.Authorize(auth_type, auth_id, kTestVersion, Bound(&test::OnAuthorize));
  }
  if (_grid.Button("AddAuthorizePlatform"))
    server.AddAuthorizePlatform(user_idx, auth_type, auth_id, Ignored());
  _grid.NextLine();
  if (_grid.Button("GetUserInfo")) server.GetUserInfo(user_idx, Bound(&test::OnGetUserInfo));
  if (_grid.Button("GetConfig")) server.GetConfig(user_idx, Ignored());
  _grid.NextLine();
}

void test::DrawPlayLines() {
  ServerManager& server = *ServerManager::GetSharedInstance();
  if (_grid.Button("BeginPlay")) {
    // BeginPlay and EndPlay both send use_tank_idx, so a pair of presses concerns the same tank as
    // long as the field is not changed in between.
    server.BeginPlay(user_idx, use_tank_idx, 1, Bound(&test::OnBeginPlay));
  }
  if (_grid.Button("EndPlay")) {
    SkillIdxCount skillUse;
    // The upper bound of Range is exclusive for integers, so this draws skill 1 to 5, used once or
    // twice.
    skillUse.skill_idx = engine::Random::Range(1, 6);
    skillUse.count = engine::Random::Range(1, 3);
    server.EndPlay(user_idx, use_tank_idx, {}, 0, 0, 0, 0, 0, 20, 10, 0, 0, 0, skillUse, Ignored());
  }
  _grid.NextLine();
  if (_grid.Button("Booty")) server.GetBooty(user_idx, 1, Ignored());
  if (_grid.Button("TankTicketRefiil")) {
    // Draws a tank from 1 to 6 on each press, independently of use_tank_idx.
    server.RefillTankTicket(user_idx, engine::Random::Range(1, 7), ServerManager::REFILL_TYPE::ADS,
                            Ignored());
  }
  _grid.NextLine();
}

void test::DrawEconomyLines() {
  ServerManager& server = *ServerManager::GetSharedInstance();
  if (_grid.Button("UpgradeSkill")) server.UpgradeSkill(user_idx, 1, Ignored());
  if (_grid.Button("DoubleBonus")) server.DoubleBonus(user_idx, DoubleBonusType::COIN, Ignored());
  _grid.NextLine();
  if (_grid.Button("BootyAds")) server.BootyAds(user_idx, Ignored());
  if (_grid.Button("TankBuy")) server.TankBuy(user_idx, 1, MONEY::RUBY, Ignored());
  _grid.NextLine();
  if (_grid.Button("ShopBuy")) server.ShopBuy(user_idx, 1, "", Ignored());
  if (_grid.Button("StepTutorial")) server.StepTutorial(user_idx, Ignored());
  _grid.NextLine();
}

void test::DrawProfileLines() {
  ServerManager& server = *ServerManager::GetSharedInstance();
  if (_grid.Button("BuySkin")) server.BuySkin(user_idx, 29, Ignored());
  if (_grid.Button("ChangeNickname")) {
    // Checked here so that an unset nickname ends in a log line instead of a request with an empty
    // name.
    if (_testNickname.empty()) {
      engine::Log::Warning("devtools", "ChangeNickname needs the screen's test nickname");
    } else {
      server.ChangeNickanme(user_idx, _testNickname, Ignored());
    }
  }
  _grid.NextLine();
  if (_grid.Button("ChooseAuth")) {
    if (_testGameCenterId.empty()) {
      engine::Log::Warning("devtools", "ChooseAuth needs the screen's test game-centre id");
    } else {
      server.ChooseAuthorize(user_idx, ServerManager::AUTHORIZE_ID_TYPE::GAMECENTER_ID, _testGameCenterId,
                             false, Ignored());
    }
  }
  if (_grid.Button("GetRank")) server.GetRankboard(user_idx, 0, Ignored());
  _grid.NextLine();
  if (_grid.Button("ReceiveAchievementReward")) server.ReceiveAchievementReward(user_idx, 1201, Ignored());
  if (_grid.Button("ReceiveResrvationReward")) server.ReceiveReservationReward(user_idx, Ignored());
  _grid.NextLine();
}

void test::OnAuthorize(WebProtocol::Response& response) {
  auto* reply = dynamic_cast<WebProtocol::ToClient::Authorize*>(&response);
  // The cast gives null when the reply is of another type. That case and a non-zero code both
  // leave user_idx as it was, so later requests keep the previous user.
  if (response.code != 0 || reply == nullptr) {
    engine::Log::Warning(response.message);
    return;
  }
  engine::Log::Info("user_idx : " + std::to_string(reply->user_idx));
  user_idx = reply->user_idx;
}

void test::OnGetUserInfo(WebProtocol::Response& response) {
  if (response.code != 0) {
    engine::Log::Warning(response.message);
    return;
  }
  // A successful reply may carry no raw data; the log then shows "null" instead of dereferencing
  // an empty pointer.
  engine::Log::Info(response.rawData ? platform::json::JsonText::Dump(*response.rawData)
                                     : std::string("null"));
}

// Success and failure log the same text, the message followed by the code, and differ only in
// level: the message "ok" with code 0 gives "ok 0" as information.
void test::OnBeginPlay(WebProtocol::Response& response) {
  const std::string line = response.message + " " + std::to_string(response.code);
  if (response.code != 0) {
    engine::Log::Warning(line);
  } else {
    engine::Log::Info(line);
  }
}
