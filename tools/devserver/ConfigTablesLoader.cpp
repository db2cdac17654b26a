/*
 * Turns a folder of JSON files into checked tables, or into nothing. Load has ReadFiles parse the
 * files and convert them table by table through ReadRows, ReadOne and ReadService, then marks the
 * daily achievements and runs ConfigTablesCheck. A failure at any stage ends the load, and the
 * partly filled tables are dropped with Load's local variable.
 */
#include "tools/devserver/ConfigTablesLoader.h"

#include "platform/json/JsonReader.h"
#include "tools/devserver/ConfigRecordReader.h"
#include "tools/devserver/ConfigTablesCheck.h"
#include "tools/devserver/ContentFile.h"
#include "tools/devserver/ServerLog.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonReader;

// Joins the reader's error and the row's own with a dot: skins and name would give skins.name. An
// empty rowError adds nothing.
bool Report(const JsonReader& reader, const std::string& file, const std::string& rowError) {
  if (reader.Ok()) return true;
  std::string where = reader.FirstError();
  if (!rowError.empty()) where += "." + rowError;
  ServerLog::Error(file + ": missing or malformed " + where);
  return false;
}

// Rows read before a bad one stay in the vector, so a caller must not use the tables after false.
template <typename Row>
bool ReadRows(const Json& object, const std::string& file, const char* key, std::vector<Row>& rows) {
  JsonReader reader(object);
  std::string rowError;
  reader.ReadObjectList(key, [&](const Json& element) {
    // A fresh row for each element keeps values of the previous one from carrying over.
    Row row;
    if (!ConfigRecordReader::Read(element, row, rowError)) return false;
    rows.push_back(std::move(row));
    return true;
  });
  return Report(reader, file, rowError);
}

template <typename Record>
bool ReadOne(const Json& object, const std::string& file, const char* key, Record& record) {
  JsonReader reader(object);
  const Json* member = nullptr;
  std::string rowError;
  // ConfigRecordReader does the reading of the record, so this reader must be told of a failure
  // there; without Fail, Report could find it Ok and return true.
  if (reader.ReadObject(key, member) && !ConfigRecordReader::Read(*member, record, rowError)) {
    reader.Fail(key);
  }
  return Report(reader, file, rowError);
}

bool ReadService(const Json& object, ConfigTables& tables) {
  const std::string file = "service.json";
  JsonReader reader(object);
  reader.ReadString("min_version", tables.minVersion);
  return Report(reader, file, "") && ReadRows(object, file, "maintenance", tables.maintenance) &&
         ReadRows(object, file, "patch_note", tables.patchNotes);
}

bool ReadFiles(const std::string& directory, ConfigTables& tables) {
  const auto file = [&directory](const char* name) { return ContentFile::ReadObject(directory, name); };
  // All files are read before the test below, so one run logs each file that cannot be used, not
  // just the first.
  const auto tanks = file("tanks.json");
  const auto levels = file("tank_levels.json");
  const auto skins = file("skins.json");
  const auto skills = file("skills.json");
  const auto skillLevels = file("skill_levels.json");
  const auto shop = file("shop.json");
  const auto achievements = file("achievements.json");
  const auto leagues = file("leagues.json");
  const auto season = file("season.json");
  const auto rotation = file("rotation.json");
  const auto sales = file("sales.json");
  const auto service = file("service.json");
  if (!tanks || !levels || !skins || !skills || !skillLevels || !shop || !achievements || !leagues ||
      !season || !rotation || !sales || !service) {
    return false;
  }
  // Here the first malformed table ends the chain, so later tables go unreported until it is
  // mended. The achievements and sales files each fill two tables.
  return ReadRows(*tanks, "tanks.json", "tanks", tables.tanks) &&
         ReadRows(*levels, "tank_levels.json", "tank_levels", tables.tankLevels) &&
         ReadRows(*skins, "skins.json", "skins", tables.skins) &&
         ReadRows(*skills, "skills.json", "skills", tables.skills) &&
         ReadRows(*skillLevels, "skill_levels.json", "skill_levels", tables.skillLevels) &&
         ReadRows(*shop, "shop.json", "shop", tables.shop) &&
         ReadRows(*achievements, "achievements.json", "achievement_daily", tables.dailyAchievements) &&
         ReadRows(*achievements, "achievements.json", "achievement_alltime", tables.alltimeAchievements) &&
         ReadRows(*leagues, "leagues.json", "leagues_tier", tables.leagueTiers) &&
         ReadOne(*season, "season.json", "season", tables.season) &&
         ReadOne(*rotation, "rotation.json", "tank_rotation", tables.rotation) &&
         ReadRows(*sales, "sales.json", "event_tank_sale", tables.tankSales) &&
         ReadRows(*sales, "sales.json", "event_ruby_sale", tables.rubySales) && ReadService(*service, tables);
}

}  // namespace

std::optional<ConfigTables> ConfigTablesLoader::Load(const std::string& directory) {
  ConfigTables tables;
  if (!ReadFiles(directory, tables)) return std::nullopt;
  // The flag follows from the list a row was read from.
  for (AchievementRow& row : tables.dailyAchievements) row.daily = true;
  // This comes last because its rules compare rows and tables with each other, such as each
  // ownable tank needing a skin.
  if (!ConfigTablesCheck::Check(tables)) return std::nullopt;
  return tables;
}

}  // namespace devserver
