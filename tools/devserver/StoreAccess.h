#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/UserStore.h"

namespace devserver {

// How requests running at once share the database: each borrows a connection of its own; the
// requests of one user run one at a time; and one transaction writes at a time, so writers never
// wait on SQLite's busy handler while readers go on in parallel (write-ahead log).
class StoreAccess {
 public:
  // A borrowed connection, given back when the lease goes.
  class Lease {
   public:
    Lease(StoreAccess& access, std::unique_ptr<UserStore> store)
        : _access(access), _store(std::move(store)) {}
    ~Lease() { _access.GiveBack(std::move(_store)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    UserStore& Store() { return *_store; }

   private:
    StoreAccess& _access;
    std::unique_ptr<UserStore> _store;
  };

  // nullptr, with an error line, when the database does not open. `connections` are opened at once;
  // more are opened if more requests than that run together.
  static std::unique_ptr<StoreAccess> Open(const std::string& dataDirectory, size_t connections);

  // nullptr only when a new connection cannot be opened.
  std::unique_ptr<Lease> Borrow();
  std::unique_lock<std::mutex> LockUser(int64_t user);
  std::unique_lock<std::mutex> LockWrites() { return std::unique_lock(_writes); }

 private:
  static constexpr size_t kUserLocks = 64;  // users share these by their number

  explicit StoreAccess(std::string dataDirectory) : _dataDirectory(std::move(dataDirectory)) {}
  void GiveBack(std::unique_ptr<UserStore> store);

  std::string _dataDirectory;
  std::mutex _poolMutex;
  std::vector<std::unique_ptr<UserStore>> _idle;
  std::array<std::mutex, kUserLocks> _users;
  std::mutex _writes;
};

}  // namespace devserver
