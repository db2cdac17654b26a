#pragma once

#include <string>

#include "platform/json/Json.h"
#include "tools/devserver/ConfigRecords.h"

namespace devserver {

// Reads one row of a configuration file, every member required and of its exact kind (integer
// members must be integer literals). Each returns false with the failing key in `error`.
struct ConfigRecordReader {
  using Json = platform::json::Json;

  static bool Read(const Json& object, TankRow& row, std::string& error);
  static bool Read(const Json& object, TankLevelRow& row, std::string& error);
  static bool Read(const Json& object, SkinRow& row, std::string& error);
  static bool Read(const Json& object, SkillLevelRow& row, std::string& error);
  static bool Read(const Json& object, SkillRow& row, std::string& error);
  static bool Read(const Json& object, ShopRow& row, std::string& error);
  static bool Read(const Json& object, AchievementRow& row, std::string& error);
  static bool Read(const Json& object, LeagueTierRow& row, std::string& error);
  static bool Read(const Json& object, SeasonPlan& plan, std::string& error);
  static bool Read(const Json& object, RotationPlan& plan, std::string& error);
  static bool Read(const Json& object, TankSaleRow& row, std::string& error);
  static bool Read(const Json& object, RubySaleRow& row, std::string& error);
  static bool Read(const Json& object, MaintenanceWindow& window, std::string& error);
  static bool Read(const Json& object, PatchNoteRow& row, std::string& error);
};

}  // namespace devserver
