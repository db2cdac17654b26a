/*
 * Checks that room messages keep their content through the binary codec and that bytes or messages
 * breaking the wire rules are refused. Two sample builders supply messages for either direction,
 * MustEncode turns one into bytes, and the round-trip, kind-code and truncation tests run over
 * those samples. The rejection tests build frames by hand, or alter an encoded one, and several
 * also decode a good neighbour to show that the frame around the bad part is sound. Encoding is
 * held to the same rules as decoding, and a refused encode must leave its output buffer alone.
 */
#include "platform/room/protocol/MessageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/room/protocol/WireWriter.h"

namespace platform::room::protocol {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Ten values of different kinds for messages that carry arguments. 200 does not fit a signed byte,
// "héllo" has a two-byte character and -7 has its high bits set, so sign and length mistakes show.
// The nested array holds no array of its own, since the codec refuses a second level.
ValueArray EveryKind() {
  return {Value(),
          Value(-7),
          Value(uint8_t{200}),
          Value(true),
          Value(1.5f),
          Value("héllo"),
          Value(Vector3{1, -2, 3.25f}),
          Value(Quaternion{0, 0.5f, 0, 0.5f}),
          Value(PlayerRef{3}),
          Value(ValueArray{Value(1), Value("a"), Value(PlayerRef{2})})};
}

// Keys stand in ascending order and values are plain scalars or a string, as the decoder demands:
// MalformedPropertiesAreRejected shows it refusing unordered keys and vector, array or player
// values.
Properties SomeProperties() {
  return {{"mode", Value(2)},
          {"open", Value(true)},
          {"ratio", Value(0.25f)},
          {"tag", Value("x")},
          {"team", Value(uint8_t{1})}};
}

// The sample tests see only what is listed here, so a new client-to-server kind gets no coverage
// until it has an entry.
std::vector<ToServer::Message> ToServerSamples() {
  using namespace ToServer;
  // Empty parts are mixed in on purpose: a room without a name, a property with a null value, a
  // message with no body and a stream entry with no values must all survive the trip.
  return {
      Hello{"1.0.0DEV"},
      JoinRandom{{{"mode", Value(2)}}, 8},
      CreateRoom{"", 8, SomeProperties(), {"mode"}},
      JoinRoom{"room-1"},
      LeaveRoom{},
      SetNickName{"Tank Ace"},
      SetRoomProperties{{{"gone", Value()}, {"mode", Value(3)}}},
      SetPlayerProperties{{{"team", Value(uint8_t{2})}}},
      SetMasterClient{4},
      LoadLevel{"GameScene_Crown"},
      Instantiate{{2001, 2002}, "Prefabs/Player", Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1}, 0, EveryKind()},
      Destroy{2001},
      Rpc{2001, "RpcAttackByEnemy", RpcTarget::Player, 3, EveryKind()},
      Stream{{{2001, EveryKind()}, {2002, {}}}}};
}

// The server-to-client counterpart, also used as the arriving messages in the recycling test.
std::vector<ToClient::Message> ToClientSamples() {
  using namespace ToClient;
  // One player with properties and one without, so JoinedRoom tries its nested player list with a
  // filled and an empty map.
  PlayerInfo a{1, "A", {{"team", Value(uint8_t{1})}}};
  PlayerInfo b{2, "B", {}};
  return {ConnectedToMaster{},
          JoinRandomFailed{ErrorCode::NoMatchFound, "no match"},
          CreateRoomFailed{ErrorCode::RoomNameTaken, "taken"},
          JoinRoomFailed{ErrorCode::RoomFull, "full"},
          RoomCreated{"room-1"},
          JoinedRoom{"room-1", 8, SomeProperties(), {"mode"}, 2, 1, {a, b}, "GameScene_Crown"},
          LeftRoom{},
          PlayerEntered{b},
          PlayerLeft{2},
          MasterSwitched{2},
          RoomPropertiesChanged{1, {{"mode", Value(2)}}},
          PlayerPropertiesChanged{2, {{"team", Value(uint8_t{3})}}},
          NickNameChanged{2, "Bee"},
          LevelLoad{"PracticeScene"},
          Instantiated{2, {2001}, "Prefabs/Player", Vector3{}, Quaternion{}, 0, EveryKind()},
          Destroyed{2001},
          Rpc{1, 2001, "RpcPopCrown", EveryKind()},
          Stream{1, {{17, EveryKind()}}}};
}

