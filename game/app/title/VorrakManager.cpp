/*
 * Keeps one game-wide object alive across scenes, sets up the shared services when it wakes and
 * starts, and reloads the user's state on request. A reload takes a sequence number, sends the
 * request, and sorts the reply into stopped, failed or done; UserInfoApplier fills GameData only
 * if no newer reply has been applied. Push listeners last as long as the object and are removed
 * with it.
 */
#include "game/app/title/VorrakManager.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/AdmobManager.h"
#include "game/app/shell/AudioManager.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/app/title/NicknameServerRoad.h"
#include "game/app/title/ResponseCodeConvention.h"
#include "game/app/title/StopCodePopups.h"
#include "game/app/title/UserInfoApplier.h"
#include "game/data/GameData.h"
#include "game/net/InternetChecker.h"
#include "game/net/LogRedaction.h"
#include "game/net/NetSettings.h"
#include "game/net/OAnalytics.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/GetUserInfo.h"
#include "platform/services/Services.h"

VorrakManager* VorrakManager::GetSharedInstance() {
  // A manager that was destroyed no longer counts as alive, so the next call builds a new one
  // instead of returning a dead pointer.
  if (_instance.IsAlive()) return _instance.Get();
  engine::GameObject* object = engine::GameObject::Create("VorrakManager");
  // Without this the object would go away with the scene that happened to create it.
  engine::DontDestroyOnLoad(object);
  _instance = object->AddComponent<VorrakManager>();
  return _instance.Get();
}

void VorrakManager::Awake() {
  platform::services::Services::Current().Analytics().LogEvent("vorrak_manager_awake");
  ServerManager::GetSharedInstance();
  InternetChecker::GetSharedInstance(std::nullopt);
  RegisterSounds();
  // Hands the nickname road a way to reload the user state without knowing this class. The manager
  // is looked up when the hook runs, so no pointer to this object is kept that could outlive it.
  NicknameServerRoad::Install([](Action onComplete, Action onFailed) {
    VorrakManager::GetSharedInstance()->GetUserInfo(std::move(onComplete), std::move(onFailed));
  });
}

void VorrakManager::RegisterSounds() {
  AudioManager* audio = AudioManager::GetSharedInstance();
  audio->AddBgmAudioClip("Sounds/BGM/bgm_game", true);
  audio->AddBgmAudioClip("Sounds/BGM/bgm_lobby", true);
  audio->Add2DAudioClip("Sounds/SFX/ui_exp", "TankExpLoop", 1.0f, true);
  audio->Add2DAudioClip("Sounds/SFX/ui_point", "PointLoop", 1.0f, true);
}

void VorrakManager::Start() {
  const auto* settings = NetSettings::Get();
  // The settings go in before the ad manager is first asked for below. Without settings this step
  // and the analytics key are left out, and the rest of the start goes on.
  if (settings) AdmobManager::UseSettings(*settings);
  AdmobManager::GetSharedInstance();
  if (LocalizationManager* texts = LocalizationManager::_instance) {
    texts->LoadScript(SystemLanguage::Korean);
  } else {
    engine::Log::Error("[VorrakManager] no localisation manager: the text table stays empty");
  }
  platform::services::PlatformSignIn& signIn = platform::services::Services::Current().SignIn();
  // Set before Activate, so that the activation itself already runs with the chosen logging.
  signIn.SetDebugLogging(LogRedaction::kDevelopmentBuild);
  signIn.Activate();
  if (settings) OAnalytics::GetSharedInstance()->SetAppKey(settings->AnalyticsAppKey());
  SubscribePush();
}

void VorrakManager::SubscribePush() {
  platform::services::PushMessaging& push = platform::services::Services::Current().Push();
  // The handles are kept because OnDestroy needs them to take off exactly these listeners.
  _tokenListener = push.OnTokenReceived().AddListener(
      this, [this](const platform::services::PushToken& token) { OnTokenReceived(token); });
  _messageListener = push.OnMessageReceived().AddListener(
      this, [this](const platform::services::PushMessage& message) { OnMessageReceived(message); });
}

void VorrakManager::OnDestroy() {
  // A manager made again subscribes again: this one's listeners must go.
  platform::services::PushMessaging& push = GetWorld().Service<platform::services::Services>().Push();
  push.OnTokenReceived().RemoveListener(_tokenListener);
  push.OnMessageReceived().RemoveListener(_messageListener);
  // Reset only if it still names this object, so a successor that has already registered is left
  // in place.
  if (_instance.Get() == this) _instance.Reset();
}

void VorrakManager::OnTokenReceived(const platform::services::PushToken& /*token*/) {
  // Only the arrival is logged; the token's value stays out of the log.
  engine::Log::Info("Received a push registration token");
}

void VorrakManager::OnMessageReceived(const platform::services::PushMessage& message) {
  engine::Log::Info("Received a new message from: " + message.from);
}

void VorrakManager::GetUserInfo(Action onComplete, Action onFailed) {
  // Numbered when sent, not when answered, so replies that arrive out of order can be told apart.
  // The reply callback holds no pointer to this object and works even if the manager is gone by
  // then.
  const uint64_t sequence = _reloads.Issue();
  ServerManager::GetSharedInstance()->GetUserInfo(
      GameData::_userIndex,
      [sequence, onComplete = std::move(onComplete), onFailed = std::move(onFailed)](
          WebProtocol::Response& response) { OnUserInfo(sequence, response, onComplete, onFailed); });
}

void VorrakManager::OnUserInfo(uint64_t sequence, WebProtocol::Response& response, const Action& onComplete,
                               const Action& onFailed) {
  // A success without the user's records is a failure, and refills nothing.
  auto* reply = dynamic_cast<WebProtocol::ToClient::GetUserInfo*>(&response);
  // Code 0 without the records ends as Failed and runs `onFailed`; a nonzero code needs no records
  // and is judged by Classify alone.
  const bool complete = response.code != 0 || (reply != nullptr && UserInfoApplier::HasRecords(*reply));
  // 26 and 17 open their popups and run neither action.
  const ResponseCodeConvention::Next next =
      complete ? ResponseCodeConvention::Classify(response.code) : ResponseCodeConvention::Next::Failed;
  if (next == ResponseCodeConvention::Next::Stopped) return;
  if (next == ResponseCodeConvention::Next::Failed) {
    if (onFailed) onFailed();
    return;
  }
  // If reloads 1 and 2 are sent and reply 2 arrives first, the late reply 1 is not applied, which
  // would bring back older values. Its `onComplete` still runs, so the caller of reload 1 is not
  // left waiting.
  if (_reloads.Accept(sequence)) {
    UserInfoApplier::Apply(*reply);
  } else {
    engine::Log::Info("[VorrakManager] a newer user state is already applied; this reply only completes");
  }
  if (onComplete) onComplete();
}

void VorrakManager::NeedUpdateCallback() {
  StopCodePopups::NeedUpdate();
}

void VorrakManager::MaintenanceCallback() {
  StopCodePopups::Maintenance();
}
