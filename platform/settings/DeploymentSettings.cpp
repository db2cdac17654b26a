/*
 * Reads a JSON settings file into one object and lets single values be replaced afterwards.
 * TextSettings pairs each text key path with the field that holds it; Load, Override and the list
 * of known keys all draw on that table, so a new text setting needs its row there. Problem holds
 * the format rules and ToPort the port range, and both ways in share them. Load gives up at the
 * first bad value, while unknown keys only cause warnings.
 */
#include "platform/settings/DeploymentSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/crypto/AesCbc.h"
#include "platform/json/JsonText.h"
#include "platform/json/JsonValue.h"

namespace platform::settings {
namespace {

using json::Json;

constexpr std::string_view kPortKey = "room_service.port";

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

// The member at "group.name", or nullptr.
const Json* Lookup(const Json& root, std::string_view key) {
  // Splits at the first dot: "servers.DEV" becomes group "servers" and member "DEV". Keys need
  // that dot; without one, npos + 1 wraps to 0 and the whole key would serve as both names.
  const size_t dot = key.find('.');
  const auto group = root.find(key.substr(0, dot));
  if (group == root.end() || !group->is_object()) return nullptr;
  const auto member = group->find(key.substr(dot + 1));
  // The pointer goes into root's own storage, so it is good only while root lives unchanged.
  return member == group->end() ? nullptr : &*member;
}

// substr shortens its count to what is there, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Why `value` does not fit `key`; empty when it does. Values are never quoted back: some are secrets.
std::string Problem(std::string_view key, std::string_view value) {
  // size() counts bytes, so a character outside ASCII uses up more than one of the 32 or 16.
  if (key == "encoder.key" && value.size() != crypto::AesCbc::kKeySize) return "must be 32 characters";
  if (key == "encoder.iv" && value.size() != crypto::AesCbc::kIvSize) return "must be 16 characters";
  // Request paths begin with "/"; document kinds are appended after the analytics address.
  if (StartsWith(key, "servers.") && !value.empty() && value.back() == '/') return "must not end in \"/\"";
  // An empty analytics address is refused here, whereas the rule above lets an empty server
  // address pass.
  if (key == "analytics.url" && (value.empty() || value.back() != '/')) return "must end in \"/\"";
  return {};
}

// The range is checked before the cast, which would otherwise wrap: 65536 would become port 0.
std::optional<uint16_t> ToPort(int64_t number) {
  if (number < 1 || number > 65535) return std::nullopt;
  return static_cast<uint16_t>(number);
}

// A misspelt key in a hand-edited file would otherwise go unnoticed.
void WarnOfUnknownKeys(const Json& root, const std::string& path,
                       const std::vector<std::string_view>& known) {
  const auto warn = [&](const std::string& key) {
    if (std::find(known.begin(), known.end(), key) != known.end()) return;
    engine::Log::Warning("settings", path + ": unknown key \"" + key + "\" is ignored");
  };
  for (const auto& group : root.items()) {
    // A top-level value that is no object has no members to walk, so its bare name is checked
    // instead. An empty group gives no warning.
    if (!group.value().is_object()) {
      warn(group.key());
      continue;
    }
    for (const auto& member : group.value().items()) warn(group.key() + "." + member.key());
  }
}

void ReportBadValue(std::string_view where, std::string_view key, std::string_view problem) {
  engine::Log::Error("settings",
                     std::string(where) + ": \"" + std::string(key) + "\" " + std::string(problem));
}

}  // namespace

// Each row points into this very object, so a table must not outlive it or be used for a copy. The
// index into _baseUrls is the server type number that BaseUrl takes, which ties the four server
// rows to the order of the names in ServerType.cpp.
std::vector<DeploymentSettings::TextSetting> DeploymentSettings::TextSettings() {
  return {
      {"servers.DEV", &_baseUrls[0]},
      {"servers.TEST", &_baseUrls[1]},
      {"servers.QA", &_baseUrls[2]},
      {"servers.LIVE", &_baseUrls[3]},
      {"encoder.key", &_encoderKey},
      {"encoder.iv", &_encoderIv},
      {"connectivity.probe_url", &_probeUrl},
      {"analytics.url", &_analyticsUrl},
      {"analytics.app_key", &_analyticsAppKey},
      {"ads.app_id", &_adAppId},
      {"ads.rewarded_unit_id", &_rewardedAdUnitId},
      {"ads.interstitial_unit_id", &_interstitialAdUnitId},
      {"ads.test_device_id", &_adTestDeviceId},
      {"store.app_store_url", &_appStoreUrl},
      {"store.google_play_url", &_googlePlayUrl},
      {"web.privacy_policy_url", &_privacyPolicyUrl},
      {"web.terms_of_use_url", &_termsOfUseUrl},
      {"web.support_mail", &_supportMail},
      {"room_service.host", &_roomServiceHost},
  };
}

std::optional<DeploymentSettings> DeploymentSettings::Load(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    engine::Log::Error("settings", "cannot read the settings file " + path);
    return std::nullopt;
  }
  const std::optional<Json> root = json::JsonText::Parse(*text);
  if (!root || !root->is_object()) {
    engine::Log::Error("settings", "the settings file " + path + " is not a JSON object");
    return std::nullopt;
  }
  DeploymentSettings settings;
  for (const TextSetting& setting : settings.TextSettings()) {
    const Json* value = Lookup(*root, setting.key);
    // ToString writes straight into the field. A failure part of the way leaves the object half
    // filled, which does no harm because it is dropped with the nullopt.
    if (value == nullptr || !json::JsonValue::ToString(*value, *setting.field)) {
      ReportBadValue(path, setting.key, "is missing or not a text");
      return std::nullopt;
    }
    if (const std::string problem = Problem(setting.key, *setting.field); !problem.empty()) {
      ReportBadValue(path, setting.key, problem);
      return std::nullopt;
    }
  }
  const Json* portValue = Lookup(*root, kPortKey);
  int64_t number = 0;
  // A missing value, one that ToInt64 refuses and one outside the range all end as an empty port,
  // so one message covers the three.
  const auto port = portValue && json::JsonValue::ToInt64(*portValue, number) ? ToPort(number) : std::nullopt;
  if (!port) {
    ReportBadValue(path, kPortKey, "is missing or not an integer from 1 to 65535");
    return std::nullopt;
  }
  settings._roomServicePort = *port;