// Callers wrap a bare struct in its direction's Message first, because names such as Rpc and
// Stream exist in both directions.
template <typename Message>
std::vector<uint8_t> MustEncode(const Message& m) {
  std::vector<uint8_t> bytes;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // stand in a function that returns bytes.
  EXPECT_TRUE(MessageCodec::Encode(m, bytes));
  return bytes;
}

// Encodes, decodes and compares, then encodes the decoded message again. Byte 1 of a frame is its
// kind, which the failure texts print to tell the samples apart.
template <typename Message>
void ExpectRoundTrip(const std::vector<Message>& samples) {
  for (const Message& sample : samples) {
    std::vector<uint8_t> bytes = MustEncode(sample);
    Message decoded;
    // ASSERT stops at the first sample that does not decode, since comparing a half-filled message
    // would only add noise.
    ASSERT_TRUE(MessageCodec::Decode(bytes, decoded)) << "kind " << int(bytes[1]);
    EXPECT_TRUE(decoded == sample) << "kind " << int(bytes[1]);
    // Equal bytes catch a field that operator== might pass over, and show that a decoded message
    // has the same encoding as its source.
    EXPECT_EQ(MustEncode(decoded), bytes) << "kind " << int(bytes[1]);
  }
}

TEST(MessageCodecTest, EveryMessageKindSurvivesARoundTrip) {
  ExpectRoundTrip(ToServerSamples());
  ExpectRoundTrip(ToClientSamples());
}

// Codes are gathered from both directions into one list, so a client kind may not share its number
// with a server kind either. That is what lets a decoder refuse a frame meant for the other side
// by its kind alone.
TEST(MessageCodecTest, EveryKindHasADistinctNameAndCode) {
  std::vector<uint8_t> codes;
  for (const auto& m : ToServerSamples()) codes.push_back(MustEncode(m)[1]);
  for (const auto& m : ToClientSamples()) codes.push_back(MustEncode(m)[1]);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_NE(MessageCodec::KindName(static_cast<MessageKind>(codes[i])), "unknown");
    // Starting at i + 1 compares a pair once and never a code with itself.
    for (size_t j = i + 1; j < codes.size(); ++j) EXPECT_NE(codes[i], codes[j]);
  }
}

// Pins the wire layout: version, kind, little-endian i32, u16-length strings, tagged values.
TEST(MessageCodecTest, RpcHasTheDocumentedLittleEndianLayout) {
  ToServer::Rpc rpc{1001, "Hi", RpcTarget::Others, 0, {Value(1), Value(-1.0f)}};
  // 1001 is 0x03E9, so E9 comes first and 03 second. -1.0f has the bit pattern 0xBF800000, so its
  // BF comes last.
  std::vector<uint8_t> expected = {1,    13,                       // version, kind
                                   0xE9, 0x03, 0x00, 0x00,         // view 1001
                                   2,    0,    'H',  'i',          // method
                                   1,                              // Others
                                   0,    0,    0,    0,            // target actor
                                   2,    0,                        // two args
                                   1,    1,    0,    0,    0,      // int 1
                                   4,    0x00, 0x00, 0x80, 0xBF};  // float -1
  EXPECT_EQ(MustEncode(ToServer::Message{rpc}), expected);
}

