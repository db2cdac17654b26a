/*
 * Fills the nickname dialog's callbacks, so that the dialog reaches the server and the stop popups
 * without knowing either.
 */
#include "game/app/title/NicknameServerRoad.h"

#include <utility>

#include "game/app/title/StopCodePopups.h"
#include "game/data/GameData.h"
#include "game/net/ServerManager.h"
#include "game/net/protocol/WebProtocolResponse.h"

EnterNicknameUIController::ServerRoad NicknameServerRoad::Make(UserInfoReload reload) {
  EnterNicknameUIController::ServerRoad road;
  // The user index is read when the request is sent, not when the callbacks are made, so they can
  // be installed before sign-in. Only the result code is handed back to the dialog.
  road.changeNickname = [](const std::string& nickname, std::function<void(int)> onReply) {
    // The dialog binds onReply to itself, so a reply after a scene change is dropped there.
    ServerManager::GetSharedInstance()->ChangeNickanme(
        GameData::_userIndex, nickname,
        [onReply = std::move(onReply)](WebProtocol::Response& response) { onReply(response.code); });
  };
  road.getUserInfo = std::move(reload);
  road.needUpdateCallback = [] { StopCodePopups::NeedUpdate(); };
  road.maintenanceCallback = [] { StopCodePopups::Maintenance(); };
  return road;
}
