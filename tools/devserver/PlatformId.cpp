/*
 * Takes the platform account id out of a JSON body. The result starts as a failure, and only the
 * guest path and a fully checked id set ok.
 */
#include "tools/devserver/PlatformId.h"

#include "platform/json/JsonValue.h"

namespace devserver {

PlatformIdRead PlatformIdRead::From(const platform::json::Json& body) {
  PlatformIdRead read;
  const bool google = body.contains("google_id");
  const bool gameCenter = body.contains("gamecenter_id");
  if (google && gameCenter) return read;
  if (!google && !gameCenter) {
    read.ok = true;
    return read;
  }
  PlatformId platformId;
  platformId.kind = google ? PlatformKind::Google : PlatformKind::GameCenter;
  // The limit counts bytes, not characters: 256 pass, 257 fail.
  if (!platform::json::JsonValue::ToString(body[google ? "google_id" : "gamecenter_id"], platformId.id) ||
      platformId.id.empty() || platformId.id.size() > PlatformId::kMaxLength) {
    return read;
  }
  read.ok = true;
  read.value = std::move(platformId);
  return read;
}

}  // namespace devserver