// A prefix of n bytes, from none up to one short of the whole, must fail. The decoder therefore
// has to check lengths and counts against the bytes that are left before it reads. LeaveRoom, with
// only a header, is tried with 0 and 1 bytes.
TEST(MessageCodecTest, EveryTruncationAndTrailingByteIsRejected) {
  for (const auto& sample : ToServerSamples()) {
    std::vector<uint8_t> bytes = MustEncode(sample);
    for (size_t n = 0; n < bytes.size(); ++n) {
      ToServer::Message out;
      EXPECT_FALSE(MessageCodec::Decode(std::span(bytes.data(), n), out))
          << "kind " << int(bytes[1]) << " n " << n;
    }
    // Now the whole frame plus one spare byte: decoding must use up its input exactly, not merely
    // find a message at the front.
    bytes.push_back(0);
    ToServer::Message out;
    EXPECT_FALSE(MessageCodec::Decode(bytes, out));
  }
  for (const auto& sample : ToClientSamples()) {
    std::vector<uint8_t> bytes = MustEncode(sample);
    for (size_t n = 0; n < bytes.size(); ++n) {
      ToClient::Message out;
      EXPECT_FALSE(MessageCodec::Decode(std::span(bytes.data(), n), out))
          << "kind " << int(bytes[1]) << " n " << n;
    }
  }
}

TEST(MessageCodecTest, HeaderOfAnotherVersionOrDirectionIsRejected) {
  std::vector<uint8_t> hello = MustEncode(ToServer::Message{ToServer::Hello{"v"}});
  ToServer::Message toServer;
  ToClient::Message toClient;
  EXPECT_TRUE(MessageCodec::Decode(hello, toServer));
  EXPECT_FALSE(MessageCodec::Decode(hello, toClient));  // a server never receives its own kinds
  // Same body, different version byte: the Hello that decoded above is now refused for its header
  // alone.
  hello[0] = 2;
  EXPECT_FALSE(MessageCodec::Decode(hello, toServer));
  // Kind numbers that belong to neither direction, with the two ends of the byte range among them.
  for (uint8_t kind : {0, 15, 63, 82, 255}) {
    std::vector<uint8_t> bytes = {kProtocolVersion, kind};
    EXPECT_FALSE(MessageCodec::Decode(bytes, toServer)) << int(kind);
    EXPECT_FALSE(MessageCodec::Decode(bytes, toClient)) << int(kind);
  }
}

// An Rpc from view 1 with method "m", target All, followed by hand-made argument bytes.
std::vector<uint8_t> RpcWithArgBytes(std::vector<uint8_t> args) {
  // Fourteen bytes: version, kind, four for the view, two for the name length, 'm', one for the
  // target and four for the actor. The frame stops before the argument count, so args must begin
  // with it: {1, 0, 3, 1} means one argument, tag 3 for bool, value true.
  std::vector<uint8_t> bytes = {
      kProtocolVersion, static_cast<uint8_t>(MessageKind::Rpc), 1, 0, 0, 0, 1, 0, 'm', 0, 0, 0, 0, 0};
  bytes.insert(bytes.end(), args.begin(), args.end());
  return bytes;
}

std::vector<uint8_t> FloatBytes(float f) {
  std::vector<uint8_t> out;
  // The raw bit pattern goes through the integer writer, so NaN and infinity become bytes
  // unaltered. 1.0f is 0x3F800000 and gives 00 00 80 3F.
  WireWriter(out).WriteI32(static_cast<int32_t>(std::bit_cast<uint32_t>(f)));
  return out;
}

// Lets a row put tag and count bytes in front of float bytes while keeping the order of the parts.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(MessageCodecTest, MalformedValuesFromAPeerAreRejected) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<uint8_t> args;
  };
  // A row begins with the u16 argument count, then a tag byte and its payload. In "array inside an
  // array" that reads: one argument, tag 9, one element, tag 9 again, no elements. In "string
  // longer than what is left" the length says 10 but two bytes follow.
  std::vector<Case> cases = {
      {"bool other than 0 or 1", {1, 0, 3, 2}},
      {"unknown value kind", {1, 0, 10}},
      {"NaN float", Concat({{1, 0, 4}, FloatBytes(nan)})},
      {"infinite float", Concat({{1, 0, 4}, FloatBytes(-inf)})},
      {"NaN in a vector", Concat({{1, 0, 6}, FloatBytes(0), FloatBytes(nan), FloatBytes(0)})},
      {"infinity in a quaternion",
       Concat({{1, 0, 7}, FloatBytes(0), FloatBytes(0), FloatBytes(0), FloatBytes(inf)})},
      {"player 0", {1, 0, 8, 0, 0, 0, 0}},
      {"negative player", {1, 0, 8, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"array inside an array", {1, 0, 9, 1, 0, 9, 0, 0}},
      {"array count above the limit", {0x01, 0x04}},  // 1025 args
      {"string longer than what is left", {1, 0, 5, 10, 0, 'a', 'b'}},
      {"invalid UTF-8", {1, 0, 5, 2, 0, 0xC0, 0x80}},
      {"surrogate in UTF-8", {1, 0, 5, 3, 0, 0xED, 0xA0, 0x80}},
  };
  for (const Case& c : cases) {
    ToServer::Message out;
    EXPECT_FALSE(MessageCodec::Decode(RpcWithArgBytes(c.args), out)) << c.what;
  }
  // The same frame with a good value decodes, so the cases above fail for their own reason.
  ToServer::Message out;
  EXPECT_TRUE(MessageCodec::Decode(RpcWithArgBytes({1, 0, 3, 1}), out));
}

