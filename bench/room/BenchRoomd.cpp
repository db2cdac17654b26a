// roomd against a bare ENet relay of the same fan-out, in the same run, on loopback: 100 rooms of
// 8 clients; each client streams 2 objects in one tick and sends calls to the others of its room.
// Match traffic is 10 ticks and 5 calls a second per client; the argument multiplies both (3: three
// times match traffic, 6: an overload). The clients of both are bare ENet peers of the same cost
// (roomd's speak its protocol), so the servers are what is compared. Reports values delivered per
// second (calls and stream entries received by other clients; 140k/s is all of match traffic), the
// p50/p99 delivery latency (send to receipt on another client), reliable calls lost (every call
// must reach the 7 others once the senders stop and the traffic drains), the server thread's CPU
// seconds and its datagrams. Each run is bounded: set-up, 1 s of warm-up, 3 s measured, at most
// 3 s of draining.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/protocol/ViewIds.h"
#include "platform/room/transport/EnetPackets.h"
#include "platform/room/transport/EnetRuntime.h"
#include "tools/roomd/RoomServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;
using protocol::MessageCodec;

constexpr int kRooms = 100;
constexpr int kPerRoom = 8;
constexpr int kClients = kRooms * kPerRoom;
constexpr int kThreads = 8;  // client threads; the server has its own
constexpr auto kMatchCallPeriod = 200ms;
constexpr auto kMatchStreamPeriod = 100ms;
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 3s;
constexpr auto kDrainLimit = 3s;
constexpr auto kSetUpLimit = 30s;
// A client between sends looks for what arrived this often, like a game frame: servicing 800
// sockets without pause would make the client threads, not the server, the bottleneck.
constexpr auto kServicePeriod = 2ms;

const Clock::time_point kEpoch = Clock::now();

int32_t NowMicros() {
  return static_cast<int32_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kEpoch).count());
}

// What one client thread saw.
struct Samples {
  int32_t windowStart = 0;
  int32_t windowEnd = 0;
  std::vector<int32_t> latencies;  // micros, of values received inside the window
  std::atomic<uint64_t> callsSent = 0;
  std::atomic<uint64_t> callsReceived = 0;

  void Received(int32_t sentMicros, int values) {
    int32_t now = NowMicros();
    if (now < windowStart || now >= windowEnd) return;
    for (int i = 0; i < values; ++i) latencies.push_back(now - sentMicros);
  }
};

struct Result {
  double valuesPerSecond = 0;
  double p50 = 0;
  double p99 = 0;
  int64_t callsLost = 0;
};

// Calls sent but not (yet) received by each of the 7 others.
int64_t CallsMissing(const std::vector<Samples>& perThread) {
  uint64_t sent = 0, received = 0;
  for (const Samples& s : perThread) {
    sent += s.callsSent;
    received += s.callsReceived;
  }
  return static_cast<int64_t>(sent * (kPerRoom - 1)) - static_cast<int64_t>(received);
}

// Once the client threads are done.
Result Summarise(const std::vector<Samples>& perThread) {
  std::vector<int32_t> all;
  for (const Samples& s : perThread) all.insert(all.end(), s.latencies.begin(), s.latencies.end());
  Result r;
  r.callsLost = CallsMissing(perThread);
  if (all.empty()) return r;
  std::sort(all.begin(), all.end());
  r.valuesPerSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(kMeasured).count();
  r.p50 = all[all.size() / 2];
  r.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return r;
}

// CPU seconds the calling thread has used.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SetCounters(benchmark::State& state, const Result& r) {
  state.counters["values_per_s"] = r.valuesPerSecond;
  state.counters["p50_us"] = r.p50;
  state.counters["p99_us"] = r.p99;
  state.counters["calls_lost"] = static_cast<double>(r.callsLost);
}

// Traffic of one client: when its next call and its next stream tick are due.
struct Schedule {
  Clock::duration callPeriod;
  Clock::duration streamPeriod;
  Clock::time_point nextCall;
  Clock::time_point nextStream;

  Clock::time_point nextService;

