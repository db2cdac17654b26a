/*
 * Decides which value kinds a property may hold; a kind that is not listed, such as a vector, is
 * refused.
 */
#include "platform/room/protocol/Value.h"

namespace platform::room::protocol {

bool IsPropertyKind(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
    case ValueKind::Int:
    case ValueKind::Byte:
    case ValueKind::Bool:
    case ValueKind::Float:
    case ValueKind::String:
      return true;
    default:
      return false;
  }
}

}  // namespace platform::room::protocol