TEST(MessageCodecTest, OverLongStringIsRejectedEvenWhenTheBytesArePresent) {
  // The length 4097 is 0x1001, written low byte first as 01 10. All 4097 characters follow, so
  // only the length limit can refuse this frame.
  std::vector<uint8_t> bytes = {kProtocolVersion, static_cast<uint8_t>(MessageKind::Hello), 0x01,
                                0x10};  // 4097
  bytes.resize(bytes.size() + 4097, 'a');
  ToServer::Message out;
  EXPECT_FALSE(MessageCodec::Decode(bytes, out));
  bytes[2] = 0x00;  // 4096: at the limit
  // The text must shrink together with its length, or the leftover byte would be refused as
  // trailing data.
  bytes.pop_back();
  EXPECT_TRUE(MessageCodec::Decode(bytes, out));
}

// props begins with a u16 count. An entry is then a u16 key length, the key, a tag and the value,
// so {1, 0, 'a', 3, 1} is the key "a" holding true.
std::vector<uint8_t> RoomPropertiesWithBytes(std::vector<uint8_t> props) {
  std::vector<uint8_t> bytes = {kProtocolVersion, static_cast<uint8_t>(MessageKind::SetRoomProperties)};
  bytes.insert(bytes.end(), props.begin(), props.end());
  return bytes;
}

