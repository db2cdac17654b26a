#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/app/title/ReloadSequence.h"
#include "game/types/ChestType.h"
#include "game/types/LeagueType.h"
#include "game/types/PublicSkillGrade.h"
#include "game/types/PublicSkillType.h"
#include "game/types/ResponseCode.h"
#include "game/types/SocialAuthType.h"
#include "platform/services/PushMessaging.h"

namespace WebProtocol {
class Response;
}

// The game-wide manager: made on first use, it lives for the whole run. While it wakes and starts it
// creates or prepares the other run-long services. Its everyday job is the user-state reload: after
// every request that changes the user's state, the sending screen asks it to fetch the whole state
// into GameData before the screen refreshes itself. It also owns the answers to the result codes 17
// (update needed) and 26 (maintenance). The convention for every other code is ResponseCodeConvention.
class VorrakManager : public engine::Component {
 public:
  using ChestType = ::ChestType;
  using LeagueType = ::LeagueType;
  using PublicSkillType = ::PublicSkillType;
  using PublicSkillGrade = ::PublicSkillGrade;
  using SocialAuthType = ::SocialAuthType;
  using ResponseCode = ::ResponseCode;
  using Action = std::function<void()>;

  // The manager, made on a scene object "VorrakManager" that survives scene loads on the first call
  // or after the manager was destroyed.
  static VorrakManager* GetSharedInstance();

  // Reloads the user state into GameData; either action may be null. It never touches the loading
  // overlay. On 26 or 17 neither action runs; on any other failure only `onFailed`. A reply older than
  // one already applied runs `onComplete` without overwriting the newer state.
  void GetUserInfo(Action onComplete, Action onFailed);
  // The update-required popup: its button opens the app's store page.
  void NeedUpdateCallback();
  // The maintenance popup: its button, and the back key, load the title scene.
  void MaintenanceCallback();

  void OnTokenReceived(const platform::services::PushToken& token);
  void OnMessageReceived(const platform::services::PushMessage& message);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void OnUserInfo(uint64_t sequence, WebProtocol::Response& response, const Action& onComplete,
                         const Action& onFailed);
  void RegisterSounds();
  void SubscribePush();

  static inline engine::WorldLocal<engine::Handle<VorrakManager>> _instance;
  // Kept across managers: a reply may arrive after the manager that sent it was made again.
  static inline engine::WorldLocal<ReloadSequence> _reloads;
  int _tokenListener = 0;
  int _messageListener = 0;
};
