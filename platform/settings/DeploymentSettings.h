#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/ServerType.h"

namespace platform::settings {

// The values a deployment supplies, read from one JSON settings file (content/settings/settings.json
// by default). Every key is required and must hold the right kind; see that file for the layout.
class DeploymentSettings {
 public:
  // nullopt, with an error line, when the file is missing or unreadable, is not JSON, lacks a key or
  // holds a value of another kind (or an encoder key/IV of the wrong length, or a port outside 1-65535).
  static std::optional<DeploymentSettings> Load(const std::string& path);
  // <content dir>/settings/settings.json; the content dir is $VORRAK_CONTENT when set, otherwise the
  // source tree's content folder.
  static std::string DefaultPath();

  // Base URL of a server type, without a trailing "/"; the empty text for a type outside 0-3.
  const std::string& BaseUrl(int serverType) const;

  // The body cipher's key (32 characters) and IV (16 characters); their UTF-8 bytes are used as they
  // are. Secrets: never log them.
  const std::string& EncoderKey() const { return _encoderKey; }
  const std::string& EncoderIv() const { return _encoderIv; }

  const std::string& ConnectivityProbeUrl() const { return _probeUrl; }
  const std::string& AnalyticsUrl() const { return _analyticsUrl; }  // ends in "/"
  const std::string& AnalyticsAppKey() const { return _analyticsAppKey; }

  const std::string& AdAppId() const { return _adAppId; }
  const std::string& RewardedAdUnitId() const { return _rewardedAdUnitId; }
  const std::string& InterstitialAdUnitId() const { return _interstitialAdUnitId; }
  const std::string& AdTestDeviceId() const { return _adTestDeviceId; }

  const std::string& AppStoreUrl() const { return _appStoreUrl; }
  const std::string& GooglePlayUrl() const { return _googlePlayUrl; }
  const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
  const std::string& TermsOfUseUrl() const { return _termsOfUseUrl; }
  const std::string& SupportMail() const { return _supportMail; }  // a "mailto:" link

  const std::string& RoomServiceHost() const { return _roomServiceHost; }
  uint16_t RoomServicePort() const { return _roomServicePort; }

  // Replaces one value, named by its key path in the file ("servers.DEV", "room_service.port"), with
  // the same checks as Load. False, with an error line and nothing changed, for an unknown key or a
  // bad value. Tests point DEV at an ephemeral port this way.
  bool Override(std::string_view key, std::string_view value);

 private:
  struct TextSetting {
    std::string_view key;
    std::string* field;
  };

  DeploymentSettings() = default;
  // Every text value with its key path in the file, in file order.
  std::vector<TextSetting> TextSettings();

  std::array<std::string, kServerTypeCount> _baseUrls;
  std::string _encoderKey;
  std::string _encoderIv;
  std::string _probeUrl;
  std::string _analyticsUrl;
  std::string _analyticsAppKey;
  std::string _adAppId;
  std::string _rewardedAdUnitId;
  std::string _interstitialAdUnitId;
  std::string _adTestDeviceId;
  std::string _appStoreUrl;
  std::string _googlePlayUrl;
  std::string _privacyPolicyUrl;
  std::string _termsOfUseUrl;
  std::string _supportMail;
  std::string _roomServiceHost;
  uint16_t _roomServicePort = 0;
};

}  // namespace platform::settings
