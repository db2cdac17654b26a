#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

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
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/ServerRulesLoader.h"
#include "tools/devserver/ShopHandlers.h"
#include "tools/devserver/SkillHandlers.h"
#include "tools/devserver/TankHandlers.h"
#include "tools/devserver/UserInfoHandlers.h"

namespace devserver {

// Everything the server owns, built in dependency order.
struct DevServerParts {
  DevServerParts(ConfigTables tablesIn, ServerRules rulesIn, std::unique_ptr<StoreAccess> accessIn,
                 const DevServerConfig& config, const Clock& clock)
      : tables(std::move(tablesIn)),
        rules(std::move(rulesIn)),
        access(std::move(accessIn)),
        random(config.seed),
        codec(config.encoderKey, config.encoderIv),
        context{tables, rules, sessions, random, clock, config.tutorialDone},
        dispatcher(context, *access, router, codec) {}

  ConfigTables tables;
  ServerRules rules;
  std::unique_ptr<StoreAccess> access;
  SessionStore sessions;
  Random random;
  EnvelopeCodec codec;
  Router router;
  ServerContext context;
  Dispatcher dispatcher;
};

namespace {

// Bodies past this are not read (their bytes are skipped); like those past the envelope's own
// limit they are answered with code 1.
constexpr size_t kMaxPayloadBytes = 1024 * 1024;
// Requests served at once: each keep-alive connection holds a thread while it lasts.
constexpr size_t kThreads = 16;
// Requests one connection may carry before the server closes it (it says so in the last reply).
constexpr size_t kRequestsPerConnection = 10000;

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
  ServerLog::Error("cannot use the data folder " + path);
  return false;
}

}  // namespace

std::unique_ptr<DevServer> DevServer::Create(const DevServerConfig& config, const Clock& clock) {
  if (config.encoderKey.size() != platform::crypto::AesCbc::kKeySize ||
      config.encoderIv.size() != platform::crypto::AesCbc::kIvSize) {
    ServerLog::Error("the encoder key and IV must be 32 and 16 characters");
    return nullptr;
  }
  auto tables = ConfigTablesLoader::Load(config.contentDirectory);
  if (!tables) return nullptr;
  auto rules = ServerRulesLoader::Load(config.contentDirectory, *tables);
  if (!rules || !MakeDirectory(config.dataDirectory)) return nullptr;
  auto access = StoreAccess::Open(config.dataDirectory, kThreads);
  if (!access) return nullptr;
  auto parts = std::make_unique<DevServerParts>(std::move(*tables), std::move(*rules), std::move(access),
                                                config, clock);
  RegisterOperations(parts->router);
  return std::unique_ptr<DevServer>(new DevServer(std::move(parts)));
}

DevServer::DevServer(std::unique_ptr<DevServerParts> parts)
    : _parts(std::move(parts)), _http(std::make_unique<httplib::Server>()) {
  _http->set_payload_max_length(kMaxPayloadBytes);
  // Replies leave as headers then body: without this the body waits for the client's delayed ack.
  _http->set_tcp_nodelay(true);
  _http->set_keep_alive_max_count(kRequestsPerConnection);
  _http->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  Route();
}

DevServer::~DevServer() = default;

void DevServer::Answer(const HttpRequest& request, httplib::Response& response) {
  const HttpReply reply = _parts->dispatcher.Handle(request);
  response.status = 200;
  response.set_content(reply.body, "text/plain");
  if (!reply.setCookie.empty()) response.set_header("Set-Cookie", reply.setCookie);
}

// POST bodies are read here rather than by the HTTP library, whose own form parser refuses any form
// over 8 KiB with a bare 413: the envelope's limit is the one in force.
void DevServer::Route() {
  _http->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Answer(HttpRequest{HttpMethod::Get, request.path, request.get_header_value("Cookie"), request.body},
           response);
  });
  _http->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& content) {
    HttpRequest input{HttpMethod::Post, request.path, request.get_header_value("Cookie"), {}};
    const bool whole = content([&input](const char* data, size_t length) {
      input.bodyTooLong = input.bodyTooLong || input.body.size() + length > EnvelopeCodec::kMaxBodyBytes;
      if (input.bodyTooLong) {
        input.body.clear();
      } else {
        input.body.append(data, length);
      }
      return true;  // the rest is read and dropped, so the connection stays usable
    });
    input.bodyTooLong = input.bodyTooLong || !whole;
    if (input.bodyTooLong) input.body.clear();
    Answer(input, response);
  });
}

std::optional<int> DevServer::Bind(const std::string& host, int port) {
  if (port == 0) {
    const int chosen = _http->bind_to_any_port(host);
    if (chosen > 0) return chosen;
  } else if (_http->bind_to_port(host, port)) {
    return port;
  }
  ServerLog::Error("cannot listen on " + host + ":" + std::to_string(port));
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
