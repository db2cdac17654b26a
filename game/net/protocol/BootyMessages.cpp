/*
 * Reads the two chest replies through a JsonReader, whose state Finish turns into the result, and
 * creates those replies for their requests.
 */
#include "game/net/protocol/BootyMessages.h"

namespace WebProtocol::ToClient {

bool GetBooty::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  WebProtocolModel::ReadRecord(reader, "reward", reward);
  // JSON null leaves the extra reward none; an absent key still fails.
  const auto extra = data.is_object() ? data.find("extra_ads_reward") : data.end();
  // The read is skipped only when the key is present with null and nothing has failed so far. The
  // end() test must stay before the dereference: a missing key, or data that is no object, leaves
  // extra at the end.
  if (!reader.Ok() || extra == data.end() || !extra->is_null()) {
    WebProtocolModel::ReadRecord(reader, "extra_ads_reward", extra_ads_reward);
  }
  return Finish(reader);
}

bool BootyAds::ProcessResponse(const Json& data) {
  Response::ProcessResponse(data);
  JsonReader reader(data);
  reader.ReadInt("gold", gold);
  reader.ReadObjectList("skills", [this](const Json& element) {
    JsonReader pair(element);
    int32_t skill = 0;
    int32_t count = 0;
    pair.ReadInt("skill_idx", skill);
    pair.ReadInt("count", count);
    // Only a complete pair is stored, so a bad element never leaves a made-up (0, 0) entry.
    if (pair.Ok()) skills.emplace_back(skill, count);
    return pair.Ok();
  });
  reader.ReadInt("ruby", ruby);
  return Finish(reader);
}

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

std::unique_ptr<Response> GetBooty::GetResponseInstance() const {
  return std::make_unique<ToClient::GetBooty>();
}

std::unique_ptr<Response> BootyAds::GetResponseInstance() const {
  return std::make_unique<ToClient::BootyAds>();
}

}  // namespace WebProtocol::ToServer
