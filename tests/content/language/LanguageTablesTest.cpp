// The text tables under content/Language, read the way the game reads them: by resource path,
// "text/TANK" children in document order, element name = key, inner text = text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace {

// A resource path is a prefix from kResources followed by one of these codes, as in
// "Language/Tank_kr".
const std::vector<std::string> kCodes = {"kr", "en"};
const std::vector<std::string> kResources = {"Language/Tank_", "Language/Tank_Achv_"};

// Entries are held in a list rather than a map, so repeated keys and the document order survive
// for the tests to see.
struct Entry {
  std::string key;
  std::string text;
};

// Starts out as a failed load. Load fills the fields in as it gets further, and an early return
// leaves the rest at values the layout test refuses.
struct LoadedTable {
  std::string path;
  bool found = false;
  pugi::xml_parse_status status = pugi::status_file_not_found;
  pugi::xml_encoding encoding = pugi::encoding_auto;
  bool utf8Declaration = false;
  std::vector<std::string> layoutErrors;  // anything the game's loader would misread
  std::vector<Entry> entries;
};

// Records what it finds and leaves the judgement to the tests. A missing file or a parse error
// returns early, with no entries.
LoadedTable Load(const std::string& resourcePath) {
  LoadedTable table{.path = resourcePath};
  auto file = engine::Resources::Resolve(resourcePath);
  if (!file) return table;
  table.found = true;
  pugi::xml_document doc;
  // Comments are parsed too, so one standing inside TANK shows up as a stray child.
  auto result =
      doc.load_file(file->c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
  table.status = result.status;
  table.encoding = result.encoding;
  if (result.status != pugi::status_ok) return table;
  // parse_declaration keeps the XML declaration as a node, which has to come first. The encoding
  // name is compared by exact letters, so "UTF-8" in capitals would not count.
  pugi::xml_node declaration = doc.first_child();
  table.utf8Declaration = declaration.type() == pugi::node_declaration &&
                          std::string(declaration.attribute("encoding").value()) == "utf-8";
  // In pugixml a child of a null node is again a null node, so a missing "text" element ends in
  // the same error as a missing TANK, and the loop below has nothing to walk.
  pugi::xml_node tank = doc.child("text").child("TANK");
  if (!tank) table.layoutErrors.push_back("no text/TANK node");
  for (pugi::xml_node node : tank.children()) {
    if (node.type() != pugi::node_element) {
      table.layoutErrors.push_back("a non-element child of TANK");
      continue;
    }
    pugi::xml_node content = node.first_child();
    // The element must hold a single plain text node. An empty element, a nested tag, a CDATA
    // section or a comment beside the text all count as errors.
    if (!content || content.type() != pugi::node_pcdata || content.next_sibling()) {
      table.layoutErrors.push_back(std::string(node.name()) + " is not one plain text");
    }
    // Added even after a layout error, so that the checks on keys and texts still see the entry.
    table.entries.push_back({node.name(), node.text().get()});
  }
  return table;
}

// Both resources of a language, merged as the game merges them.
std::vector<Entry> LanguageEntries(const std::string& code) {
  std::vector<Entry> all;
  for (const auto& resource : kResources) {
    // A table that failed to load adds nothing here; the layout test is the one that reports it.
    auto table = Load(resource + code);
    all.insert(all.end(), table.entries.begin(), table.entries.end());
  }
  return all;
}

std::map<std::string, std::string> LanguageMap(const std::string& code) {
  std::map<std::string, std::string> map;
  // emplace leaves an existing key alone, so the first text wins. The test for repeated keys
  // reports the second.
  for (const auto& entry : LanguageEntries(code)) map.emplace(entry.key, entry.text);
  return map;
}

int Count(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// Pads only below 10: 3 gives "03", 10 stays "10".
std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A key listed by itself leaves both counts at 0, which is a demand too: its text must hold no
// placeholder.
struct Expected {
  std::string key;
  int stars = 0;  // "*" the caller replaces; 0 means the text is shown as it stands
  int ats = 0;    // "@" (only the account-choice popup)
};

// Keys the code asks for by literal name.
const std::vector<Expected> kLiteralKeys = {
    {"Loading_01"},
    {"Loading_02"},
    {"Loading_03"},
    {"Button_Ok"},
    {"Button_Yes"},
    {"Button_No"},
    {"Button_Close"},
    {"Button_Reconnect"},
    {"Button_Update"},
    {"Button_Dataload"},
    {"Button_Overwrite"},
    {"Pop_Network_Title"},
    {"Pop_Network_Text"},
    {"Pop_Retry_Title"},
    {"Pop_Retry_Text"},
    {"Pop_Login_Title"},
    {"Pop_Login_Text"},
    {"Pop_Update_Title"},
    {"Pop_Update_Text"},
    {"Pop_Maintenance_Title"},
    {"Pop_Maintenance_Text"},
    {"Pop_Inform_Text", 1},
    {"Pop_Ads_Title"},
    {"Pop_Ads_Text"},
    {"Pop_Fail_Ruby"},
    {"Pop_Fail_Gold"},
    {"Pop_Fail_Text_01"},
    {"Pop_Fail_Text_02"},
    {"Pop_Name_Title"},
    {"Pop_Name_Text_01"},
    {"Pop_Name_Text_02"},
    {"Pop_Dataload_Title"},
    {"Pop_Dataload_Text", 1, 1},
    {"Pop_Game_Title"},
    {"Pop_Game_Text"},
    {"Pop_Exit_Title"},
    {"Pop_Exit_Text"},
    {"Pop_Gold_Title"},
    {"Pop_Gold_Text", 1},
    {"Pop_Skill_Title"},
    {"Pop_Skill_Text"},
    {"Pop_Upgrade_Title"},
    {"Pop_Upgrade_Text"},
    {"Result_Levelup_Reward", 1},
    {"Account_Appver", 1},
    {"League_Rank", 1},
    {"League_Point", 1},
    {"League_Remain", 1},
    {"League_Tier_Point", 1},
    {"Game_Cool"},
    {"Game_Skill_01"},
    {"Game_Skill_02"},
    {"Game_Skill_03"},
    {"Game_Notify_01"},
    {"Game_Notify_02"},
    {"Game_Notify_03"},
    {"Game_Notify_04"},
    {"Common_Skill_Stats_1", 1},
    {"Common_Skill_Stats_2", 1},
    {"Common_Skill_Stats_3", 1},
    {"Common_Skill_Stats_4", 1},
    {"Common_Skill_Stats_5", 1},
    {"Common_Skill_Stats_6", 1},
    {"Common_Skill_Stats_7", 1},
    {"Tutorial_Step1_1"},
    {"Tutorial_Step2_1"},
    {"Tutorial_Step2_2"},
    {"Tutorial_Step2_3"},
    {"Tutorial_Step3_1"},
    {"Tutorial_Step3_2"},
    {"Tutorial_Step3_3"},
    {"Tutorial_Step3_4"},
    {"Tutorial_Step4_1"},
    {"Tutorial_Step4_3"},
    {"Tutorial_Step4_4"},
    {"Tutorial_Step4_5"},
    {"Tutorial_Step4_6"},
    {"Tutorial_Step4_7"},
};

// Keys the code builds from a prefix and an enum value, spelled the way each caller builds them.
std::vector<Expected> BuiltKeys() {
  // The number format differs between the families below and has to match the callers letter by
  // letter. In the last loop, chain == 1 becomes the star count: 1 for "Game_Kill_01" and 0 for
  // the other eight.
  std::vector<Expected> keys;
  for (int tank = 1; tank <= 7; ++tank) {  // Destroyer to Hook
    // The 0 is part of the prefix, so tank 7 gives "Tank_07". This spelling gives two digits only
    // while tank numbers stay below 10.
    for (const char* prefix : {"Tank_0", "Tank_Info_0", "Tank_Skill_0", "Tank_Skill_Info_0"}) {
      keys.push_back({prefix + std::to_string(tank)});
    }
  }
  for (int skill = 1; skill <= 10; ++skill) {  // AttackUp to Vampiric, two digits
    // This range reaches 10, so the padding is worked out: "Common_Skill_09", then
    // "Common_Skill_10".
    keys.push_back({"Common_Skill_" + TwoDigits(skill)});
    keys.push_back({"Common_Skill_Info_" + TwoDigits(skill)});
  }
  // This family and the next three have no leading zero: "Skill_Stats_1", "Chest_1".
  for (int stat = 1; stat <= 7; ++stat) keys.push_back({"Skill_Stats_" + std::to_string(stat)});
  for (int chest = 1; chest <= 5; ++chest) keys.push_back({"Chest_" + std::to_string(chest)});
  for (int league = 1; league <= 6; ++league) keys.push_back({"Tier_" + std::to_string(league)});
  for (int grade = 1; grade <= 3; ++grade) keys.push_back({"Skill_Grade_" + std::to_string(grade)});
  // The first kill's banner removes its "*"; longer chains show their text as it stands.
  for (int chain = 1; chain <= 9; ++chain)
    keys.push_back({"Game_Kill_0" + std::to_string(chain), chain == 1});
  return keys;
}

// Looks up each key in both languages and carries on after a failure, so one run lists every gap.
// The placeholder counts must match exactly; a surplus "*" fails just as a missing one does.
void ExpectKeys(const std::vector<Expected>& keys) {
  for (const auto& code : kCodes) {
    auto map = LanguageMap(code);
    for (const auto& expected : keys) {
      auto it = map.find(expected.key);
      if (it == map.end()) {
        ADD_FAILURE() << code << " lacks " << expected.key;
        // it points at no entry here, so the count checks must be passed over.
        continue;
      }
      EXPECT_EQ(Count(it->second, '*'), expected.stars) << code << " " << expected.key;
      EXPECT_EQ(Count(it->second, '@'), expected.ats) << code << " " << expected.key;
    }
  }
}

std::optional<nlohmann::json> ServerTable(const std::string& name) {
  auto text = engine::Resources::LoadText("server/" + name);
  if (!text) return std::nullopt;
  // The false turns exceptions off: a syntax error gives a discarded value, so a missing table and
  // one that does not parse both come back as nullopt.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

TEST(LanguageTables, EveryResourceParsesAsUtf8WithTheTableLayout) {
  for (const auto& resource : kResources) {
    for (const auto& code : kCodes) {
      auto table = Load(resource + code);
      // The two ASSERTs end the test at the first table that is missing or does not parse; the
      // checks after them go on and collect every fault.
      ASSERT_TRUE(table.found) << table.path;
      ASSERT_EQ(table.status, pugi::status_ok) << table.path;
      EXPECT_EQ(table.encoding, pugi::encoding_utf8) << table.path;
      EXPECT_TRUE(table.utf8Declaration) << table.path;
      for (const auto& error : table.layoutErrors) ADD_FAILURE() << table.path << ": " << error;
      EXPECT_FALSE(table.entries.empty()) << table.path;
      for (const auto& entry : table.entries)
        EXPECT_FALSE(entry.text.empty()) << table.path << " " << entry.key;
    }
  }
}

TEST(LanguageTables, BothLanguagesHoldTheSameKeysInEachResource) {
  for (const auto& resource : kResources) {
    // Compared resource by resource, not on the merged map, so a key that sits in a different
    // resource in the other language is caught.
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& code : kCodes) {
      for (const auto& entry : Load(resource + code).entries) keys[code].insert(entry.key);
    }
    // Both directions are needed, since either language may hold a key the other lacks.
    for (const auto& key : keys["kr"]) EXPECT_TRUE(keys["en"].count(key)) << resource << "en lacks " << key;
    for (const auto& key : keys["en"]) EXPECT_TRUE(keys["kr"].count(key)) << resource << "kr lacks " << key;
  }
}

// The game stops loading at a repeated key, so one would cut off every entry after it.
TEST(LanguageTables, NoKeyStandsTwiceInALanguage) {
  for (const auto& code : kCodes) {
    // One set spans both resources of a language, so a key that stands once in each of them also
    // counts as a repeat.
    std::set<std::string> seen;
    for (const auto& entry : LanguageEntries(code)) {
      EXPECT_TRUE(seen.insert(entry.key).second) << code << " repeats " << entry.key;
    }
  }
}

TEST(LanguageTables, PlaceholdersMatchBetweenLanguages) {
  auto korean = LanguageMap("kr");
  auto english = LanguageMap("en");
  // Covers keys that no list in this file names, but only compares the languages with each other.
  // A count that is wrong in both passes here; the exact counts are left to ExpectKeys.
  for (const auto& [key, text] : korean) {
    auto it = english.find(key);
    if (it == english.end()) continue;  // reported by the key-set test
    EXPECT_EQ(Count(text, '*'), Count(it->second, '*')) << key;
    EXPECT_EQ(Count(text, '@'), Count(it->second, '@')) << key;
  }
}

TEST(LanguageTables, EveryLiteralKeyTheCodeAsksForIsThere) {
  ExpectKeys(kLiteralKeys);
}

TEST(LanguageTables, EveryBuiltKeyOfTheEnumRangesIsThere) {
  ExpectKeys(BuiltKeys());
}

// Achievement titles go by the server's index, skin names by the position in a tank's skin list.
TEST(LanguageTables, EveryConfiguredAchievementAndSkinPositionHasTexts) {
  auto achievements = ServerTable("achievements");
  auto skins = ServerTable("skins");
  if (!achievements || !skins) GTEST_SKIP() << "no server configuration tables under content/server";
  std::vector<Expected> keys;
  // indices holds the achievement numbers that are in use, iPhoneTitles the ones whose title is
  // borrowed by the account-link achievement.
  std::set<int> indices, iPhoneTitles;
  for (const char* list : {"achievement_daily", "achievement_alltime"}) {
    // An absent list reads as an empty array and is passed over; the ASSERT_FALSE near the end
    // catches the case where nothing was collected at all.
    for (const auto& row : achievements->value(list, nlohmann::json::array())) {
      int index = row.value("achievement_idx", 0);
      indices.insert(index);
      keys.push_back({"Achv_" + std::to_string(index)});
      // On the iPhone the account-link achievement shows the title of the next index.
      if (row.value("type", "").find("add_auth") != std::string::npos) {
        // An account-link achievement with index 40 asks for "Achv_41" besides its own "Achv_40".
        keys.push_back({"Achv_" + std::to_string(index + 1)});
        iPhoneTitles.insert(index + 1);
      }
    }
  }
  // Has to wait until both lists are read, because a later row may own the borrowed index. With a
  // link at 40, a real achievement 41 would share its title.
  for (int index : iPhoneTitles) {
    EXPECT_EQ(indices.count(index), 0u) << "achievement " << index << " would show the account-link title";
  }
  std::map<int, int> skinsPerTank;
  for (const auto& row : skins->value("skins", nlohmann::json::array()))
    ++skinsPerTank[row.value("tank_idx", 0)];
  // Only the number of skins per tank matters: a tank with three skins asks for positions 1 to 3,
  // whatever the skins' own numbers are.
  for (const auto& [tank, count] : skinsPerTank) {
    for (int position = 1; position <= count; ++position) {
      // The fixed "0" and TwoDigits spell the same key up to position 9 and part at 10, as
      // "Skin_010" and "Skin_10". Both are asked for, and the doubles below 10 only repeat a
      // check.
      keys.push_back({"Skin_0" + std::to_string(position)});
      keys.push_back({"Skin_Info_0" + std::to_string(position)});
      keys.push_back({"Skin_" + TwoDigits(position)});  // the skin button's label
    }
  }
  // Without this, tables with no rows would let the test pass with nothing checked.
  ASSERT_FALSE(keys.empty());
  ExpectKeys(keys);
}

}  // namespace
