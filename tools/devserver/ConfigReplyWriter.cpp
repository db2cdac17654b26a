/*
 * Builds the configuration reply from the loaded tables and one point in time. Write fills one
 * JSON object key by key; List converts whole tables row by row, while Events and Maintenance also
 * drop rows by time. The remaining times are all measured from the same now, so they agree with
 * each other within a reply.
 */
#include "tools/devserver/ConfigReplyWriter.h"

#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

using platform::json::Json;

// The configuration gives times as UTC texts but this writes local ones, so a date in the reply
// need not read like the one in the file.
Json DateTime(int64_t time) {
  return Json{{"Time", TimeText::Local(time)}};
}

// The keys are the same ones ConfigRecordReader reads for a tank, so a new tank member needs a
// line in both places.
Json TankJson(const TankRow& row) {
  Json tank = Json::object();
  tank["tank_idx"] = row.tank_idx;
  tank["name"] = row.name;
  tank["price_ruby"] = row.price_ruby;
  tank["hp"] = row.hp;
  tank["move_speed"] = row.move_speed;
  tank["move_speed2"] = row.move_speed2;
  tank["attack_bullet_count"] = row.attack_bullet_count;
  tank["attack_speed"] = row.attack_speed;
  tank["attack_reload_duration"] = row.attack_reload_duration;
  tank["attack_damage"] = row.attack_damage;
  tank["attack_angle"] = row.attack_angle;
  tank["attack_range"] = row.attack_range;
  tank["skill_bullet_count"] = row.skill_bullet_count;
  tank["skill_speed"] = row.skill_speed;
  tank["skill_reload_duration"] = row.skill_reload_duration;
  tank["skill_damage"] = row.skill_damage;
  tank["skill_angle"] = row.skill_angle;
  tank["skill_range"] = row.skill_range;
  tank["skill_duration"] = row.skill_duration;
  return tank;
}

Json SkinJson(const SkinRow& row) {
  return Json{{"skin_idx", row.skin_idx},     {"tank_idx", row.tank_idx},     {"name", row.name},
              {"price_gold", row.price_gold}, {"price_ruby", row.price_ruby}, {"bundle", row.bundle}};
}

Json SkillJson(const SkillRow& row) {
  // Starts as an array, so a skill without details still gets an empty list.
  Json details = Json::array();
  for (const SkillDetail& detail : row.details) {
    details.push_back(
        Json{{"type", detail.type}, {"begin_stat", detail.begin_stat}, {"factor", detail.factor}});
  }
  return Json{{"skill_idx", row.skill_idx},
              {"name", row.name},
              {"tier", row.tier},
              {"cooltime", row.cooltime},
              {"detail", details}};
}

Json ShopJson(const ShopRow& row) {
  return Json{{"shop_idx", row.shop_idx},       {"name", row.name},   {"reward_ruby", row.reward_ruby},
              {"reward_gold", row.reward_gold}, {"bonus", row.bonus}, {"price_ruby", row.price_ruby},
              {"product_id", row.product_id}};
}

// The daily flag is not written; in the reply the two kinds are told apart by the key their list
// stands under.
Json AchievementJson(const AchievementRow& row) {
  Json achievement = Json::object();
  achievement["achievement_idx"] = row.achievement_idx;
  achievement["term"] = row.term;
  achievement["category"] = row.category;
  achievement["type"] = row.type;
  achievement["tank_idx"] = row.tank_idx;
  achievement["goal"] = row.goal;
  achievement["reward_gold"] = row.reward_gold;
  achievement["reward_ruby"] = row.reward_ruby;
  achievement["reward_booty"] = row.reward_booty;
  achievement["reward_booty_count"] = row.reward_booty_count;
  return achievement;
}

// Keeps the order of the table and gives an empty array for an empty one. The converter is a
// function such as TankJson or a lambda taking one row.
template <typename Row, typename Convert>
Json List(const std::vector<Row>& rows, Convert convert) {
  Json list = Json::array();
  for (const Row& row : rows) list.push_back(convert(row));
  return list;
}

