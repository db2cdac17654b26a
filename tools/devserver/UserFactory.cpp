/*
 * Builds the state of a new account from the server's rules and the current time, without storing
 * it. Wallet and counters are set first, then the rule's tanks are given, and the past-tutorial
 * option adds the rest on top.
 */
#include "tools/devserver/UserFactory.h"

#include <cstdio>

#include "tools/devserver/Rewards.h"
#include "tools/devserver/TimeText.h"

namespace devserver {
namespace {

void GiveEverything(UserState& user, const ConfigTables& tables) {
  for (int tank = 1; tank <= ConfigTables::kOwnableTankCount; ++tank) Rewards::GiveTank(user, tables, tank);
  for (const SkinRow& skin : tables.skins) {
    // Skins of tanks above the ownable range are left out; inserting one already owned changes
    // nothing, as skins is a set.
    if (skin.tank_idx <= ConfigTables::kOwnableTankCount) user.skins.insert(skin.skin_idx);
  }
}

}  // namespace

UserState UserFactory::Make(ServerContext& server, int64_t now) {
  const NewAccountRule& rule = server.rules.newAccount;
  UserState user;
  char tag[8];
  // Zero padding keeps the tag at four digits, so 7 becomes "0007".
  std::snprintf(tag, sizeof(tag), "%04d", server.random.Between(0, 9999));
  user.battle_tag = tag;
  user.nickname = rule.nickname_prefix + user.battle_tag;
  user.nickname_ticket = rule.nickname_ticket;
  user.gold = rule.gold;
  user.ruby = rule.ruby;
  user.created_at = now;
  user.season_idx = server.tables.season.IndexAt(now);
  user.ads_day = TimeText::Day(now);
  user.ads_ticket = server.rules.adsTicketsPerDay;
  user.daily_day = user.ads_day;
  for (int tank : rule.tanks) Rewards::GiveTank(user, server.tables, tank);
  if (server.newAccountsPastTutorial) {
    user.tutorial_step = server.rules.tutorial.done_step;
    GiveEverything(user, server.tables);
  }
  return user;
}

}  // namespace devserver
