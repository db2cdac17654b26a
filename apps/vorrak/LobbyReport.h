#pragma once

#include <string>

#include "engine/core/Component.h"

// Placed in the lobby scene once it has loaded: before its first frame it prints what the lobby shows
// (nickname, gold, rubies, league, tanks) as one line on stdout, and can end the run there.
class LobbyReport : public engine::Component {
 public:
  explicit LobbyReport(bool quitAfterReport) : _quitAfterReport(quitAfterReport) {}

  // The line, read from the lobby's labels.
  static std::string Describe();
  static bool WasPrinted() { return _printed; }

 protected:
  void Start() override;

 private:
  static inline bool _printed = false;
  bool _quitAfterReport;
};
