#pragma once

#include <memory>

#include "engine/core/World.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsEvents.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PlatformSignIn.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/UrlOpener.h"

namespace platform::services {

// The phone services of one world, one instance of each. Game code only asks; the app's start-up
// or a test fixture chooses the backends with the setters before game code first asks. A service
// nobody set is the headless stand-in; the device facts then keep their identifier in the folder of
// the engine's preference store (in memory when the store has no file).
class Services : public engine::WorldService {
 public:
  explicit Services(engine::World& world) : _world(world) {}

  // The services of the current world.
  static Services& Current();

  AdService& Ads();
  PlatformSignIn& SignIn();
  PushMessaging& Push();
  AnalyticsEvents& Analytics();
  DeviceInfo& Device();
  UrlOpener& Urls();

  // Null goes back to the headless stand-in at the next ask.
  void SetAds(std::unique_ptr<AdService> service) { _ads.Set(std::move(service)); }
  void SetSignIn(std::unique_ptr<PlatformSignIn> service) { _signIn.Set(std::move(service)); }
  void SetPush(std::unique_ptr<PushMessaging> service) { _push.Set(std::move(service)); }
  void SetAnalytics(std::unique_ptr<AnalyticsEvents> service) { _analytics.Set(std::move(service)); }
  void SetDevice(std::unique_ptr<DeviceInfo> service) { _device.Set(std::move(service)); }
  void SetUrls(std::unique_ptr<UrlOpener> service) { _urls.Set(std::move(service)); }

 private:
  engine::World& _world;
  ServiceSlot<AdService> _ads;
  ServiceSlot<PlatformSignIn> _signIn;
  ServiceSlot<PushMessaging> _push;
  ServiceSlot<AnalyticsEvents> _analytics;
  ServiceSlot<DeviceInfo> _device;
  ServiceSlot<UrlOpener> _urls;
};

}  // namespace platform::services
