#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldLocal.h"
#include "platform/json/Json.h"

// The analytics client: posts JSON documents to an external document store, at
// URL + app key + "/" + document kind + "/", without waiting for or using any answer.
class OAnalytics : public engine::Component {
 public:
  static constexpr int _timeout = 10;  // seconds

  OAnalytics();

  // The one instance, on a scene object named "OAnalytics" that survives scene loads.
  static OAnalytics* GetSharedInstance();

  // The first path segment of every document address (the store's index).
  void SetAppKey(std::string appkey) { _appKey = std::move(appkey); }
  const std::string& GetURL() const { return URL; }

  // Posts one document of kind `key`; the caller learns nothing of the outcome. A document that is not
  // an object, sent before the app key is set, or already holding one of the added names is logged
  // and dropped.
  void Set(std::string_view key, platform::json::Json data);

 protected:
  void Start() override;

 private:
  engine::Routine SendDocument(std::string address, std::string body);

  static inline engine::WorldLocal<engine::Handle<OAnalytics>> _instance;
  std::string URL;  // the store's endpoint, ending in "/"
  std::string _appKey;
};