  bool CallDue(Clock::time_point now) { return Due(now, nextCall, callPeriod); }
  bool StreamDue(Clock::time_point now) { return Due(now, nextStream, streamPeriod); }
  // After a send the client is serviced at once, so that what it sent leaves.
  bool ServiceDue(Clock::time_point now, bool sent) {
    if (!sent && now < nextService) return false;
    nextService = now + kServicePeriod;
    return true;
  }

 private:
  static bool Due(Clock::time_point now, Clock::time_point& next, Clock::duration period) {
    if (now < next) return false;
    next += period;
    if (next < now) next = now + period;  // a late thread does not burst to catch up
    return true;
  }
};

// Spreads the clients' first sends over one period.
template <typename Client>
void StartSchedules(std::vector<std::vector<Client>>& groups, int multiplier) {
  auto begin = Clock::now();
  for (auto& group : groups) {
    for (size_t i = 0; i < group.size(); ++i) {
      Schedule& s = group[i]->schedule;
      s.callPeriod = kMatchCallPeriod / multiplier;
      s.streamPeriod = kMatchStreamPeriod / multiplier;
      s.nextCall = begin + s.callPeriod * i / group.size();
      s.nextStream = begin + s.streamPeriod * i / group.size();
    }
  }
}

// Runs every client thread through the warm-up and the measured window with traffic, then without
// traffic until `drained` holds or the drain limit passes.
void RunWindow(std::vector<Samples>& samples, const std::function<void(int, bool)>& pass,
               const std::function<bool()>& drained) {
  int32_t start = NowMicros() + static_cast<int32_t>(std::chrono::microseconds(kWarmUp).count());
  int32_t end = start + static_cast<int32_t>(std::chrono::microseconds(kMeasured).count());
  for (Samples& s : samples) {
    s.windowStart = start;
    s.windowEnd = end;
  }
  std::atomic<bool> sending = true;
  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      pthread_setname_np(pthread_self(), "bench-client");
      while (!stop) {
        auto passStart = Clock::now();
        pass(t, sending);
        if (Clock::now() - passStart < 1ms) std::this_thread::sleep_for(200us);
      }
    });
  }
  while (NowMicros() < end) std::this_thread::sleep_for(10ms);
  sending = false;
  auto drainEnd = Clock::now() + kDrainLimit;
  std::this_thread::sleep_for(100ms);
  while (Clock::now() < drainEnd && !drained()) std::this_thread::sleep_for(50ms);
  stop = true;
  for (auto& th : threads) th.join();
}

// ---- bare ENet relay --------------------------------------------------------------------------

// Payload of both kinds: kind, sender, sent micros, then padding to the size of roomd's messages.
struct RelayHeader {
  uint8_t kind;  // 0: call, 1: stream tick of two objects
  int32_t sender;
  int32_t sentMicros;
};
constexpr size_t kRelayCallBytes = 44;    // an Rpc to Others with two int arguments
constexpr size_t kRelayStreamBytes = 84;  // a Stream of two entries (position, rotation, time)

struct RelayClient {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  int id = 0;
  bool connected = false;
  Schedule schedule;
};

void SendOrFree(ENetPeer* peer, uint8_t channel, ENetPacket* packet) {
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

ENetPacket* RelayPacket(uint8_t kind, int32_t sender) {
  std::vector<uint8_t> bytes(kind == 0 ? kRelayCallBytes : kRelayStreamBytes, 0);
  RelayHeader header{kind, sender, NowMicros()};
  std::memcpy(bytes.data(), &header, sizeof(header));
  return enet_packet_create(bytes.data(), bytes.size(),
                            kind == 0 ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
}

void ServiceRelayClient(RelayClient& c, Samples& samples, bool sending) {
  auto now = Clock::now();
  bool sent = false;
  if (sending && c.connected && c.schedule.CallDue(now)) {
    SendOrFree(c.peer, 0, RelayPacket(0, c.id));
    ++samples.callsSent;
    sent = true;
  }
  if (sending && c.connected && c.schedule.StreamDue(now)) {
    SendOrFree(c.peer, 1, RelayPacket(1, c.id));
    sent = true;
  }
  if (!c.schedule.ServiceDue(now, sent)) return;
  ENetEvent event;
  while (enet_host_service(c.host, &event, 0) > 0) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) c.connected = true;
    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    RelayHeader header;
    std::memcpy(&header, event.packet->data, sizeof(header));
    if (header.kind == 0) ++samples.callsReceived;
    samples.Received(header.sentMicros, header.kind == 0 ? 1 : 2);  // a call, or a tick of two entries
    enet_packet_destroy(event.packet);
  }
}

