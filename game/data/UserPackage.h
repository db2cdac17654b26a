#pragma once

#include "game/data/WebProtocolModel.h"

// Shop packs the user owns.
class UserPackage : public WebProtocolModel {
 public:
  explicit UserPackage(const Json& object);

  bool package_1 = false;  // the starter pack
  bool package_2 = false;  // the veteran pack
};