  // Unknown keys are looked for only after the required values have passed; a file that fails gets
  // its one error without these warnings.
  std::vector<std::string_view> known = {kPortKey};
  for (const TextSetting& setting : settings.TextSettings()) known.push_back(setting.key);
  WarnOfUnknownKeys(*root, path, known);
  return settings;
}

std::string DeploymentSettings::DefaultPath() {
  const char* content = std::getenv("VORRAK_CONTENT");
  // An empty VORRAK_CONTENT counts as unset. The null test has to stay first, since the second
  // test reads through the pointer.
  const std::string dir = content != nullptr && *content != '\0' ? content : VORRAK_DEFAULT_CONTENT_DIR;
  return dir + "/settings/settings.json";
}

const std::string& DeploymentSettings::BaseUrl(int serverType) const {
  // Static, so that the returned reference stays valid after the call.
  static const std::string kNone;
  if (serverType < 0 || serverType >= kServerTypeCount) return kNone;
  return _baseUrls[serverType];
}

bool DeploymentSettings::Override(std::string_view key, std::string_view value) {
  if (key == kPortKey) {
    int64_t number = 0;
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "80x" reads as 80 but is refused.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const auto port =
        error == std::errc() && end == value.data() + value.size() ? ToPort(number) : std::nullopt;
    if (!port) {
      ReportBadValue("override", key, "must be an integer from 1 to 65535");
      return false;
    }
    _roomServicePort = *port;
    return true;
  }
  for (const TextSetting& setting : TextSettings()) {
    if (setting.key != key) continue;
    // Checked before the assignment, so a refused value leaves the old one in place.
    if (const std::string problem = Problem(key, value); !problem.empty()) {
      ReportBadValue("override", key, problem);
      return false;
    }
    *setting.field = value;
    return true;
  }
  ReportBadValue("override", key, "is not a settings key");
  return false;
}

}  // namespace platform::settings