// Forwards every packet to the other members of the sender's room (the connect data).
class BareRelay {
 public:
  BareRelay() {
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    _host = enet_host_create(&address, kClients + 16, 2, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(_host->socket, &bound);
    _port = bound.port;
    _rooms.resize(kRooms);
    _thread = std::thread([this] { Run(); });
  }
  ~BareRelay() {
    Stop();
    enet_host_destroy(_host);
  }
  uint16_t Port() const { return _port; }
  uint64_t DatagramsOut() const { return _host->totalSentPackets; }
  uint64_t DatagramsIn() const { return _host->totalReceivedPackets; }
  // The CPU seconds the relay used.
  double Stop() {
    if (_thread.joinable()) {
      _stop = true;
      _thread.join();
    }
    return _cpuSeconds;
  }

 private:
  void Run() {
    pthread_setname_np(pthread_self(), "bench-server");
    ENetEvent event;
    while (!_stop) {
      if (enet_host_service(_host, &event, 1) <= 0) continue;
      do {
        Handle(event);
      } while (enet_host_check_events(_host, &event) > 0);
    }
    _cpuSeconds = ThreadCpuSeconds();
  }

  void Handle(const ENetEvent& event) {
    if (event.type == ENET_EVENT_TYPE_CONNECT)
      event.peer->data = reinterpret_cast<void*>(uintptr_t{event.data});
    auto& room = _rooms.at(reinterpret_cast<uintptr_t>(event.peer->data));
    if (event.type == ENET_EVENT_TYPE_CONNECT) room.push_back(event.peer);
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) std::erase(room, event.peer);
    if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
    for (ENetPeer* member : room) {
      if (member != event.peer) enet_peer_send(member, event.channelID, event.packet);
    }
    if (event.packet->referenceCount == 0) enet_packet_destroy(event.packet);
  }

  ENetHost* _host = nullptr;
  uint16_t _port = 0;
  std::vector<std::vector<ENetPeer*>> _rooms;
  std::atomic<bool> _stop = false;
  double _cpuSeconds = 0;
  std::thread _thread;
};

void BM_EnetRelay(benchmark::State& state) {
  platform::room::EnetRuntime::Initialize();
  const int multiplier = static_cast<int>(state.range(0));
  Result result;
  for (auto _ : state) {
    BareRelay relay;
    std::vector<std::vector<std::unique_ptr<RelayClient>>> clients(kThreads);
    for (int i = 0; i < kClients; ++i) {
      auto c = std::make_unique<RelayClient>();
      c->id = i;
      c->host = enet_host_create(nullptr, 1, 2, 0, 0);
      ENetAddress address{};
      enet_address_set_host(&address, "127.0.0.1");
      address.port = relay.Port();
      c->peer = enet_host_connect(c->host, &address, 2, static_cast<enet_uint32>(i / kPerRoom));
      clients[(i / kPerRoom) % kThreads].push_back(std::move(c));
    }
    std::vector<Samples> samples(kThreads);
    auto deadline = Clock::now() + kSetUpLimit;
    bool ready = false;
    while (!ready && Clock::now() < deadline) {
      ready = true;
      for (auto& group : clients) {
        for (auto& c : group) {
          ServiceRelayClient(*c, samples[0], false);
          ready = ready && c->connected;
        }
      }
      std::this_thread::sleep_for(1ms);
    }
    StartSchedules(clients, multiplier);
    RunWindow(
        samples,
        [&](int t, bool sending) {
          for (auto& c : clients[t]) ServiceRelayClient(*c, samples[t], sending);
        },
        [&] { return CallsMissing(samples) <= 0; });
    result = Summarise(samples);
    state.counters["server_cpu_s"] = relay.Stop();
    state.counters["dgrams_out"] = static_cast<double>(relay.DatagramsOut());
    state.counters["dgrams_in"] = static_cast<double>(relay.DatagramsIn());
    for (auto& group : clients) {
      for (auto& c : group) {
        enet_peer_disconnect_now(c->peer, 1);
        enet_host_destroy(c->host);
      }
    }
    state.counters["ready"] = ready ? 1 : 0;
  }
  SetCounters(state, result);
}

