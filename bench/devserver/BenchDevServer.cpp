// The DEV game server in this process on loopback, driven by 8 client threads, each signed in to
// an account of its own and asking GET /user over one keep-alive connection, as the game's lobby
// does. Reports requests per second and the p50/p99 time a client waits for its reply. Each run is
// bounded: set-up, 1 s of warm-up, 4 s measured.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/json/JsonText.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/EnvelopeCodec.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kClients = 8;
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 4s;
// The clients' codec and the server's configuration both take this key and IV. They must stay the
// same on both sides, or neither could read what the other sends.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kIv = "fedcba9876543210";

// The rate and the percentiles cover the measured window only, while failures also count sign-in
// and warm-up.
struct Result {
  double requestsPerSecond = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  int failures = 0;
};

// Signs in with its own device id; the cookie and user number of the account, or empty.
std::pair<std::string, int64_t> SignIn(httplib::Client& http, const devserver::EnvelopeCodec& codec, int n) {
  // The uuid is built from the client's number, so no two client threads sign in with the same
  // one.
  const std::string body =
      platform::json::JsonText::Dump(platform::json::Json{{"version", "1.0.0"},
                                                          {"uuid", "bench-" + std::to_string(n)},
                                                          {"device_os", "Linux"},
                                                          {"device_model", "bench"},
                                                          {"device_name", "bench"}});
  auto reply = http.Post("/auth", codec.EncodeRequest(body), "application/x-www-form-urlencoded");
  // A reply that never arrived tests false, so the status is read only when there is one. An empty
  // cookie is what tells RunClient that the sign-in failed.
  if (!reply || reply->status != 200) return {};
  auto envelope = platform::json::JsonText::Parse(codec.DecryptReply(reply->body));
  // An HTTP 200 can still carry a refusal: the envelope's own code must be 0 before the user
  // number is read from its data.
  if (!envelope || (*envelope)["code"] != 0) return {};
  return {reply->get_header_value("Set-Cookie"), (*envelope)["data"]["user_idx"].get<int64_t>()};
}

// One client: GET /user again and again until the window closes; latencies inside the window.
void RunClient(int port, int n, Clock::time_point start, Clock::time_point end, std::vector<double>& millis,
               std::atomic<int>& failures) {
  // Each thread has its own connection and codec, so the clients share no state on their side
  // except the failure counter.
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  const devserver::EnvelopeCodec codec(kKey, kIv);
  const auto [cookie, user] = SignIn(http, codec, n);
  // Without a session there is nothing to measure: the client counts as one failure and leaves its
  // latency list empty, while the others go on.
  if (cookie.empty()) {
    ++failures;
    return;
  }
  const httplib::Headers headers{{"Cookie", cookie}};
  const std::string path = "/user/" + std::to_string(user);
  while (Clock::now() < end) {
    const auto sent = Clock::now();
    auto reply = http.Get(path.c_str(), headers);
    const auto received = Clock::now();
    if (!reply || reply->status != 200 || reply->body.empty()) ++failures;
    // A request counts only if it was sent after the warm-up and answered before the end, so one
    // that straddles either edge is left out. The time is recorded whether or not the request
    // failed, so read the percentiles together with the failures counter.
    if (sent >= start && received < end)
      millis.push_back(std::chrono::duration<double, std::milli>(received - sent).count());
  }
}

Result Measure(int port) {
  // The window is fixed before any thread starts and shared by all, so signing in uses up part of
  // the warm-up second.
  const auto start = Clock::now() + kWarmUp;
  const auto end = start + kMeasured;
  // Sized in full before the threads start: each thread appends to its own list without a lock,
  // and the references handed out stay valid because the outer vector never grows.
  std::vector<std::vector<double>> perClient(kClients);
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int n = 0; n < kClients; ++n) {
    // The number is captured by value because the loop changes n while the threads are already
    // running. The rest is captured by reference, which holds because all threads are joined
    // before this function returns.
    threads.emplace_back([&, n] { RunClient(port, n, start, end, perClient[n], failures); });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& millis : perClient) all.insert(all.end(), millis.begin(), millis.end());
  Result result;
  // Copied before the early return, so a run in which no request was measured still reports its
  // failures, with zeros for the other figures.
  result.failures = failures;
  if (all.empty()) return result;
  std::sort(all.begin(), all.end());
  result.requestsPerSecond =
      static_cast<double>(all.size()) / std::chrono::duration<double>(kMeasured).count();
  // Percentiles are picked by index from the sorted times, without interpolation: with 1000
  // samples p50 is all[500] and p99 is all[990].
  result.p50Ms = all[all.size() / 2];
  result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return result;
}

void BM_DevServerGetUser(benchmark::State& state) {
  engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Warning);
  std::string folder = (std::filesystem::temp_directory_path() / "bench-devserver-XXXXXX").string();
  // mkdtemp overwrites the X characters in place with a unique suffix, so it needs the string's
  // own writable buffer, and folder then holds the real path.
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Result result;
  for (auto _ : state) {
    devserver::DevServerConfig config;
    config.contentDirectory = devserver::DevServerOptions::DefaultContentDirectory();
    config.dataDirectory = folder;
    config.encoderKey = kKey;
    config.encoderIv = kIv;
    config.seed = 1;
    // Declared before the server, so it is destroyed after it.
    devserver::SystemClock clock;
    auto server = devserver::DevServer::Create(config, clock);
    // Port 0 lets the system choose a free port, and the one bound is what the clients connect to.
    // A server that could not be created and one that could not bind both end up as an empty port.
    const auto port = server ? server->Bind("127.0.0.1", 0) : std::nullopt;
    if (!port) {
      state.SkipWithError("the server did not start");
      // Leaves the loop instead of returning, so that the temporary folder is still removed below.
      break;
    }
    // Run keeps this thread busy until Stop is called, which leaves the benchmark's thread free to
    // drive the clients.
    std::thread serving([&server] { server->Run(); });
    result = Measure(*port);
    // Measure has already joined its clients, so nobody is waiting for a reply here. Stop has to
    // come before the join, and the join before the end of this scope, because the thread uses the
    // server by reference.
    server->Stop();
    serving.join();
  }
  std::error_code error;
  // The overload with an error code does not throw when something cannot be deleted, so the
  // counters below are still reported.
  std::filesystem::remove_all(folder, error);
  state.counters["req_per_s"] = result.requestsPerSecond;
  state.counters["p50_ms"] = result.p50Ms;
  state.counters["p99_ms"] = result.p99Ms;
  state.counters["failures"] = result.failures;
}

// One iteration is a whole run with a fixed duration, so it must not be repeated to gain
// precision. Wall time is used because the work happens on other threads.
BENCHMARK(BM_DevServerGetUser)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
