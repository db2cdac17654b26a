// roomd relaying 100 rooms of 8 clients on loopback: each client streams 2 objects at 10 per
// second and sends 20 calls per second to the others of its room. Reports delivered messages per
// second and the p50/p99 delivery latency (send to receipt on another client), next to a bare
// ENet echo of the same per-client traffic (send to receipt of the echo). Each run is bounded:
// set-up, 1 s of warm-up, 3 s measured.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/room/protocol/ViewIds.h"
#include "platform/room/transport/EnetRuntime.h"
#include "platform/room/transport/RoomTransport.h"
#include "tools/roomd/RoomServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;

constexpr int kRooms = 100;
constexpr int kPerRoom = 8;
constexpr int kClients = kRooms * kPerRoom;
constexpr int kThreads = 4;            // client threads; the server has its own
constexpr auto kCallPeriod = 50ms;     // 20 calls per second
constexpr auto kStreamPeriod = 100ms;  // 10 stream ticks per second, 2 objects each
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 3s;
constexpr auto kSetUpLimit = 20s;

const Clock::time_point kEpoch = Clock::now();

int32_t NowMicros() {
  return static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kEpoch).count());
}

// Latencies seen by one client thread inside the measured window.
struct Samples {
  std::vector<int32_t> micros;
  void Add(int32_t sentMicros, int32_t windowStart, int32_t windowEnd) {
    int32_t now = NowMicros();
    if (now >= windowStart && now < windowEnd) micros.push_back(now - sentMicros);
  }
};

struct Result {
  double messagesPerSecond = 0;
  double p50 = 0;
  double p99 = 0;
};

Result Summarise(std::vector<Samples>& perThread) {
  std::vector<int32_t> all;
  for (auto& s : perThread) all.insert(all.end(), s.micros.begin(), s.micros.end());
  Result r;
  if (all.empty()) return r;
  std::sort(all.begin(), all.end());
  r.messagesPerSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(kMeasured).count();
  r.p50 = all[all.size() / 2];
  r.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return r;
}

// Runs `step(thread, windowStart, windowEnd)` on every client thread until the window closes.
void RunWindow(const std::function<void(int, int32_t, int32_t)>& step) {
  int32_t start = NowMicros() + static_cast<int32_t>(std::chrono::microseconds(kWarmUp).count());
  int32_t end = start + static_cast<int32_t>(std::chrono::microseconds(kMeasured).count());
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (NowMicros() < end) {
        auto passStart = Clock::now();
        step(t, start, end);
        if (Clock::now() - passStart < 1ms) std::this_thread::sleep_for(500us);
      }
    });
  }
  for (auto& th : threads) th.join();
}

void SetCounters(benchmark::State& state, const Result& r) {
  state.counters["msgs_per_s"] = r.messagesPerSecond;
  state.counters["p50_us"] = r.p50;
  state.counters["p99_us"] = r.p99;
}

// ---- bare ENet echo ------------------------------------------------------------------------

struct EchoClient {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  Clock::time_point nextCall, nextStream;
};

// Payload: sent micros, then padding to the size of the room messages.
ENetPacket* EchoPacket(size_t size, bool reliable) {
  std::vector<uint8_t> bytes(size, 0);
  int32_t now = NowMicros();
  std::memcpy(bytes.data(), &now, sizeof(now));
  return enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

void ServiceEcho(EchoClient& c, Samples& samples, int32_t start, int32_t end) {
  ENetEvent event;
  while (enet_host_service(c.host, &event, 0) > 0) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) c.connected = true;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      int32_t sent = 0;
      std::memcpy(&sent, event.packet->data, sizeof(sent));
      samples.Add(sent, start, end);
      enet_packet_destroy(event.packet);
    }
  }
}

