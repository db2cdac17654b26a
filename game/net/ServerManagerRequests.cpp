// ServerManager's builders of the sign-in, user-state, configuration and service operations.
#include <memory>
#include <utility>

#include "game/net/ServerManager.h"
#include "game/net/protocol/AccountMessages.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/net/protocol/ServiceMessages.h"
#include "game/net/protocol/SignInMessages.h"

namespace ToServer = WebProtocol::ToServer;

// The one builder without a user_idx: the account is named by the identifier type and the
// identifier together, and version goes along with them.
void ServerManager::Authorize(AUTHORIZE_ID_TYPE type, std::string id, std::string version,
                              ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::Authorize>();
  request->type = type;
  request->id = std::move(id);
  request->version = std::move(version);
  Send(std::move(request), std::move(callback));
}

// Sends the same pair of type and identifier as Authorize, but together with an already known
// user_idx.
void ServerManager::AddAuthorizePlatform(int64_t user_idx, AUTHORIZE_ID_TYPE type, std::string id,
                                         ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::AddAuthorizePlatform>();
  request->user_idx = user_idx;
  request->type = type;
  request->id = std::move(id);
  Send(std::move(request), std::move(callback));
}

// Both values of choose_me send a request; false is an answer for the server, not a local cancel.
void ServerManager::ChooseAuthorize(int64_t user_idx, AUTHORIZE_ID_TYPE type, std::string id, bool choose_me,
                                    ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::ChooseAuth>();
  request->user_idx = user_idx;
  request->type = type;
  request->id = std::move(id);
  request->choose_me = choose_me;
  Send(std::move(request), std::move(callback));
}

// The result is not kept here, so each call sends a new request.
void ServerManager::GetUserInfo(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::GetUserInfo>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}

// As with GetUserInfo, the caller has to keep what it needs from the response.
void ServerManager::GetConfig(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::GetConfig>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}

// The name is not checked for length or content; an empty one is sent too.
void ServerManager::ChangeNickanme(int64_t user_idx, std::string nickname, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::ChangeNickname>();
  request->user_idx = user_idx;
  request->nickname = std::move(nickname);
  Send(std::move(request), std::move(callback));
}

// Takes no step number, so the caller cannot say here which step is meant.
void ServerManager::StepTutorial(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::StepTutorial>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}

// The page index is passed on unchanged, and a negative one is not caught here.
void ServerManager::GetRankboard(int64_t user_idx, int32_t page_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::GetRankboard>();
  request->user_idx = user_idx;
  request->page_idx = page_idx;
  Send(std::move(request), std::move(callback));
}

// Goes through the same encrypting transport as the other operations, so it exercises the
// encryption as well as the connection.
void ServerManager::HealthCheck(int64_t user_idx, ResponseDelegate callback) {
  auto request = std::make_unique<ToServer::HealthCheck>();
  request->user_idx = user_idx;
  Send(std::move(request), std::move(callback));
}
