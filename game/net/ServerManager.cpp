/*
 * Keeps the one server client and passes its requests to transports that serve a single exchange.
 * The server type is fixed at construction, the base URL is derived from it, and Send gives that
 * URL to a new WebProtocolManager.
 */
#include "game/net/ServerManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/net/InternetChecker.h"
#include "game/net/NetSettings.h"
#include "game/net/WebProtocolManager.h"

// Set at creation as well as at Start, so a request sent before the first frame has its base URL.
ServerManager::ServerManager() : _serverType(_startupServerType) {
  _connectUrl = ConnectUrlOfServerType();
}

ServerManager* ServerManager::GetSharedInstance() {
  if (ServerManager* instance = _instance->Get(); instance && !instance->IsDestroying()) return instance;
  engine::GameObject* object = engine::GameObject::Create("ServerManager");
  _instance = object->AddComponent<ServerManager>();
  object->GetWorld().DontDestroyOnLoad(object);
  return _instance->Get();
}

void ServerManager::UseServerTypeAtStartup(SERVER_TYPE type) {
  if (_instance->IsAlive()) {
    engine::Log::Warning("net", "the server type is chosen at start-up only; the running one stays");
    return;
  }
  _startupServerType = type;
}

void ServerManager::Start() {
  InternetChecker::GetSharedInstance(std::nullopt);
  // Derived again, so settings put in use between creation and Start take effect.
  _connectUrl = ConnectUrlOfServerType();
}

std::string ServerManager::ConnectUrlOfServerType() const {
  const auto* settings = NetSettings::Get();
  // The cast relies on the enum's numbers: LIVE asks the settings for 3.
  return settings ? settings->BaseUrl(static_cast<int>(_serverType)) : std::string();
}

void ServerManager::Send(std::unique_ptr<WebProtocol::Request> request, ResponseDelegate callback) {
  WebProtocolManager* transport = WebProtocolManager::Instance();
  // Has to precede SendRequest, which reads the flag while building the body.
  transport->SetIsEncrypt(true);
  // On refusal no coroutine was started that would close the transport later, so it is closed
  // here.
  if (!transport->SendRequest(_connectUrl, std::move(request), std::move(callback))) transport->Close();
}