// ---- roomd -------------------------------------------------------------------------------------

// A client of roomd as cheap as the relay's: a bare ENet peer that sends the protocol's messages and
// decodes what it receives, without the client layer's event queue. The servers are what is compared.
struct RoomClient {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  int room = 0;
  bool creator = false;
  bool atMaster = false;
  bool joined = false;
  int32_t actor = 0;
  int32_t seq = 0;
  Schedule schedule;

  ~RoomClient() {
    if (peer != nullptr) enet_peer_disconnect_now(peer, 1);
    if (host != nullptr) enet_host_destroy(host);
  }
};

void SendMessage(RoomClient& c, protocol::Channel channel, const ToServer::Message& message) {
  std::vector<uint8_t> bytes;
  if (MessageCodec::Encode(message, bytes)) platform::room::EnetPackets::Send(c.peer, channel, bytes);
}

void Handle(RoomClient& c, const ToClient::Message& message, Samples& samples) {
  if (std::holds_alternative<ToClient::ConnectedToMaster>(message)) c.atMaster = true;
  if (const auto* joined = std::get_if<ToClient::JoinedRoom>(&message)) {
    c.joined = true;
    c.actor = joined->localActor;
  }
  if (const auto* rpc = std::get_if<ToClient::Rpc>(&message)) {
    ++samples.callsReceived;
    if (const int32_t* sent = rpc->args.at(0).Get<int32_t>()) samples.Received(*sent, 1);
  }
  if (const auto* stream = std::get_if<ToClient::Stream>(&message)) {
    for (const auto& entry : stream->entries) {
      if (entry.values.size() != 3) continue;
      if (const int32_t* sent = entry.values[2].Get<int32_t>()) samples.Received(*sent, 1);
    }
  }
}

void Receive(RoomClient& c, Samples& samples) {
  ENetEvent event;
  while (enet_host_service(c.host, &event, 0) > 0) {
    if (event.type == ENET_EVENT_TYPE_CONNECT)
      SendMessage(c, protocol::Channel::Reliable, ToServer::Hello{"bench"});
    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    ToClient::Message message;
    if (MessageCodec::Decode(std::span<const uint8_t>(event.packet->data, event.packet->dataLength),
                             message)) {
      Handle(c, message, samples);
    }
    enet_packet_destroy(event.packet);
  }
}

void ServiceRoomClient(RoomClient& c, Samples& samples, bool sending) {
  int32_t first = protocol::ViewIds::ForActor(c.actor, 1);
  auto now = Clock::now();
  bool sent = false;
  if (sending && c.schedule.CallDue(now)) {
    SendMessage(c, protocol::Channel::Reliable,
                ToServer::Rpc{
                    first, "RpcPlayHitColorEffect", protocol::RpcTarget::Others, 0, {NowMicros(), c.seq++}});
    ++samples.callsSent;
    sent = true;
  }
  if (sending && c.schedule.StreamDue(now)) {
    int32_t micros = NowMicros();
    SendMessage(c, protocol::Channel::Stream,
                ToServer::Stream{{{first, {engine::Vector3{1, 0, 2}, engine::Quaternion{}, micros}},
                                  {first + 1, {engine::Vector3{1, 1, 2}, engine::Quaternion{}, micros}}}});
    sent = true;
  }
  if (c.schedule.ServiceDue(now, sent)) Receive(c, samples);
}

using RoomGroups = std::vector<std::vector<std::unique_ptr<RoomClient>>>;

