#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/data/SkillIdxCount.h"
#include "game/data/TankIdxCount.h"
#include "game/net/DoubleBonusType.h"
#include "game/net/MONEY.h"
#include "game/net/ResponseDelegate.h"
#include "game/net/protocol/BonusMessages.h"
#include "game/net/protocol/WebProtocolRequest.h"

// The game-server client service: the server environment, its base URL, and one request builder per
// operation. Each builder fills a new request message from its arguments and sends it; the reply comes
// back only through the callback. Builders check nothing and keep nothing.
// The builders are in ServerManagerRequests.cpp (sign-in, user state, configuration, service) and
// ServerManagerPlayRequests.cpp (match, reward and economy).
class ServerManager : public engine::Component {
 public:
  enum class SERVER_TYPE : int { DEV = 0, TEST = 1, QA = 2, LIVE = 3 };
  using AUTHORIZE_ID_TYPE = WebProtocol::Request::AUTHORIZE_ID_TYPE;
  using REFILL_TYPE = WebProtocol::ToServer::TankTicketRefill::REFILL_TYPE;

  ServerManager();

  // The one instance, on a scene object named "ServerManager" that survives scene loads.
  static ServerManager* GetSharedInstance();
  // For the app's start-up only (a development run's flag or environment): the server type that the
  // instance is made with. Refused with a warning once the instance exists.
  static void UseServerTypeAtStartup(SERVER_TYPE type);

  SERVER_TYPE GetServerType() const { return _serverType; }
  void SetConnectURL(std::string url) { _connectUrl = std::move(url); }
  const std::string& GetConnectURL() const { return _connectUrl; }

  // Sends `request` on a new encrypting transport.
  void Send(std::unique_ptr<WebProtocol::Request> request, ResponseDelegate callback);

  // Sign-in, user state, configuration and service operations.
  void Authorize(AUTHORIZE_ID_TYPE type, std::string id, std::string version, ResponseDelegate callback);
  void AddAuthorizePlatform(int64_t user_idx, AUTHORIZE_ID_TYPE type, std::string id,
                            ResponseDelegate callback);
  void ChooseAuthorize(int64_t user_idx, AUTHORIZE_ID_TYPE type, std::string id, bool choose_me,
                       ResponseDelegate callback);
  void GetUserInfo(int64_t user_idx, ResponseDelegate callback);
  void GetConfig(int64_t user_idx, ResponseDelegate callback);
  void ChangeNickanme(int64_t user_idx, std::string nickname, ResponseDelegate callback);
  void StepTutorial(int64_t user_idx, ResponseDelegate callback);
  void GetRankboard(int64_t user_idx, int32_t page_idx, ResponseDelegate callback);
  void HealthCheck(int64_t user_idx, ResponseDelegate callback);

  // Match, reward and economy operations.
  void BeginPlay(int64_t user_idx, int32_t tank_idx, int32_t skin_idx, ResponseDelegate callback);
  void EndPlay(int64_t user_idx, int32_t use_tank_idx, std::vector<TankIdxCount> destroy_tank_idxes,
               int32_t destroy_streak, int32_t destroy_woodbox, int32_t destroy_wood, int32_t destroy_lamp,
               int32_t big_crown, int32_t crown, int32_t gold, int32_t duration, int32_t attack_damage,
               int32_t receive_damage, std::optional<SkillIdxCount> use_skill_idx, ResponseDelegate callback);
  void GetBooty(int64_t user_idx, int32_t booty_idx, ResponseDelegate callback);
  void BootyAds(int64_t user_idx, ResponseDelegate callback);
  void DoubleBonus(int64_t user_idx, DoubleBonusType doubleBonusType, ResponseDelegate callback);
  void RefillTankTicket(int64_t user_idx, int32_t tank_idx, REFILL_TYPE type, ResponseDelegate callback);
  void UpgradeSkill(int64_t user_idx, int32_t skill_idx, ResponseDelegate callback);
  void TankBuy(int64_t user_idx, int32_t tank_idx, MONEY money, ResponseDelegate callback);
  void BuySkin(int64_t user_idx, int32_t skin_idx, ResponseDelegate callback);
  void ShopBuy(int64_t user_idx, int32_t shop_idx, std::string receipt, ResponseDelegate callback);
  void ReceiveAchievementReward(int64_t user_idx, int32_t achievement_idx, ResponseDelegate callback);
  void ReceiveReservationReward(int64_t user_idx, ResponseDelegate callback);

 protected:
  void Start() override;

 private:
  // The base URL of `_serverType` from the settings; empty for a type outside 0 to 3.
  std::string ConnectUrlOfServerType() const;

  static inline engine::WorldLocal<engine::Handle<ServerManager>> _instance;
  static inline engine::WorldLocal<SERVER_TYPE> _startupServerType = SERVER_TYPE::LIVE;
  std::string _connectUrl;
  SERVER_TYPE _serverType;
};
