/*
 * Defines the store WorldLocal values use while no world is current.
 */
#include "engine/core/WorldLocal.h"

namespace engine {

constinit WorldLocalStore WorldLocalStore::_detached;

}  // namespace engine
