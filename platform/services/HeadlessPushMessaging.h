#pragma once

#include "engine/core/World.h"
#include "platform/services/FrameQueue.h"
#include "platform/services/PushMessaging.h"

namespace platform::services {

// Push messaging of headless runs: nothing arrives unless a test or tool delivers it; a delivery
// reaches the listeners at the start of the next frame. Must not outlive the world.
class HeadlessPushMessaging : public PushMessaging {
 public:
  explicit HeadlessPushMessaging(engine::World& world) : _queue(world) {}

  void DeliverToken(PushToken token);
  void DeliverMessage(PushMessage message);

 private:
  FrameQueue _queue;
};

}  // namespace platform::services
