#include "game/app/title/NicknameServerRoad.h"

#include <utility>

#include "game/app/title/VorrakManager.h"
#include "game/data/GameData.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/WebProtocolResponse.h"

EnterNicknameUIController::ServerRoad NicknameServerRoad::Make() {
  EnterNicknameUIController::ServerRoad road;
  road.changeNickname = [](const std::string& nickname, std::function<void(int)> onReply) {
    // The dialog binds onReply to itself, so a reply after a scene change is dropped there.
    ServerManager::GetSharedInstance()->ChangeNickanme(
        GameData::_userIndex, nickname,
        [onReply = std::move(onReply)](WebProtocol::Response& response) { onReply(response.code); });
  };
  road.getUserInfo = [](Action onComplete, Action onFailed) {
    VorrakManager::GetSharedInstance()->GetUserInfo(std::move(onComplete), std::move(onFailed));
  };
  road.needUpdateCallback = [] { VorrakManager::GetSharedInstance()->NeedUpdateCallback(); };
  road.maintenanceCallback = [] { VorrakManager::GetSharedInstance()->MaintenanceCallback(); };
  return road;
}
