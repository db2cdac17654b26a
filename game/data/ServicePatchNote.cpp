/*
 * Reads a patch note; target_at goes through ReadDateTime because it arrives as an object holding
 * a "Time" text.
 */
#include "game/data/ServicePatchNote.h"

ServicePatchNote::ServicePatchNote(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("pid", pid);
  reader.ReadString("note", note);
  reader.ReadString("note_en", note_en);
  ReadDateTime(reader, "target_at", target_at);
  Finish(reader);
}
