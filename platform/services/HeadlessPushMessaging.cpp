/*
 * Moves each token or message into a queued call of its own, which lends it to the listeners while
 * they run.
 */
#include "platform/services/HeadlessPushMessaging.h"

#include <utility>

namespace platform::services {

void HeadlessPushMessaging::DeliverToken(PushToken token) {
  _queue.Post(1, [this, token = std::move(token)] { OnTokenReceived().Invoke(token); });
}

void HeadlessPushMessaging::DeliverMessage(PushMessage message) {
  _queue.Post(1, [this, message = std::move(message)] { OnMessageReceived().Invoke(message); });
}

}  // namespace platform::services
