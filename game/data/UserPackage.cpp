/*
 * Reads the two ownership flags; a pack not owned must still be sent as false.
 */
#include "game/data/UserPackage.h"

UserPackage::UserPackage(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadBool("package_1", package_1);
  reader.ReadBool("package_2", package_2);
  Finish(reader);
}
