#pragma once

// The game-wide manager's answers to the two result codes that stop a road: 17 (update needed) and
// 26 (maintenance). Kept apart from VorrakManager so that the response-code convention and the
// nickname road, which VorrakManager itself uses, can show them without including it.
class StopCodePopups {
 public:
  StopCodePopups() = delete;

  // The update-required popup: its button opens the app's store page.
  static void NeedUpdate();
  // The maintenance popup: its button, and the back key, load the title scene.
  static void Maintenance();
};
