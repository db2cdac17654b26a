/*
 * Pools database connections and hands out the locks that order requests. Borrow takes an idle
 * connection or opens another, and the end of the Lease puts it back, so the pool can grow beyond
 * its starting size and does not shrink.
 */
#include "tools/devserver/StoreAccess.h"

namespace devserver {

std::unique_ptr<StoreAccess> StoreAccess::Open(const std::string& dataDirectory, size_t connections) {
  std::unique_ptr<StoreAccess> access(new StoreAccess(dataDirectory));
  for (size_t i = 0; i < connections; ++i) {
    auto store = UserStore::Open(dataDirectory);
    if (!store) return nullptr;
    access->_idle.push_back(std::move(store));
  }
  return access;
}

std::unique_ptr<StoreAccess::Lease> StoreAccess::Borrow() {
  std::unique_ptr<UserStore> store;
  {
    std::lock_guard lock(_poolMutex);
    if (!_idle.empty()) {
      store = std::move(_idle.back());
      _idle.pop_back();
    }
  }
  // Opening happens outside the pool lock, so other requests can borrow and return meanwhile.
  if (!store) store = UserStore::Open(_dataDirectory);
  if (!store) return nullptr;
  return std::make_unique<Lease>(*this, std::move(store));
}

void StoreAccess::GiveBack(std::unique_ptr<UserStore> store) {
  std::lock_guard lock(_poolMutex);
  _idle.push_back(std::move(store));
}

std::unique_lock<std::mutex> StoreAccess::LockUser(int64_t user) {
  // Users 5 and 69 share a lock, since 69 % 64 is 5. A thread must therefore not lock a second
  // user while holding one. The unsigned cast keeps the index from going negative.
  return std::unique_lock(_users[static_cast<uint64_t>(user) % kUserLocks]);
}

}  // namespace devserver
