// The start-up road against the development server, run as a child process on an ephemeral port.
#include <gtest/gtest.h>

#include "engine/core/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/app/title/TermUIController.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/types/TankType.h"
#include "game/ui/lobby/TopMenuUIController.h"
#include "platform/room/client/RoomClient.h"
#include "tests/game/app/title/TitleFixture.h"
#include "tests/testkit/devserver/DevServerProcess.h"

namespace titletest {
namespace {

constexpr const char* kPolicyAgree = "TitleCanvas/TermUI/PolicyAgreeButton";
constexpr const char* kTermAgree = "TitleCanvas/TermUI/TermAgreeButton";
// The transport's line for each finished exchange names the operation's path.
constexpr const char* kAuthorizeSent = "/auth Request end";
constexpr const char* kGetConfigSent = "/config/1 Request end";
constexpr const char* kGetUserInfoSent = "/user/1 Request end";

class TitleRoadTest : public TitleTest {
 protected:
  void SetUp() override {
    if (!testkit::DevServerProcess::IsBuilt()) GTEST_SKIP() << "the development server is not built";
  }
  // The client's kept-alive connections go first, or the server waits for them when it stops.
  void TearDown() override { EndClient(); }

  testkit::DevServerProcess& StartServer(std::vector<std::string> args) {
    _server = std::make_unique<testkit::DevServerProcess>(std::move(args));
    EXPECT_FALSE(_server->BaseUrl().empty());
    return *_server;
  }

  bool InLobby() { return client->ActiveScene() == "MenuScene_Photon" && TopMenuUIController::_instance; }

  // Index of the first log line holding `text`; -1 when none does.
  int LineOf(std::string_view text) const {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].message.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  bool Ticked(const char* image) {
    engine::GameObject* object = At(std::string("TitleCanvas/TermUI/") +
                                    (image[0] == 'P' ? "PolicyAgreeButton/" : "TermAgreeButton/") + image);
    return object && object->GetComponent<engine::Image>()->IsEnabled();
  }

 private:
  std::unique_ptr<testkit::DevServerProcess> _server;
};

TEST_F(TitleRoadTest, FirstRunAsksConsentOnceSignsInAsAGuestAndASecondRunKeepsTheAccount) {
  testkit::DevServerProcess& server = StartServer({"--tutorial-done"});

  ClientRun& first = StartClient(server.BaseUrl());
  first.LoadTitle();
  ASSERT_TRUE(first.StepUntil([] { return ConsentShown(); }, 60));
  // Ticking one box twice leaves it unticked; nothing is sent before both ticks.
  first.StepSeconds(0.5f);
  EXPECT_TRUE(first.Tap(kPolicyAgree));
  EXPECT_TRUE(Ticked("PolicyCheckImage"));
  EXPECT_TRUE(first.Tap(kPolicyAgree));
  EXPECT_FALSE(Ticked("PolicyCheckImage"));
  first.StepSeconds(2);
  EXPECT_EQ(Count(kAuthorizeSent), 0);
  EXPECT_EQ(engine::Preferences::GetInt("IsCheckTerm", 0), 0);

  EXPECT_TRUE(first.Tap(kPolicyAgree));
  EXPECT_TRUE(first.Tap(kTermAgree));
  EXPECT_EQ(engine::Preferences::GetInt("IsCheckTerm", 0), 1);
  ASSERT_TRUE(first.StepUntil([&] { return InLobby(); }));
  EXPECT_FALSE(ConsentShown());
  // One request at a time, in this order.
  EXPECT_EQ(Count(kAuthorizeSent), 1);
  EXPECT_EQ(Count(kGetConfigSent), 1);
  EXPECT_EQ(Count(kGetUserInfoSent), 1);
  EXPECT_LT(LineOf(kAuthorizeSent), LineOf(kGetConfigSent));
  EXPECT_LT(LineOf(kGetConfigSent), LineOf(kGetUserInfoSent));
  const int64_t account = GameData::_userIndex;
  EXPECT_GT(account, 0);
  first.sim.Step();
  EXPECT_EQ(TextAt("LobbyCanvas/TopMenuUI/NickNameText"), GameData::_nickName);
  EXPECT_FALSE(GameData::_nickName->empty());
  EXPECT_EQ(TextAt("LobbyCanvas/TopMenuUI/GoldAmountText"), std::to_string(GameData::_gold));
  const std::string nickname = GameData::_nickName;
  EndClient();
  log.Clear();

  GameData::_userIndex = -1;
  ClientRun& second = StartClient(server.BaseUrl());
  second.LoadTitle();
  // Consent is stored: the panel never opens and sign-in starts a second after the first frame.
  second.StepSeconds(0.9f);
  EXPECT_FALSE(ConsentShown());
  EXPECT_EQ(Count(kAuthorizeSent), 0);
  ASSERT_TRUE(second.StepUntil([&] { return InLobby(); }));
  EXPECT_EQ(Count(kAuthorizeSent), 1);
  EXPECT_EQ(GameData::_userIndex, account);
  EXPECT_EQ(GameData::_nickName, nickname);
}

TEST_F(TitleRoadTest, ANewPlayerIsSentToTheTutorialMatchInsteadOfTheLobby) {
  testkit::DevServerProcess& server = StartServer({});
  engine::Preferences::SetInt("IsCheckTerm", 1);
  engine::Preferences::SetInt("SelectedTankType", static_cast<int>(TankType::Tesla));
  engine::Preferences::SetInt("SeletectedSkinListIndex_Gatling", 2);

  ClientRun& run = StartClient(server.BaseUrl());
  run.LoadTitle();
  // The offline room comes at once and its master asks for the practice scene, which does not exist
  // yet: the client stays where it is.
  ASSERT_TRUE(run.StepUntil([&] { return Count("level \"PracticeScene\" is not a registered scene") == 1; }));
  EXPECT_TRUE(platform::room::RoomClient::Current().OfflineMode());
  EXPECT_TRUE(platform::room::RoomClient::Current().IsMasterClient());
  EXPECT_EQ(GameData::_tutorialStep, 0);
  EXPECT_EQ(PhotonMatchingManager::_instance->Get()->GetSelectedMode(), StageController::GameMode::Tutorial);
  EXPECT_EQ(GameData::GetSelectedTankType(), TankType::Destroyer);
  EXPECT_EQ(GameData::GetSelectedSkinListIndex(TankType::Gatling), 0);
  EXPECT_EQ(GameData::_practiceTankType, TankType::Destroyer);
  run.StepSeconds(1);
  EXPECT_EQ(run.ActiveScene(), "TitleScene");
}

}  // namespace
}  // namespace titletest
