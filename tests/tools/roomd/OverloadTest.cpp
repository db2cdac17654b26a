#include <gtest/gtest.h>

#include <set>

#include "tests/testkit/room/RoomMessages.h"
#include "tests/testkit/room/RoomTestBed.h"
#include "tools/roomd/ServerLimits.h"

namespace {

using namespace testkit::room;
namespace protocol = platform::room::protocol;
namespace ToClient = protocol::ToClient;
using protocol::RpcTarget;
using protocol::StreamEntry;
using protocol::Value;

// The views a client has received stream values of.
std::set<int32_t> StreamedViews(const RoomTestClient& c) {
  std::set<int32_t> views;
  for (const auto& stream : c.All<ToClient::Stream>()) {
    for (const StreamEntry& entry : stream.entries) views.insert(entry.viewId);
  }
  return views;
}

TEST(OverloadTest, StreamTicksThatWaitForTheSameFlushKeepOnlyTheNewest) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& reader = *m[0];
  RoomTestClient& writer = *m[1];
  ASSERT_TRUE(writer->Instantiate(RoomMessages::Object({2001})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(reader));

  // Twenty ticks reach the server before it runs, as when it is behind.
  for (int tick = 0; tick < 20; ++tick) ASSERT_TRUE(writer->SendStreams({{2001, {Value(tick)}}}));
  writer->Flush();
  auto newest = [&] {
    auto last = reader.Last<ToClient::Stream>();
    return last && last->entries.front().values == protocol::ValueArray{Value(19)};
  };
  ASSERT_TRUE(bed.PumpUntil(newest));
  bed.PumpFor(50ms);
  EXPECT_LT(reader.Count<ToClient::Stream>(), 20u);
  EXPECT_TRUE(newest()) << "an older tick overtook the newest";
}

// A tick too big for one datagram travels as several messages: every one of them is kept.
TEST(OverloadTest, TheNewestOfEveryPartOfASplitTickArrives) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");
  RoomTestClient& reader = *m[0];
  RoomTestClient& writer = *m[1];
  ASSERT_TRUE(writer->Instantiate(RoomMessages::Object({2001, 2002})));
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(reader));
  const std::string padding(800, 'p');  // each view alone fills a message
  for (int tick = 0; tick < 5; ++tick) {
    ASSERT_TRUE(
        writer->SendStreams({{2001, {Value(tick), Value(padding)}}, {2002, {Value(tick), Value(padding)}}}));
  }
  writer->Flush();
  auto newestOf = [&](int32_t view) {
    for (auto it = reader.Events().rbegin(); it != reader.Events().rend(); ++it) {
      const auto* stream = std::get_if<ToClient::Stream>(&*it);
      if (stream == nullptr) continue;
      for (const StreamEntry& entry : stream->entries) {
        if (entry.viewId == view) return entry.values.front() == Value(4);
      }
    }
    return false;
  };
  EXPECT_TRUE(bed.PumpUntil([&] { return newestOf(2001) && newestOf(2002); }));
}

// One writer streams far more than its room may send in a second; its call still goes at once,
// and the held-back stream values follow as the budget refills.
TEST(OverloadTest, ARoomOverItsBudgetHoldsStreamsBackButNotCalls) {
  RoomTestBed bed;
  std::vector<RoomTestClient*> m = bed.MakeRoom(2, "r");  // 8 seats: 1 MiB a second, 256 KiB at once
  RoomTestClient& reader = *m[0];
  RoomTestClient& writer = *m[1];
  std::vector<StreamEntry> tick;
  const protocol::ValueArray heavy(2, Value(std::string(4000, 'v')));  // about 8 KB a view
  for (int object = 0; object < 25; ++object) {
    std::vector<int32_t> views;
    for (int v = 1; v <= 8; ++v) views.push_back(2000 + object * 8 + v);
    ASSERT_TRUE(writer->Instantiate(RoomMessages::Object(views)));
    for (int32_t view : views) tick.push_back({view, heavy});
  }
  ASSERT_TRUE(bed.WaitFor<ToClient::Instantiated>(reader, 25));
  ASSERT_GT(tick.size() * 8000, roomd::ServerLimits::kOutgoingBytesPerSeat * 8) << "over a second's budget";

  ASSERT_TRUE(writer->SendStreams(tick));  // 1.6 MB: each view alone in a message
  ASSERT_TRUE(writer->SendRpc(RoomMessages::Call(2001, "Urgent", RpcTarget::Others)));
  ASSERT_TRUE(bed.WaitFor<ToClient::Rpc>(reader));
  EXPECT_LT(StreamedViews(reader).size(), tick.size() / 2) << "streams were not held back";

  ASSERT_TRUE(bed.PumpUntil([&] { return StreamedViews(reader).size() == tick.size(); }, 10s))
      << "held-back values must follow: " << StreamedViews(reader).size() << " of " << tick.size();
}

}  // namespace
