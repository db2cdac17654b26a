/*
 * Draws the content of chests from a rule's ranges and weights and from the skill table. Roll and
 * RollExtra share AddSkillPair, which appends one skill to the booty it is given and avoids those
 * already in it. RollExtra starts with an empty booty, so its skill may repeat one from the chest
 * itself.
 */
#include "tools/devserver/ChestRoller.h"

#include <algorithm>

namespace devserver {
namespace {

// One skill pair of a tier drawn by weight, avoiding skills already in `booty`; false when none is left.
bool AddSkillPair(const ChestRule& chest, const ConfigTables& tables, Random& random, Booty& booty) {
  // Both lists grow in step, so one index selects a tier and its free skills. A tier without a
  // free skill is left out together with its weight: of the weights 70, 25 and 5, only 25 and 5
  // take part once the first tier is used up.
  std::vector<ChestGrade> grades;
  std::vector<std::vector<int>> candidates;
  for (const ChestGrade& grade : chest.grades) {
    std::vector<int> skills;
    for (const SkillRow& skill : tables.skills) {
      const bool taken = std::any_of(booty.skills.begin(), booty.skills.end(),
                                     [&skill](const auto& pair) { return pair.first == skill.skill_idx; });
      if (skill.tier == grade.tier && !taken) skills.push_back(skill.skill_idx);
    }
    if (skills.empty()) continue;
    grades.push_back(grade);
    candidates.push_back(std::move(skills));
  }
  std::vector<int> weights;
  for (const ChestGrade& grade : grades) weights.push_back(grade.weight);
  const int pick = random.Weighted(weights);
  if (pick < 0) return false;
  const std::vector<int>& skills = candidates[static_cast<size_t>(pick)];
  const int skill = skills[static_cast<size_t>(random.Between(0, static_cast<int>(skills.size()) - 1))];
  const CountRange& count = grades[static_cast<size_t>(pick)].count;
  booty.skills.emplace_back(skill, random.Between(count.min, count.max));
  return true;
}

}  // namespace

Booty ChestRoller::Roll(const ChestRule& chest, const ConfigTables& tables, Random& random) {
  Booty booty;
  booty.gold = random.Between(chest.gold.min, chest.gold.max);
  booty.ruby = chest.ruby.max > 0 ? random.Between(chest.ruby.min, chest.ruby.max) : 0;
  for (int i = 0; i < chest.skill_pairs; ++i) {
    // The chest then holds fewer pairs than skill_pairs asks for; those drawn so far are kept.
    if (!AddSkillPair(chest, tables, random, booty)) break;
  }
  return booty;
}

std::optional<Booty> ChestRoller::RollExtra(const ChestRule& chest, const ConfigTables& tables,
                                            Random& random) {
  if (!random.Chance(chest.extra_chance)) return std::nullopt;
  Booty extra;
  if (!AddSkillPair(chest, tables, random, extra)) return std::nullopt;
  return extra;
}

Booty ChestRoller::Tutorial(const TutorialRule& tutorial) {
  Booty booty;
  booty.gold = tutorial.chest_gold;
  booty.ruby = tutorial.chest_ruby;
  booty.skills.emplace_back(tutorial.chest_skill_idx, tutorial.chest_skill_count);
  return booty;
}

}  // namespace devserver
