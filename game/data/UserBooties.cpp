/*
 * Collects the numbered chest counts into a list, so booty_1 lands at index 0.
 */
#include "game/data/UserBooties.h"

#include <string>

UserBooties::UserBooties(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  for (int number = 1; number <= 5; ++number) {
    int32_t count = 0;
    // Stopping at the first bad key keeps every stored count at index number - 1.
    if (!reader.ReadInt("booty_" + std::to_string(number), count)) break;
    booties.push_back(count);
  }
  Finish(reader);
}
