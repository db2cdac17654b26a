#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "platform/http/HttpClient.h"

// The connectivity watcher: probes a public web page in an endless cycle (every 5 s while reachable,
// every 3 s while not) and logs each change of reachability. Nothing else reads its state.
class InternetChecker : public engine::Component {
 public:
  static constexpr int _timeout = 10;  // seconds; a hung probe counts as a failed one

  InternetChecker();

  // The one instance, on a scene object named "InternetChecker" that survives scene loads. The first
  // call replaces the default probe address with `checkURL` when given; later calls ignore it.
  static InternetChecker* GetSharedInstance(std::optional<std::string> checkURL);

  bool IsConnected() const { return _isConnected; }
  const std::string& GetCheckURL() const { return _checkURL; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartProbe();
  // One probe, its log line and its wait; then the next cycle starts.
  engine::Routine CheckConnection();

  static inline engine::WorldLocal<engine::Handle<InternetChecker>> _instance;
  bool _isConnected = false;
  std::string _checkURL;
  platform::http::HttpClient::RequestId _inFlight;
};
