#pragma once

#include <string>
#include <vector>

// The server's own rules and numbers (content/server/rules.json and chests.json): what a new account
// holds, what a match, a chest or an attendance day gives, and what refills and renames cost.
namespace devserver {

struct CountRange {
  int min = 0;
  int max = 0;
};

struct ChestGrade {
  int tier = 0;  // skill tier drawn
  int weight = 0;
  CountRange count;  // cards of the drawn skill
};

// A chest gives gold, rubies when its ruby range is above 0, and `skill_pairs` different skills, three
// items in all (the reveal shows three cards); the extra reward is one more skill, offered for an ad.
struct ChestRule {
  int booty_idx = 0;
  std::string name;
  CountRange gold;
  CountRange ruby;
  int skill_pairs = 0;
  double extra_chance = 0;  // probability that an extra reward is offered
  std::vector<ChestGrade> grades;
};

struct RewardRule {
  int gold = 0;
  int ruby = 0;
  int booty_idx = 0;  // a chest of this type, 0 for none
};

struct NewAccountRule {
  int gold = 0;
  int ruby = 0;
  int nickname_ticket = 0;
  std::string nickname_prefix;
  std::vector<int> tanks;  // owned from the start
};

// The tutorial: StepTutorial moves the step 0 -> 1 -> 2 -> done_step. Leaving step 0 gives the
// tutorial chest, whose contents are fixed so that the skill lesson can upgrade that skill.
struct TutorialRule {
  int done_step = 3;
  int chest_booty_idx = 1;
  int chest_gold = 0;
  int chest_ruby = 0;
  int chest_skill_idx = 1;
  int chest_skill_count = 0;
};

struct NicknameRule {
  int min_length = 2;
  int max_length = 12;  // in characters, not bytes
  int change_cost_ruby = 100;
  std::string banned_characters;
  std::vector<std::string> banned_words;  // compared without regard to ASCII letter case
};

struct PlayRule {
  int base_exp = 0;
  int exp_per_crown = 0;
  int exp_per_kill = 0;
  int exp_per_minute = 0;
  int max_exp = 0;
  int max_gold = 0;
  int max_crown = 0;
  int max_big_crown = 0;
  int max_kills = 0;
  int max_duration = 0;
  int point_base = 0;
  int point_per_kill = 0;
  int crowns_per_point = 1;
  int min_point_delta = 0;
  int max_point_delta = 0;
};

struct ServerRules {
  NewAccountRule newAccount;
  TutorialRule tutorial;
  NicknameRule nickname;
  PlayRule play;
  int doubleBonusSeconds = 900;
  int doubleBonusPerDay = 10;
  int adsTicketsPerDay = 3;
  int ticketRefillCount = 5;
  int ticketRefillCostRuby = 10;
  std::vector<RewardRule> attendance;  // one per day of the five-day cycle
  int reservationWindowDays = 7;
  RewardRule reservation;
  int starterPackShopIdx = 0;
  int veteranPackShopIdx = 0;
  int seasonKeepPointPercent = 50;
  std::vector<ChestRule> chests;

  const ChestRule* Chest(int bootyIdx) const;
};

}  // namespace devserver
