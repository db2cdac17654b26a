#pragma once

#include <string>
#include <vector>

namespace testkit {

// The keys of the server's reply records, in the order the client reads them, with the kind of
// value each holds. The client's parse tests and the devserver's reply checks share these lists.
struct ReplyRecords {
  enum class Kind {
    Int,
    Int64,
    Float,
    Bool,
    Text,
    Date,  // {"Time": text}
    Record,
    NullableRecord,
    List,
    NullableList,
    IntList3  // up to three integers
  };
  struct Field {
    std::string key;
    Kind kind;
    const std::vector<Field>* record = nullptr;  // for Record and the list kinds
  };
  using Record = std::vector<Field>;

  static const Record& UserInfo();
  static const Record& UserStats();
  static const Record& UserSeasonStats();
  static const Record& UserBooties();
  static const Record& UserTankStats();
  static const Record& UserSkills();
  static const Record& UserAds();
  static const Record& UserTankSkin();
  static const Record& UserTutorial();
  static const Record& UserAchievement();
  static const Record& UserAttend();
  static const Record& UserPackage();
  static const Record& UserRank();
  static const Record& ConfigTank();
  static const Record& ConfigTankLevel();
  static const Record& ConfigTankSkin();
  static const Record& ConfigSkillLevel();
  static const Record& ConfigSkillTier();
  static const Record& ConfigSkills();
  static const Record& ConfigSkillsDetail();
  static const Record& ConfigShop();
  static const Record& ConfigAchievement();
  static const Record& ConfigLeague();
  static const Record& ConfigLeagueTier();
  static const Record& ConfigSeason();
  static const Record& ConfigTankRotation();
  static const Record& EventRubySale();
  static const Record& EventTankSale();
  static const Record& ServiceMaintenance();
  static const Record& ServicePatchNote();
  static const Record& Booty();
  static const Record& TankIdxCount();
  static const Record& SkillIdxCount();
};

}  // namespace testkit
