/*
 * Looks up a chest rule by its number; the pointer lasts only while chests is unchanged.
 */
#include "tools/devserver/ServerRules.h"

namespace devserver {

const ChestRule* ServerRules::Chest(int bootyIdx) const {
  for (const ChestRule& chest : chests) {
    if (chest.booty_idx == bootyIdx) return &chest;
  }
  return nullptr;
}

}  // namespace devserver
