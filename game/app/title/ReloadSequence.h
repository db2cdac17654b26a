#pragma once

#include <cstdint>

// Numbers user-state reloads as they are sent, so that a reply that arrives after a newer one has
// been applied is recognised and does not overwrite the newer state.
class ReloadSequence {
 public:
  // The number of a reload about to be sent.
  uint64_t Issue() { return ++_issued; }
  // True, and remembered, when `sequence` is newer than every reply accepted so far.
  bool Accept(uint64_t sequence) {
    if (sequence <= _newestAccepted) return false;
    _newestAccepted = sequence;
    return true;
  }

 private:
  uint64_t _issued = 0;
  uint64_t _newestAccepted = 0;
};
