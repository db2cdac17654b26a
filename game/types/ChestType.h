#pragma once

// Chest kinds (`VorrakManager.ChestType`); index of `GameData._chestCount`. On the wire a chest is
// its value plus one.
enum class ChestType : int {
  Normal = 0,
  Rare = 1,
  Hero = 2,
  Legend = 3,
  Crown = 4,
};
