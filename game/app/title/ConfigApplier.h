#pragma once

#include <vector>

#include "game/data/DateTime.h"
#include "game/data/ServiceMaintenance.h"
#include "game/net/protocol/GetConfig.h"

// Applies a configuration reply to GameConfig and to the few GameData fields it sets, in a fixed
// order: the skin tables first, since the tank values are written into the entries they create.
class ConfigApplier {
 public:
  ConfigApplier() = delete;

  // False, with a warning and nothing applied, when a record the steps read is missing (a success
  // reply whose data was null).
  static bool HasRecords(const WebProtocol::ToClient::GetConfig& reply);
  static void Apply(const WebProtocol::ToClient::GetConfig& reply);

  // Now plus the nearest announced maintenance start (the smallest positive begin_second below
  // 100,000,000); midnight today plus ten years when none is announced.
  static DateTime MaintenanceTime(const std::vector<ServiceMaintenance>& maintenances);

 private:
  static void ApplyRubySales(const WebProtocol::ToClient::GetConfig& reply);
};