// Has two results: the tank sales are returned and the ruby sales are written to rubySales. Only
// tank sales running at now are listed, with their remaining seconds, whereas ruby sales are all
// listed with both dates, including past and future ones.
Json Events(const ConfigTables& tables, int64_t now, Json& rubySales) {
  Json tankSales = Json::array();
  for (const TankSaleRow& sale : tables.tankSales) {
    // A sale from 100 to 200 is listed at 100 and at 199 but not at 200, so end_second is at least
    // 1.
    if (sale.begin_at > now || now >= sale.end_at) continue;
    tankSales.push_back(Json{
        {"tank_idx", sale.tank_idx}, {"price_gold", sale.price_gold}, {"end_second", sale.end_at - now}});
  }
  rubySales = List(tables.rubySales, [](const RubySaleRow& sale) {
    return Json{{"ruby_idx", sale.ruby_idx},
                {"rate", sale.rate},
                {"begin_at", DateTime(sale.begin_at)},
                {"end_at", DateTime(sale.end_at)}};
  });
  return tankSales;
}

Json Maintenance(const ConfigTables& tables, int64_t now) {
  Json windows = Json::array();
  for (const MaintenanceWindow& window : tables.maintenance) {
    // Only windows already over are dropped, so planned ones are announced ahead. Within a running
    // window begin_second is zero or negative: from 100 to 400 with now at 150, it is -50 and
    // end_second is 250.
    if (window.end_at <= now) continue;
    windows.push_back(Json{{"begin_second", window.begin_at - now}, {"end_second", window.end_at - now}});
  }
  return windows;
}

}  // namespace

Json ConfigReplyWriter::Write(const ConfigTables& tables, int64_t now) {
  Json data = Json::object();
  data["leagues_tier"] = List(tables.leagueTiers, [](const LeagueTierRow& row) {
    return Json{{"league_idx", row.league_idx},
                {"league_tier", row.league_tier},
                {"min_point", row.min_point},
                {"max_point", row.max_point}};
  });
  // Index and end are taken at the same now and so belong to the same season, even right at a
  // season change.
  data["season"] =
      Json{{"season_idx", tables.season.IndexAt(now)}, {"end_second", tables.season.EndAt(now) - now}};
  data["tanks"] = List(tables.tanks, TankJson);
  data["tank_levels"] = List(tables.tankLevels, [](const TankLevelRow& row) {
    return Json{{"level", row.level}, {"require_exp", row.require_exp}};
  });
  data["skins"] = List(tables.skins, SkinJson);
  data["skill_levels"] = List(tables.skillLevels, [](const SkillLevelRow& row) {
    return Json{{"tier", row.tier},
                {"level", row.level},
                {"require_count", row.require_count},
                {"require_gold", row.require_gold}};
  });
  data["skills"] = List(tables.skills, SkillJson);
  data["shop"] = List(tables.shop, ShopJson);
  data["achievement_daily"] = List(tables.dailyAchievements, AchievementJson);
  data["achievement_alltime"] = List(tables.alltimeAchievements, AchievementJson);
  // Refers into tables and needs at least one rotation there, as CurrentAt divides by their
  // number.
  const auto& rotation = tables.rotation.CurrentAt(now);
  data["tank_rotation"] = Json{{"tank_idxes", Json{rotation[0], rotation[1], rotation[2]}},
                               {"end_second", tables.rotation.EndAt(now) - now}};
  Json rubySales;
  // Has to come before the next line, because this call is what fills rubySales.
  data["event_tank_sale"] = Events(tables, now, rubySales);
  data["event_ruby_sale"] = rubySales;
  data["maintenance"] = Maintenance(tables, now);
  data["patch_note"] = List(tables.patchNotes, [](const PatchNoteRow& row) {
    return Json{{"pid", row.pid},
                {"target_at", DateTime(row.target_at)},
                {"note", row.note},
                {"note_en", row.note_en}};
  });
  return data;
}

}  // namespace devserver
