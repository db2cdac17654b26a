/*
 * Gives out each service from its slot, which builds the headless one when it is empty. The
 * lambdas run only then, so a service nobody asks for is not built and, where it would own a frame
 * queue, adds no hook to the world.
 */
#include "platform/services/Services.h"

#include "engine/core/PreferenceStore.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/HeadlessAnalyticsEvents.h"
#include "platform/services/HeadlessDeviceInfo.h"
#include "platform/services/HeadlessPushMessaging.h"
#include "platform/services/HeadlessSignIn.h"
#include "platform/services/HeadlessUrlOpener.h"

namespace platform::services {

Services& Services::Current() {
  return engine::World::Current().Service<Services>();
}

AdService& Services::Ads() {
  return _ads.Get([this] { return std::make_unique<HeadlessAdService>(_world); });
}

PlatformSignIn& Services::SignIn() {
  return _signIn.Get([this] { return std::make_unique<HeadlessSignIn>(_world); });
}

PushMessaging& Services::Push() {
  return _push.Get([this] { return std::make_unique<HeadlessPushMessaging>(_world); });
}

AnalyticsEvents& Services::Analytics() {
  return _analytics.Get([] { return std::make_unique<HeadlessAnalyticsEvents>(); });
}

DeviceInfo& Services::Device() {
  // The store's path is read when the device service is built. A file saves/prefs.dat gives the
  // folder saves; an empty path gives an empty folder.
  return _device.Get(
      [] { return std::make_unique<HeadlessDeviceInfo>(engine::Preferences::Store().File().parent_path()); });
}

UrlOpener& Services::Urls() {
  return _urls.Get([] { return std::make_unique<HeadlessUrlOpener>(); });
}

}  // namespace platform::services
