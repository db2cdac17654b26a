#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/devtools/ButtonGrid.h"
#include "game/net/ServerManager.h"

namespace WebProtocol {
class Response;
}

// Developer screen: one button per game-server request, sent with fixed test arguments; the replies
// that matter go to the engine log. Acts only where DevToolsGate allows.
class test : public engine::Component {
 public:
  int64_t user_idx = 1;  // sent with every request but Authorize
  ServerManager::AUTHORIZE_ID_TYPE auth_type = ServerManager::AUTHORIZE_ID_TYPE::GUEST;
  std::string auth_id;  // the device's unique identifier from the first frame on
  int use_tank_idx = 3;

  // Test settings of the screen; a button that needs an empty one sends nothing.
  std::string _testNickname;
  std::string _testGameCenterId;

  // One GET to the QA server's base address; the answer is not used.
  engine::Routine TT();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnGUI();
  void DrawAccountLines();
  void DrawPlayLines();
  void DrawEconomyLines();
  void DrawProfileLines();

  void OnAuthorize(WebProtocol::Response& response);
  void OnGetUserInfo(WebProtocol::Response& response);
  void OnBeginPlay(WebProtocol::Response& response);
  // A delegate that runs `handler` on this screen while it lives.
  ResponseDelegate Bound(void (test::*handler)(WebProtocol::Response&)) {
    return ResponseDelegate::BoundTo(this,
                                     [handler](test& self, WebProtocol::Response& r) { (self.*handler)(r); });
  }
  // A delegate that does nothing with the reply.
  static ResponseDelegate Ignored() {
    return [](WebProtocol::Response&) {};
  }

  ButtonGrid _grid{{10, 10}, {240, 40}, {10, 10}};
};
