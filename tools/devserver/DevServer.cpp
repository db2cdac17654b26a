#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "platform/crypto/AesCbc.h"
#include "tools/devserver/AccountHandlers.h"
#include "tools/devserver/AchievementHandlers.h"
#include "tools/devserver/AdsHandlers.h"
#include "tools/devserver/BootyHandlers.h"
#include "tools/devserver/ConfigTablesLoader.h"
#include "tools/devserver/Dispatcher.h"
#include "tools/devserver/PlayHandlers.h"
#include "tools/devserver/RankingHandlers.h"
#include "tools/devserver/RewardHandlers.h"
#include "tools/devserver/ServerRulesLoader.h"
#include "tools/devserver/ShopHandlers.h"
#include "tools/devserver/SkillHandlers.h"
#include "tools/devserver/TankHandlers.h"
#include "tools/devserver/UserInfoHandlers.h"

namespace devserver {

// Everything the server owns, built in dependency order.
struct DevServerParts {
  DevServerParts(ConfigTables tablesIn, ServerRules rulesIn, std::unique_ptr<UserStore> storeIn,
                 const DevServerConfig& config, const Clock& clock)
      : tables(std::move(tablesIn)),
        rules(std::move(rulesIn)),
        store(std::move(storeIn)),
        random(config.seed),
        codec(config.encoderKey, config.encoderIv),
        context{tables, rules, *store, sessions, random, clock, config.tutorialDone},
        dispatcher(context, router, codec) {}

  ConfigTables tables;
  ServerRules rules;
  std::unique_ptr<UserStore> store;
  SessionStore sessions;
  Random random;
  EnvelopeCodec codec;
  Router router;
  ServerContext context;
  Dispatcher dispatcher;
};

namespace {

// Bodies past this are refused by the HTTP layer itself; the envelope's own limit is lower.
constexpr size_t kMaxPayloadBytes = 1024 * 1024;

void RegisterOperations(Router& router) {
  AccountHandlers::Register(router);
  UserInfoHandlers::Register(router);
  RankingHandlers::Register(router);
  PlayHandlers::Register(router);
  BootyHandlers::Register(router);
  TankHandlers::Register(router);
  SkillHandlers::Register(router);
  ShopHandlers::Register(router);
  AchievementHandlers::Register(router);
  AdsHandlers::Register(router);
  RewardHandlers::Register(router);
}

bool MakeDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!error && std::filesystem::is_directory(path, error)) return true;
  engine::Log::Error("devserver", "cannot use the data folder " + path);
  return false;
}

}  // namespace

std::unique_ptr<DevServer> DevServer::Create(const DevServerConfig& config, const Clock& clock) {
  if (config.encoderKey.size() != platform::crypto::AesCbc::kKeySize ||
      config.encoderIv.size() != platform::crypto::AesCbc::kIvSize) {
    engine::Log::Error("devserver", "the encoder key and IV must be 32 and 16 characters");
    return nullptr;
  }
  auto tables = ConfigTablesLoader::Load(config.contentDirectory);
  if (!tables) return nullptr;
  auto rules = ServerRulesLoader::Load(config.contentDirectory, *tables);
  if (!rules || !MakeDirectory(config.dataDirectory)) return nullptr;
  auto store = UserStore::Open(config.dataDirectory);
  if (!store) return nullptr;
  auto parts = std::make_unique<DevServerParts>(std::move(*tables), std::move(*rules), std::move(store),
                                                config, clock);
  RegisterOperations(parts->router);
  return std::unique_ptr<DevServer>(new DevServer(std::move(parts)));
}

DevServer::DevServer(std::unique_ptr<DevServerParts> parts)
    : _parts(std::move(parts)), _http(std::make_unique<httplib::Server>()) {
  _http->set_payload_max_length(kMaxPayloadBytes);
  Route();
}

DevServer::~DevServer() = default;

void DevServer::Route() {
  const auto handle = [this](HttpMethod method) {
    return [this, method](const httplib::Request& request, httplib::Response& response) {
      const HttpRequest input{method, request.path, request.get_header_value("Cookie"), request.body};
      const HttpReply reply = _parts->dispatcher.Handle(input);
      response.set_content(reply.body, "text/plain");
      if (!reply.setCookie.empty()) response.set_header("Set-Cookie", reply.setCookie);
    };
  };
  _http->Get(".*", handle(HttpMethod::Get));
  _http->Post(".*", handle(HttpMethod::Post));
}

std::optional<int> DevServer::Bind(const std::string& host, int port) {
  if (port == 0) {
    const int chosen = _http->bind_to_any_port(host);
    if (chosen > 0) return chosen;
  } else if (_http->bind_to_port(host, port)) {
    return port;
  }
  engine::Log::Error("devserver", "cannot listen on " + host + ":" + std::to_string(port));
  return std::nullopt;
}

void DevServer::Run() {
  _running = true;
  if (!_stopRequested) _http->listen_after_bind();
  _running = false;
}

void DevServer::Stop() {
  _stopRequested = true;
  while (_running) {
    _http->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace devserver