TEST(MessageCodecTest, MalformedPropertiesAreRejected) {
  struct Case {
    const char* what;
    std::vector<uint8_t> props;
  };
  // The duplicate row reads: two entries, "a" as int 1, then "a" as int 2. A repeated key is an
  // error, not an overwrite, and keys must rise from one entry to the next.
  std::vector<Case> cases = {
      {"duplicate key", {2, 0, 1, 0, 'a', 1, 1, 0, 0, 0, 1, 0, 'a', 1, 2, 0, 0, 0}},
      {"keys out of order", {2, 0, 1, 0, 'b', 1, 1, 0, 0, 0, 1, 0, 'a', 1, 2, 0, 0, 0}},
      {"empty key", {1, 0, 0, 0, 1, 1, 0, 0, 0}},
      {"vector value", Concat({{1, 0, 1, 0, 'a', 6}, FloatBytes(0), FloatBytes(0), FloatBytes(0)})},
      {"array value", {1, 0, 1, 0, 'a', 9, 0, 0}},
      {"player value", {1, 0, 1, 0, 'a', 8, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ToServer::Message out;
    EXPECT_FALSE(MessageCodec::Decode(RoomPropertiesWithBytes(c.props), out)) << c.what;
  }
  ToServer::Message out;
  // Two ascending keys, where tag 0 gives "a" a null value; null is allowed in properties.
  EXPECT_TRUE(MessageCodec::Decode(RoomPropertiesWithBytes({2, 0, 1, 0, 'a', 0, 1, 0, 'b', 3, 1}), out));
}

TEST(MessageCodecTest, EnumOutOfRangeIsRejected) {
  std::vector<uint8_t> bytes =
      MustEncode(ToServer::Message{ToServer::Rpc{1, "m", RpcTarget::AllBufferedViaServer, 0, {}}});
  ToServer::Message out;
  EXPECT_TRUE(MessageCodec::Decode(bytes, out));
  // Index 9: two header bytes, four for the view, then three for "m" with its length.
  bytes[2 + 4 + 3] = 8;  // the target byte, one past AllBufferedViaServer
  EXPECT_FALSE(MessageCodec::Decode(bytes, out));
}

TEST(MessageCodecTest, EncoderRefusesWhatTheDecoderWouldReject) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Mirrors the decoding limits from the sending side: a bad value, too much nesting, 1025
  // arguments, an unknown target, broken text, an overlong string, and property keys or values
  // that are not allowed.
  std::vector<ToServer::Message> bad = {
      ToServer::Rpc{1, "m", RpcTarget::All, 0, {Value(nan)}},
      ToServer::Rpc{1, "m", RpcTarget::All, 0, {Value(ValueArray{Value(ValueArray{})})}},
      ToServer::Rpc{1, "m", RpcTarget::All, 0, {Value(PlayerRef{0})}},
      ToServer::Rpc{1, "m", RpcTarget::All, 0, ValueArray(1025, Value(1))},
      ToServer::Rpc{1, "m", static_cast<RpcTarget>(9), 0, {}},
      ToServer::Rpc{1, std::string("\xFF"), RpcTarget::All, 0, {}},
      ToServer::Hello{std::string(4097, 'a')},
      ToServer::Instantiate{
          {1001}, "P", Vector3{0, std::numeric_limits<float>::infinity(), 0}, Quaternion{}, 0, {}},
      ToServer::SetRoomProperties{{{"v", Value(Vector3{})}}},
      ToServer::SetRoomProperties{{{"", Value(1)}}},
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    // The 9 marks the buffer. A failed Encode that had cleared it or written a header into it
    // would change this content.
    std::vector<uint8_t> bytes = {9};
    EXPECT_FALSE(MessageCodec::Encode(bad[i], bytes)) << "case " << i;
    EXPECT_EQ(bytes, std::vector<uint8_t>{9}) << "output untouched, case " << i;
  }
}

TEST(MessageCodecTest, MessagesAboveTheSizeLimitAreRefusedBothWays) {
  ToServer::Rpc big{1, "m", RpcTarget::All, 0, {}};
  // A string of 4000 characters and a count of 300 are both within their own limits, so it is the
  // total of 1,200,000 characters that is too large.
  for (int i = 0; i < 300; ++i) big.args.push_back(Value(std::string(4000, 'x')));  // ~1.2 MB
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(MessageCodec::Encode(ToServer::Message{big}, bytes));
  std::vector<uint8_t> huge(WireLimits::kMaxMessageBytes + 1, 0);
  huge[0] = kProtocolVersion;
  huge[1] = static_cast<uint8_t>(MessageKind::LeaveRoom);
  ToServer::Message out;
  EXPECT_FALSE(MessageCodec::Decode(huge, out));
}

// A recycled stream is read into in place: nothing of what it held before may show through.
TEST(MessageCodecTest, DecodingReusingARecycledMessageGivesExactlyTheNewOne) {
  // Holds more than the streams that arrive, three entries against one or none, so an entry or
  // value that was not cleared would show in the comparison.
  ToClient::Stream big{
      3, {{17, EveryKind()}, {18, EveryKind()}, {19, {Value("long enough to leave the heap")}}}};
  std::vector<ToClient::Message> arriving = ToClientSamples();
  arriving.push_back(ToClient::Stream{2, {{40, {Value(1)}}}});
  arriving.push_back(ToClient::Stream{2, {}});
  for (const ToClient::Message& sample : arriving) {
    // A new copy for each sample, because decoding overwrites it. Samples that are not streams
    // also check that the held message changes its type.
    ToClient::Message reused = big;
    ASSERT_TRUE(MessageCodec::DecodeReusing(MustEncode(sample), reused)) << "kind " << reused.index();
    EXPECT_EQ(reused, sample);
  }
}

}  // namespace
}  // namespace platform::room::protocol