// Pumps every client until `done` holds for all of them or the deadline passes.
bool PumpAll(RoomGroups& clients, const std::function<bool(RoomClient&)>& done, Clock::time_point deadline) {
  Samples scratch;
  while (Clock::now() < deadline) {
    bool all = true;
    for (auto& group : clients) {
      for (auto& c : group) {
        Receive(*c, scratch);
        all = all && done(*c);
      }
    }
    if (all) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

bool SetUpRooms(RoomGroups& clients, uint16_t port) {
  auto deadline = Clock::now() + kSetUpLimit;
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  auto each = [&](const std::function<void(RoomClient&)>& f) {
    for (auto& group : clients) {
      for (auto& c : group) f(*c);
    }
  };
  each([&](RoomClient& c) {
    c.host = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
    c.peer = enet_host_connect(c.host, &address, protocol::kChannelCount, protocol::kProtocolVersion);
  });
  auto name = [](const RoomClient& c) { return "bench-" + std::to_string(c.room); };
  bool ok = PumpAll(
      clients, [](RoomClient& c) { return c.atMaster; }, deadline);
  each([&](RoomClient& c) {
    if (c.creator)
      SendMessage(c, protocol::Channel::Reliable, ToServer::CreateRoom{name(c), kPerRoom, {}, {}});
  });
  ok = ok && PumpAll(
                 clients, [](RoomClient& c) { return !c.creator || c.joined; }, deadline);
  each([&](RoomClient& c) {
    if (!c.creator) SendMessage(c, protocol::Channel::Reliable, ToServer::JoinRoom{name(c)});
  });
  ok = ok && PumpAll(
                 clients, [](RoomClient& c) { return c.joined; }, deadline);
  each([](RoomClient& c) {
    int32_t first = protocol::ViewIds::ForActor(c.actor, 1);
    SendMessage(c, protocol::Channel::Reliable,
                ToServer::Instantiate{{first}, "Prefabs/Tank", {}, {}, 0, {}});
    SendMessage(c, protocol::Channel::Reliable,
                ToServer::Instantiate{{first + 1}, "Prefabs/Turret", {}, {}, 0, {}});
  });
  PumpAll(
      clients, [](RoomClient&) { return false; }, Clock::now() + 300ms);
  return ok;
}

void BM_RoomdRelay(benchmark::State& state) {
  engine::Log::SetMinimumConsoleLevel(engine::LogLevel::Error);
  const int multiplier = static_cast<int>(state.range(0));
  Result result;
  for (auto _ : state) {
    roomd::RoomServer server({});
    if (!server.Start()) {
      state.SkipWithError("roomd did not start");
      return;
    }
    std::atomic<bool> stop = false;
    double serverCpu = 0;
    std::thread serverThread([&] {
      pthread_setname_np(pthread_self(), "bench-server");
      while (!stop) server.Service(1);
      serverCpu = ThreadCpuSeconds();
    });
    RoomGroups clients(kThreads);
    for (int i = 0; i < kClients; ++i) {
      auto c = std::make_unique<RoomClient>();
      c->room = i / kPerRoom;
      c->creator = i % kPerRoom == 0;
      clients[c->room % kThreads].push_back(std::move(c));
    }
    bool ready = SetUpRooms(clients, server.Port());
    StartSchedules(clients, multiplier);
    std::vector<Samples> samples(kThreads);
    RunWindow(
        samples,
        [&](int t, bool sending) {
          for (auto& c : clients[t]) ServiceRoomClient(*c, samples[t], sending);
        },
        [&] { return CallsMissing(samples) <= 0; });
    result = Summarise(samples);
    state.counters["ready"] = ready ? 1 : 0;
    roomd::ServerStats stats = server.Stats();
    state.counters["server_dropped"] = static_cast<double>(stats.dropped);
    state.counters["dgrams_out"] = static_cast<double>(stats.datagramsOut);
    state.counters["dgrams_in"] = static_cast<double>(stats.datagramsIn);
    stop = true;
    serverThread.join();
    state.counters["server_cpu_s"] = serverCpu;
    clients.clear();
    for (int i = 0; i < 10; ++i) server.Service(1);
  }
  SetCounters(state, result);
}

// Side by side at each load.
BENCHMARK(BM_EnetRelay)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomdRelay)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EnetRelay)->Arg(3)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomdRelay)->Arg(3)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_EnetRelay)->Arg(6)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RoomdRelay)->Arg(6)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
