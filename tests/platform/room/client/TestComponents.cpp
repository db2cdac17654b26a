/*
 * Keeps a record of what the room layer delivers, for tests to compare afterwards. Probe turns
 * incoming calls into entries, and the state probes write and read three fields while counting how
 * often. NoticeRecorder turns each callback into a line of text and passes it through Add to the
 * test's handler. Tests compare these lines word for word, so a change of wording here breaks
 * them.
 */
#include "tests/platform/room/client/TestComponents.h"

#include <algorithm>

#include "platform/room/client/NetworkView.h"

namespace platform::room::testing {

Probe::Probe() {
  for (const char* method : {"Ping", "Marker"}) {
    // Capturing method by value copies a pointer to a string literal, which stays valid after the
    // loop and the constructor have ended.
    RegisterRpc(method, [this, method](const RpcCall& call, int32_t value) {
      calls.push_back({method, value, call.Sender().ActorNumber(), call.SentByOwner()});
    });
  }
}

int Probe::Count(const std::string& method) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.method == method; }));
}

bool Probe::HasMarker(int32_t value) const {
  return std::any_of(calls.begin(), calls.end(),
                     [&](const Call& c) { return c.method == "Marker" && c.value == value; });
}

void StateProbe::OnWriteState(StateWriter& writer) {
  ++writes;
  // Fields are matched by position, so this order has to be the one OnReadState uses; swapping two
  // lines on one side makes the reads meet the wrong kinds.
  writer.Write(counter);
  writer.Write(speed);
  writer.Write(label);
}

void StateProbe::OnReadState(StateReader& reader) {
  ++reads;
  reader.Read(counter);
  reader.Read(speed);
  reader.Read(label);
  // One check at the end is enough, since a failed read also stops those after it.
  readFailed = reader.Failed();
}

void MisreadingProbe::OnReadState(StateReader& reader) {
  ++reads;
  int32_t notAnInt = 0;
  reader.Read(counter);
  // In a StateProbe's stream this position holds a float, so Read returns false and speed keeps
  // its value. The label is still asked for, which lets a test see that nothing more is read after
  // the failure.
  if (reader.Read(notAnInt)) speed = static_cast<float>(notAnInt);
  reader.Read(label);
  readFailed = reader.Failed();
}

namespace {
std::string Code(protocol::ErrorCode code) {
  return std::to_string(static_cast<int>(code));
}
}  // namespace

void NoticeRecorder::Add(std::string notice) {
  // The line is stored before the handler runs, because the handler may cause further notices:
  // joining from "connected" must yield "connected", "joined" in that order. The handler gets the
  // local string, not the stored element, which a nested push_back could move.
  notices.push_back(notice);
  if (onNotice) onNotice(notice);
}

void NoticeRecorder::OnConnectedToMaster() {
  Add("connected");
}
void NoticeRecorder::OnJoinRandomFailed(protocol::ErrorCode code, const std::string&) {
  Add("join random failed " + Code(code));
}
void NoticeRecorder::OnCreatedRoom() {
  Add("created");
}
void NoticeRecorder::OnCreateRoomFailed(protocol::ErrorCode code, const std::string&) {
  Add("create failed " + Code(code));
}
void NoticeRecorder::OnJoinedRoom() {
  Add("joined");
}
void NoticeRecorder::OnPlayerEnteredRoom(const RoomPlayer& player) {
  Add("entered " + std::to_string(player.ActorNumber()));
}
void NoticeRecorder::OnPlayerLeftRoom(const RoomPlayer& player) {
  // The suffix shows up when the player still counts as in the room at this moment, so a plain
  // "left 2" also tells that the player was already out.
  Add("left " + std::to_string(player.ActorNumber()) + (player.IsInRoom() ? " (still in)" : ""));
}
void NoticeRecorder::OnMasterClientSwitched(const RoomPlayer& newMaster) {
  Add("master " + std::to_string(newMaster.ActorNumber()));
}
void NoticeRecorder::OnRoomPropertiesUpdate(const protocol::Properties&) {
  Add("room properties");
}
void NoticeRecorder::OnPlayerPropertiesUpdate(const RoomPlayer& player, const protocol::Properties&) {
  Add("player properties " + std::to_string(player.ActorNumber()));
}
void NoticeRecorder::OnDisconnected(DisconnectCause cause) {
  Add("disconnected " + std::to_string(static_cast<int>(cause)));
}

bool NoticeRecorder::Has(const std::string& notice) const {
  return Count(notice) > 0;
}

int NoticeRecorder::Count(const std::string& notice) const {
  return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
}

}  // namespace platform::room::testing
