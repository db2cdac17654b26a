// The server client's own work around one request, next to bare OpenSSL and nlohmann doing the same:
// encoding the largest request (a match report: JSON, cipher, form encoding) and reading a full
// configuration reply (cipher, JSON, envelope, every record). The reply is the one the development
// server writes from content/server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/common/EvpBaseline.h"
#include "engine/core/Log.h"
#include "game/net/Encoder.h"
#include "game/net/NetSettings.h"
#include "game/net/WebProtocolManager.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/PlayMessages.h"
#include "platform/json/JsonText.h"

namespace {

using platform::json::Json;
namespace ToServer = WebProtocol::ToServer;
namespace ToClient = WebProtocol::ToClient;

// Uses the same key and IV settings as the game. Get() is dereferenced without a check here
// because main has already refused to run without settings.
std::string EvpEncryptToBase64(const std::string& plain) {
  return bench::EvpBaseline::EncryptToBase64(plain, NetSettings::Get()->EncoderKey(),
                                             NetSettings::Get()->EncoderIv());
}

std::string EvpDecryptFromBase64(const std::string& text) {
  return bench::EvpBaseline::DecryptFromBase64(text, NetSettings::Get()->EncoderKey(),
                                               NetSettings::Get()->EncoderIv());
}

// The form encoding the HTTP client applies to the one field.
std::string FormBody(CURL* curl, const std::string& name, const std::string& value) {
  // Escaping matters for Base64 text: a bare + in a form body reads as a space, so a+b= has to
  // travel as a%2Bb%3D. The length is passed explicitly, and curl falls back to strlen when it is
  // 0.
  char* escapedName = curl_easy_escape(curl, name.data(), static_cast<int>(name.size()));
  char* escapedValue = curl_easy_escape(curl, value.data(), static_cast<int>(value.size()));
  std::string body = std::string(escapedName) + "=" + escapedValue;
  // curl allocated both strings, so they go back through curl_free, and only after body has copied
  // them.
  curl_free(escapedName);
  curl_free(escapedValue);
  return body;
}

// A full match report: every tank kind destroyed, a skill used.
ToServer::EndPlay MatchReport() {
  ToServer::EndPlay report;
  report.user_idx = 1234567;
  report.use_tank_idx = 3;
  // Seven entries, tank 1 with a count of 3 up to tank 7 with 21, so the list part of the report
  // is at its fullest here.
  for (int tank = 1; tank <= 7; ++tank) report.destroy_tank_idxes.emplace_back(tank, tank * 3);
  report.destroy_streak = 6;
  report.destroy_woodbox = 14;
  report.destroy_wood = 22;
  report.destroy_lamp = 9;
  report.big_crown = 3;
  report.crown = 41;
  report.gold = 780;
  report.duration = 179;
  report.attack_damage = 12840;
  report.receive_damage = 9310;
  // The skill record is empty until emplace creates it, so this has to come before its fields are
  // set. BM_BareEncodeMatchReport relies on it being present.
  report.use_skill_idx.emplace();
  report.use_skill_idx->skill_idx = 4;
  report.use_skill_idx->count = 1;
  // Called last, once all the fields hold their values, and before the report is copied or sent.
  report.Init();
  return report;
}

void BM_ClientEncodeMatchReport(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  WebProtocolManager transport;
  transport.SetIsEncrypt(true);
  // The transport takes ownership of the request, so the reference below stays valid as long as
  // the transport keeps it. Building the report is left out of the timing.
  transport.SetRequest(std::make_unique<ToServer::EndPlay>(MatchReport()));
  const WebProtocol::Request& request = *transport.GetRequest();
  for (auto _ : state) {
    // The timed path is the whole client side of sending: write the JSON, encrypt it, wrap it in
    // an HTTP request and escape its one form field. Nothing goes over the network; the URL is
    // only text.
    const std::string body = Encoder::AES_encrypt(platform::json::JsonText::Dump(*request.GetRequestData()));
    const platform::http::HttpRequest http =
        transport.MakeHttpRequest("http://127.0.0.1:8080/user/1/play/end", body);
    benchmark::DoNotOptimize(FormBody(curl, http.formField->name, http.formField->value));
  }
  curl_easy_cleanup(curl);
}

void BM_BareEncodeMatchReport(benchmark::State& state) {
  CURL* curl = curl_easy_init();
  const ToServer::EndPlay report = MatchReport();
  // Encrypted once outside the loop, so each iteration pays only for escaping the field name, not
  // for encrypting it.
  const std::string fieldName = EvpEncryptToBase64("request");
  for (auto _ : state) {
    // The object is rebuilt from the report in every iteration, because turning the fields into
    // JSON is part of the work being compared. The user number is not among the keys.
    Json body = Json::object();
    body["use_tank_idx"] = report.use_tank_idx;
    Json destroyed = Json::array();
    for (const auto& entry : report.destroy_tank_idxes)
      destroyed.push_back({{"tank_idx", entry.tank_idx}, {"count", entry.count}});
    body["destroy_tank_idxes"] = std::move(destroyed);
    // Only the first entry names its type; the others are plain braces converted to that same pair
    // type, so a new field must have a value that fits it.
    for (const auto& [key, value] : {std::pair{"destroy_streak", report.destroy_streak},
                                     {"destroy_woodbox", report.destroy_woodbox},
                                     {"destroy_wood", report.destroy_wood},
                                     {"destroy_lamp", report.destroy_lamp},
                                     {"big_crown", report.big_crown},
                                     {"crown", report.crown},
                                     {"gold", report.gold},
                                     {"duration", report.duration},
                                     {"attack_damage", report.attack_damage},
                                     {"receive_damage", report.receive_damage}}) {
      body[key] = value;
    }
    body["use_skill_idx"] = {{"skill_idx", report.use_skill_idx->skill_idx},
                             {"count", report.use_skill_idx->count}};
    benchmark::DoNotOptimize(FormBody(curl, fieldName, EvpEncryptToBase64(body.dump())));
  }
  curl_easy_cleanup(curl);
}

std::string ConfigEnvelope() {
  // The file is pasted in as text and never parsed here, so it has to be one complete JSON value.
  // If it cannot be read, the envelope ends in an empty data member and is not valid JSON.
  std::ifstream file(std::string(VORRAK_NET_FIXTURES) + "/get_config_data.json");
  std::stringstream data;
  data << file.rdbuf();
  return "{\"code\":0,\"message\":\"success\",\"data\":" + data.str() + "}";
}

void BM_ClientDecodeConfigReply(benchmark::State& state) {
  const std::string envelope = ConfigEnvelope();
  platform::http::HttpResponse www;
  www.status = 200;
  // The reply is encrypted by the baseline and decrypted by the client, so the check below also
  // shows that the two agree on cipher, key and IV.
  www.body = EvpEncryptToBase64(envelope);
  WebProtocolManager transport;
  transport.SetIsEncrypt(true);
  auto request = std::make_unique<ToServer::GetConfig>();
  request->Init();
  transport.SetRequest(std::move(request));
  // One untimed pass makes sure the loop will measure a full read and not an error path. The code
  // is tested first, so the cast to the configuration type happens only for a successful reply,
  // and an empty tank list counts as a failure as well.
  if (auto check = transport.PreProcessResponse(www);
      check->code != 0 || static_cast<ToClient::GetConfig&>(*check).configTanks.empty()) {
    state.SkipWithError("the configuration reply does not parse");
    return;
  }
  // The same response and the same pending request serve every iteration, so each one repeats the
  // whole read: decryption, JSON, envelope and records.
  for (auto _ : state) benchmark::DoNotOptimize(transport.PreProcessResponse(www));
  // Counts the bytes of the plain envelope, as the other two decoding benchmarks do, so the three
  // rates share one scale.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * envelope.size()));
}

void BM_BareDecodeConfigReply(benchmark::State& state) {
  const std::string envelope = ConfigEnvelope();
  const std::string body = EvpEncryptToBase64(envelope);
  // Stops at the parsed JSON tree and builds no records, so its fair counterpart is
  // BM_ClientDecryptAndParseConfigReply, not the full client read.
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(EvpDecryptFromBase64(body)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * envelope.size()));
}

// The first two steps of the client's read alone, to tell them from the records' share.
void BM_ClientDecryptAndParseConfigReply(benchmark::State& state) {
  const std::string envelope = ConfigEnvelope();
  const std::string body = EvpEncryptToBase64(envelope);
  // Subtract this time from that of BM_ClientDecodeConfigReply to see what the envelope and the
  // records cost.
  for (auto _ : state) benchmark::DoNotOptimize(platform::json::JsonText::Parse(Encoder::AES_decrypt(body)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * envelope.size()));
}

BENCHMARK(BM_ClientEncodeMatchReport);
BENCHMARK(BM_BareEncodeMatchReport);
BENCHMARK(BM_ClientDecodeConfigReply);
BENCHMARK(BM_ClientDecryptAndParseConfigReply);
BENCHMARK(BM_BareDecodeConfigReply);

}  // namespace

// A main of its own instead of BENCHMARK_MAIN, because two things must happen before any benchmark
// runs: console logging is switched off so it does not distort the timings, and the settings are
// loaded, with exit code 1 if there are none.
int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  if (NetSettings::Get() == nullptr) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
