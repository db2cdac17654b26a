#pragma once

// Leagues (`VorrakManager.LeagueType`); on the wire `league_idx` is the value plus one.
enum class LeagueType : int {
  Bronze = 0,
  Silver = 1,
  Gold = 2,
  Platinum = 3,
  Diamond = 4,
  Master = 5,
};