void SendOrFree(ENetPeer* peer, uint8_t channel, ENetPacket* packet) {
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

void SendEchoTraffic(EchoClient& c) {
  auto now = Clock::now();
  if (now >= c.nextCall) {
    c.nextCall += kCallPeriod;
    SendOrFree(c.peer, 0, EchoPacket(48, true));
  }
  if (now >= c.nextStream) {
    c.nextStream += kStreamPeriod;
    for (int object = 0; object < 2; ++object) SendOrFree(c.peer, 1, EchoPacket(40, false));
  }
}

void BM_EnetEchoBaseline(benchmark::State& state) {
  platform::room::EnetRuntime::Initialize();
  Result result;
  for (auto _ : state) {
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    ENetHost* server = enet_host_create(&address, kClients + 16, 2, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(server->socket, &bound);
    std::atomic<bool> stop = false;
    std::thread serverThread([&] {
      ENetEvent event;
      while (!stop) {
        if (enet_host_service(server, &event, 1) <= 0) continue;
        do {
          if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
          SendOrFree(event.peer, event.channelID, event.packet);
        } while (enet_host_check_events(server, &event) > 0);
      }
    });

    std::vector<std::vector<EchoClient>> clients(kThreads, std::vector<EchoClient>(kClients / kThreads));
    std::vector<Samples> samples(kThreads);
    auto deadline = Clock::now() + kSetUpLimit;
    for (auto& group : clients) {
      for (auto& c : group) {
        c.host = enet_host_create(nullptr, 1, 2, 0, 0);
        c.peer = enet_host_connect(c.host, &bound, 2, 0);
      }
    }
    bool allConnected = false;
    while (!allConnected && Clock::now() < deadline) {
      allConnected = true;
      for (auto& group : clients) {
        for (auto& c : group) {
          ServiceEcho(c, samples[0], 0, 0);
          allConnected = allConnected && c.connected;
        }
      }
      std::this_thread::sleep_for(1ms);
    }
    auto begin = Clock::now();
    for (auto& group : clients) {
      for (size_t i = 0; i < group.size(); ++i) {
        group[i].nextCall = begin + kCallPeriod * i / group.size();
        group[i].nextStream = begin + kStreamPeriod * i / group.size();
      }
    }
    RunWindow([&](int t, int32_t start, int32_t end) {
      for (auto& c : clients[t]) {
        SendEchoTraffic(c);
        ServiceEcho(c, samples[t], start, end);
      }
    });
    result = Summarise(samples);
    for (auto& group : clients) {
      for (auto& c : group) {
        enet_peer_disconnect_now(c.peer, 1);
        enet_host_destroy(c.host);
      }
    }
    stop = true;
    serverThread.join();
    enet_host_destroy(server);
    state.counters["connected"] = allConnected ? 1 : 0;
  }
  SetCounters(state, result);
}

// ---- roomd relay ---------------------------------------------------------------------------

struct RoomClient {
  platform::room::RoomTransport transport;
  int room = 0;
  bool creator = false;
  bool atMaster = false;
  bool joined = false;
  int32_t seq = 0;
  Clock::time_point nextCall, nextStream;
};

void ServiceRoomClient(RoomClient& c, Samples& samples, int32_t start, int32_t end) {
  c.transport.Service();
  while (auto event = c.transport.Poll()) {
    if (std::holds_alternative<ToClient::ConnectedToMaster>(*event)) c.atMaster = true;
    if (std::holds_alternative<ToClient::JoinedRoom>(*event)) c.joined = true;
    if (const auto* rpc = std::get_if<ToClient::Rpc>(&*event)) {
      if (const int32_t* sent = rpc->args.at(0).Get<int32_t>()) samples.Add(*sent, start, end);
    }
    if (const auto* stream = std::get_if<ToClient::Stream>(&*event)) {
      for (const auto& entry : stream->entries) {
        if (entry.values.size() == 3) {
          if (const int32_t* sent = entry.values[2].Get<int32_t>()) samples.Add(*sent, start, end);
        }
      }
    }
  }
}

void SendRoomTraffic(RoomClient& c) {
  int32_t first = protocol::ViewIds::ForActor(c.transport.LocalActor(), 1);
  auto now = Clock::now();
  if (now >= c.nextCall) {
    c.nextCall += kCallPeriod;
    c.transport.SendRpc(
        {first, "RpcPlayHitColorEffect", protocol::RpcTarget::Others, 0, {NowMicros(), c.seq++}});
  }
  if (now >= c.nextStream) {
    c.nextStream += kStreamPeriod;
    int32_t sent = NowMicros();
    c.transport.SendStreams({{first, {engine::Vector3{1, 0, 2}, engine::Quaternion{}, sent}},
                             {first + 1, {engine::Vector3{1, 1, 2}, engine::Quaternion{}, sent}}});
  }
}

// Pumps every client until `done` holds for all of them or the set-up limit passes.
bool PumpAll(std::vector<std::vector<std::unique_ptr<RoomClient>>>& clients, Samples& scratch,
             const std::function<bool(RoomClient&)>& done, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    bool all = true;
    for (auto& group : clients) {
      for (auto& c : group) {
        ServiceRoomClient(*c, scratch, 0, 0);
        all = all && done(*c);
      }
    }
    if (all) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

bool SetUpRooms(std::vector<std::vector<std::unique_ptr<RoomClient>>>& clients, uint16_t port) {
  Samples scratch;
  auto deadline = Clock::now() + kSetUpLimit;
  for (auto& group : clients) {
    for (auto& c : group) c->transport.Connect("127.0.0.1", port, "bench");
  }
  auto name = [](const RoomClient& c) { return "bench-" + std::to_string(c.room); };
  bool ok = PumpAll(
      clients, scratch, [](RoomClient& c) { return c.atMaster; }, deadline);
  for (auto& group : clients) {
    for (auto& c : group) {
      if (c->creator) c->transport.CreateRoom({name(*c), kPerRoom, {}, {}});
    }
  }
  ok = ok && PumpAll(
                 clients, scratch, [](RoomClient& c) { return !c.creator || c.joined; }, deadline);
  for (auto& group : clients) {
    for (auto& c : group) {
      if (!c->creator) c->transport.JoinRoom(name(*c));
    }
  }
  ok = ok && PumpAll(
                 clients, scratch, [](RoomClient& c) { return c.joined; }, deadline);
  for (auto& group : clients) {
    for (auto& c : group) {
      int32_t first = protocol::ViewIds::ForActor(c->transport.LocalActor(), 1);
      c->transport.Instantiate({{first}, "Prefabs/Tank", {}, {}, 0, {}});
      c->transport.Instantiate({{first + 1}, "Prefabs/Turret", {}, {}, 0, {}});
    }
  }
  PumpAll(
      clients, scratch, [](RoomClient&) { return false; }, Clock::now() + 200ms);
  return ok;
}

void BM_RoomdRelay(benchmark::State& state) {
  engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Error);
  Result result;
  for (auto _ : state) {
    roomd::RoomServer server({});
    if (!server.Start()) {
      state.SkipWithError("roomd did not start");
      return;
    }
    std::atomic<bool> stop = false;
    std::thread serverThread([&] {
      while (!stop) server.Service(1);
    });

    // Each thread drives whole rooms.
    std::vector<std::vector<std::unique_ptr<RoomClient>>> clients(kThreads);
    for (int i = 0; i < kClients; ++i) {
      auto c = std::make_unique<RoomClient>();
      c->room = i / kPerRoom;
      c->creator = i % kPerRoom == 0;
      clients[c->room % kThreads].push_back(std::move(c));
    }
    bool ready = SetUpRooms(clients, server.Port());
    auto begin = Clock::now();
    for (auto& group : clients) {
      for (size_t i = 0; i < group.size(); ++i) {
        group[i]->nextCall = begin + kCallPeriod * i / group.size();
        group[i]->nextStream = begin + kStreamPeriod * i / group.size();
      }
    }
    std::vector<Samples> samples(kThreads);
    RunWindow([&](int t, int32_t start, int32_t end) {
      for (auto& c : clients[t]) {
        SendRoomTraffic(*c);
        ServiceRoomClient(*c, samples[t], start, end);
      }
    });
    result = Summarise(samples);
    state.counters["ready"] = ready ? 1 : 0;
    roomd::ServerStats stats = server.Stats();
    state.counters["server_in"] = static_cast<double>(stats.received);
    state.counters["server_out"] = static_cast<double>(stats.delivered);
    state.counters["server_dropped"] = static_cast<double>(stats.dropped);
    clients.clear();
    stop = true;
    serverThread.join();
  }
  SetCounters(state, result);
}

BENCHMARK(BM_EnetEchoBaseline)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomdRelay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
