#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// A patch note.
class ServicePatchNote : public WebProtocolModel {
 public:
  explicit ServicePatchNote(const Json& object);

  int32_t pid = 0;
  DateTime target_at;
  std::string note;     // in the default language
  std::string note_en;  // in English
};
