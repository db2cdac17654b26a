#pragma once

#include <map>
#include <string>

#include "platform/services/ServiceEvent.h"

namespace platform::services {

// A new registration token of this app on this device. A credential: never log it.
struct PushToken {
  std::string token;
};

struct PushMessage {
  std::string from;  // the sender
  std::map<std::string, std::string> data;
};

// The push-messaging service. Its events arrive on the main thread, in a frame of their own.
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;

  ServiceEvent<const PushToken&>& OnTokenReceived() { return _tokenReceived; }
  ServiceEvent<const PushMessage&>& OnMessageReceived() { return _messageReceived; }

 private:
  ServiceEvent<const PushToken&> _tokenReceived;
  ServiceEvent<const PushMessage&> _messageReceived;
};

}  // namespace platform::services
