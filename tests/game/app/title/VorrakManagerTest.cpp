// The game-wide manager's creation and start-up, and a manager made again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/app/shell/AudioManager.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/title/VorrakManager.h"
#include "game/net/ServerManager.h"
#include "platform/services/HeadlessAnalyticsEvents.h"
#include "platform/services/HeadlessPushMessaging.h"
#include "platform/services/HeadlessSignIn.h"
#include "platform/services/Services.h"
#include "tests/game/app/title/TitleFixture.h"

namespace titletest {
namespace {

// Sets up a client and the localized texts but no manager, so each test controls when the manager
// is made. These tests script no server replies.
class VorrakManagerTest : public TitleTest {
 protected:
  void SetUp() override {
    StartClient("http://127.0.0.1:1");
    LocalizationManagerBuilder::Build();
  }
  static platform::services::Services& Services() { return platform::services::Services::Current(); }
  // The cast is to a reference, so a push service of another type throws std::bad_cast instead of
  // yielding a null pointer.
  static platform::services::HeadlessPushMessaging& Push() {
    return dynamic_cast<platform::services::HeadlessPushMessaging&>(Services().Push());
  }
};

TEST_F(VorrakManagerTest, WakingAndStartingPrepareTheRunLongServices) {
  VorrakManager* manager = VorrakManager::GetSharedInstance();
  // A second request must return the manager that already exists, not make another.
  EXPECT_EQ(VorrakManager::GetSharedInstance(), manager);
  // One step lets the start-up work run before its results are examined.
  client->sim.Step();
  const auto& events =
      dynamic_cast<platform::services::HeadlessAnalyticsEvents&>(Services().Analytics()).Events();
  // Calling front() on an empty list is undefined, so the test stops here if no event was logged.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().name, "vorrak_manager_awake");
  EXPECT_TRUE(engine::UiDriver::FindByPath("ServerManager"));
  EXPECT_TRUE(engine::UiDriver::FindByPath("InternetChecker"));
  EXPECT_TRUE(engine::UiDriver::FindByPath("AdmobManager"));
  EXPECT_EQ(AudioManager::_bgmAudioSourceList->size(), 2u);
  EXPECT_TRUE(AudioManager::GetSharedInstance()->GetAudioSource("TankExpLoop"));
  EXPECT_TRUE(AudioManager::GetSharedInstance()->GetAudioSource("PointLoop"));
  EXPECT_EQ(LocalizationManager::_instance->GetCurrentSystemLanguage(), SystemLanguage::Korean);
  EXPECT_GT(LocalizationManager::_instance->GetLocalizedTextCount(), 0);
  auto& signIn = dynamic_cast<platform::services::HeadlessSignIn&>(Services().SignIn());
  EXPECT_TRUE(signIn.IsActivated());
}

// Replaces the manager and then sends one token and one message. A listener left behind by the
// destroyed manager would bring the listener counts to 2 and log each event twice.
TEST_F(VorrakManagerTest, PushEventsAreLoggedWithoutTheTokenAndOnceByAManagerMadeAgain) {
  engine::Destroy(&VorrakManager::GetSharedInstance()->GetGameObject());
  // Stepping lets the destruction take effect before the next call asks for a manager; otherwise
  // that call could meet the old one.
  client->sim.Step(2);
  VorrakManager::GetSharedInstance();
  client->sim.Step(2);
  EXPECT_EQ(Push().OnTokenReceived().ListenerCount(), 1u);
  EXPECT_EQ(Push().OnMessageReceived().ListenerCount(), 1u);
  Push().DeliverToken({"secret-token-7f3a"});
  Push().DeliverMessage({"news@vorrak.example", {}});
  client->sim.Step(2);
  EXPECT_EQ(Count("Received a push registration token"), 1);
  // The arrival of a token is logged, but its text must not appear anywhere in the captured log.
  EXPECT_EQ(Count("secret-token-7f3a"), 0);
  EXPECT_EQ(Count("Received a new message from: news@vorrak.example"), 1);
  // The two loops stand once: the second registration is refused.
  EXPECT_EQ(Count("TankExpLoop is registered already"), 1);
}

}  // namespace
}  // namespace titletest
