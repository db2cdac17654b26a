/*
 * Checks how text tables are loaded, how the language and its fonts are chosen, and how labels
 * receive their texts. LoadScript stores the language number, picks a light and a regular font and
 * reads two tables, first the game texts and then the achievements, into one set of keys. Most
 * tests read the game's own tables; TableFileTest writes small ones to a temporary content folder
 * to reach repeated keys, missing files and broken XML. Failures show up as log lines while the
 * texts read so far are kept, except for invalid XML, which loads nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/shell/TextLocalizationController.h"
#include "tests/game/app/shell/ShellFixture.h"

using engine::LogLevel;

namespace {

// Opens the two outer elements, and the tail closes them. A test puts its entries in between, each
// an element named by its key with the text as content.
constexpr const char* kTableHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<text><TANK>";
constexpr const char* kTableTail = "</TANK></text>";

class LocalizationTest : public shelltest::ShellTest {
 protected:
  // Makes a label without a parent and sets no font on it, so a font found later must come from
  // the localisation.
  engine::Text* MakeLabel(const std::string& name, const std::string& sceneText) {
    auto* label = engine::UiBuilder::Create<engine::Text>(name, nullptr);
    label->SetText(sceneText);
    return label;
  }
};

TEST_F(LocalizationTest, KoreanLoadsBothTablesWithItsFontAndStoresTheLanguage) {
  LocalizationManager* manager = LoadKorean();
  EXPECT_EQ(manager->GetLocalizedString("Loading_01"), "로그인 중...");
  EXPECT_EQ(manager->GetLocalizedString("Achv_101"), "전투 3회 참여");  // from Tank_Achv_kr
  EXPECT_EQ(manager->GetCurrentFont()->GetName(), "Fonts/BMDOHYEON_ttf");
  EXPECT_EQ(manager->GetCurrentRegularFont()->GetName(), "Fonts/BMDOHYEON_ttf");
  EXPECT_EQ(manager->GetCurrentSystemLanguage(), SystemLanguage::Korean);
  // The stored value is the language's enum number, 23 for Korean. The default of -1 makes a
  // missing key fail the check.
  EXPECT_EQ(engine::Preferences::GetInt("LocalizationIndex", -1), 23);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Text table"));
}

TEST_F(LocalizationTest, MissingKeyIsEmptyWithOneLogLineAndTheTableUnchanged) {
  LocalizationManager* manager = LoadKorean();
  int entries = manager->GetLocalizedTextCount();
  // Drops the lines written while loading, so the count of one below belongs to the lookup alone.
  log.Clear();
  // A missing key gives no value at all, which callers can tell apart from an entry with an empty
  // text.
  EXPECT_EQ(manager->GetLocalizedString("No_Such_Key"), std::nullopt);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("ID does not exist. : No_Such_Key"));
  // The lookup must not insert the missing key, as the index operator of a standard map would.
  EXPECT_EQ(manager->GetLocalizedTextCount(), entries);
}

TEST_F(LocalizationTest, LabelWithAMissingKeyKeepsItsTextAndFontAndNamesItself) {
  LocalizationManager* manager = LoadKorean();
  engine::Text* label = MakeLabel("GoldLabel", "scene text");
  manager->SetLabelLocalization("No_Such_Key", label, true);
  EXPECT_EQ(label->GetText(), "scene text");
  // The font is left alone together with the text, so a label with a bad key does not end up half
  // changed.
  EXPECT_EQ(label->GetFont(), nullptr);
  EXPECT_TRUE(log.Contains("ID does not exist : No_Such_Key GoldLabel"));
}

TEST_F(LocalizationTest, LabelsTakeTheLightOrRegularFont) {
  LocalizationManager* manager = LocalizationManagerBuilder::Build();
  manager->LoadScript(SystemLanguage::English);
  engine::Text* light = MakeLabel("Light", "");
  engine::Text* regular = MakeLabel("Regular", "");
  // The last argument picks the font: false takes the light one and true the regular one.
  manager->SetLabelLocalization("Loading_01", light, false);
  manager->SetLabelLocalization("Loading_01", regular, true);
  EXPECT_EQ(light->GetText(), "Signing in...");
  EXPECT_EQ(light->GetFont()->GetName(), "Fonts/Roboto-Thin_0");
  EXPECT_EQ(regular->GetFont()->GetName(), "Fonts/Roboto-Regular_0");
}

// A language without tables of its own stores its number and takes its fonts, with English's texts.
struct FallbackCase {
  SystemLanguage language;
  const char* lightFont;
  const char* regularFont;
};

// Joins the localisation fixture with the parameter interface, so each case below runs as a test
// of its own with a fresh fixture.
class LanguageFallbackTest : public LocalizationTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(LanguageFallbackTest, LoadsEnglishTextsWithTheRequestedFonts) {
  const FallbackCase& c = GetParam();
  LocalizationManager* manager = LocalizationManagerBuilder::Build();
  manager->LoadScript(c.language);
  EXPECT_EQ(manager->GetLocalizedString("Loading_01"), "Signing in...");
  // The number stored is that of the requested language, not of English, whose texts are used in
  // its place.
  EXPECT_EQ(engine::Preferences::GetInt("LocalizationIndex", -1), static_cast<int>(c.language));
  EXPECT_EQ(manager->GetCurrentSystemLanguage(), c.language);
  EXPECT_EQ(manager->GetCurrentFont()->GetName(), c.lightFont);
  EXPECT_EQ(manager->GetCurrentRegularFont()->GetName(), c.regularFont);
}

// The cases cover a language with its own pair of fonts (Thai), one that shares the fonts of
// English (German), and two that take the same font for both weights.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageFallbackTest,
                         testing::Values(FallbackCase{SystemLanguage::Thai, "Fonts/NotoSansThai-Regular",
                                                      "Fonts/NotoSansThai-Bold"},
                                         FallbackCase{SystemLanguage::German, "Fonts/Roboto-Thin_0",
                                                      "Fonts/Roboto-Regular_0"},
                                         FallbackCase{SystemLanguage::Romanian, "Arial", "Arial"},
                                         FallbackCase{SystemLanguage::Unknown, "Arial", "Arial"}),
                         [](const testing::TestParamInfo<FallbackCase>& info) {
                           // Test name suffixes must be unique and free of spaces and dashes, so
                           // the enum number is used and not a font name such as
                           // NotoSansThai-Bold.
                           return "Language" + std::to_string(static_cast<int>(info.param.language));
                         });

TEST_F(LocalizationTest, ManagerStartsFromTheStoredLanguageAndLoadsNothingByItself) {
  // Stored before the manager is built, because the manager reads it on its own. 10 is the number
  // of English.
  engine::Preferences::SetInt("LocalizationIndex", 10);
  LocalizationManager* manager = LocalizationManagerBuilder::Build();
  EXPECT_EQ(manager->GetCurrentSystemLanguage(), SystemLanguage::English);
  // Knowing the language does not load its table: the count stays at 0 until LoadScript is called.
  EXPECT_EQ(manager->GetLocalizedTextCount(), 0);
}

TEST_F(LocalizationTest, NoStoredLanguageReadsAsUndetermined) {
  EXPECT_EQ(LocalizationManagerBuilder::Build()->GetCurrentSystemLanguage(), SystemLanguage::Unknown);
}

TEST_F(LocalizationTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsTable) {
  LocalizationManager* first = LoadKorean();
  LocalizationManagerBuilder::Build();
  // The removal of the second manager is complete only after this step, so objects are counted
  // afterwards.
  sim.Step();
  EXPECT_EQ(LocalizationManager::_instance, first);
  EXPECT_EQ(sim.World().FindObjectsOfType<LocalizationManager>().size(), 1u);
  EXPECT_EQ(first->GetLocalizedString("Loading_01"), "로그인 중...");
}

TEST_F(LocalizationTest, ALanguageListWithoutEnglishFallsBackToItsFirstEntry) {
  auto* object = engine::GameObject::Create("LocalizationManager");
  // The two lists run in parallel: the code at an index belongs to the language at the same index,
  // here Korean and kr.
  auto* manager = object->AddComponent<LocalizationManager>(
      std::vector<SystemLanguage>{SystemLanguage::Korean}, std::vector<std::string>{"kr"});
  // French is not in the list and neither is English, the usual fallback, so the code of the first
  // entry is used and a warning is logged.
  EXPECT_EQ(manager->LanguageToLocalCode(SystemLanguage::French), "kr");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nor English has text tables"));
  EXPECT_EQ(manager->IndexToSystemLanguage(5), SystemLanguage::Unknown);  // outside the list
}

TEST_F(LocalizationTest, AKeyAppliedBeforeTheFirstFrameWinsOverTheSceneKey) {
  LoadKorean();
  engine::Text* keyedByCode = MakeLabel("KeyedByCode", "scene text");
  auto* controller =
      keyedByCode->GetGameObject().AddComponent<TextLocalizationController>("Loading_02", false);
  // Called before the first frame, in which the controller would apply its scene key. That start
  // must not overwrite the key set here; the second label shows the scene key being applied when
  // no call was made.
  controller->SetLocalizationString("Loading_01");
  engine::Text* keyedInScene = MakeLabel("KeyedInScene", "scene text");
  keyedInScene->GetGameObject().AddComponent<TextLocalizationController>("Loading_02", true);
  sim.Step();
  EXPECT_EQ(keyedByCode->GetText(), Text("Loading_01"));
  EXPECT_EQ(controller->GetLocalizationId(), "Loading_01");
  EXPECT_EQ(keyedInScene->GetText(), Text("Loading_02"));
}

TEST_F(LocalizationTest, ALabelThatLocalisesBeforeTheTableIsLoadedKeepsItsSceneText) {
  // Builds the manager without loading a language, so the controller's lookup in the first frame
  // finds an empty table.
  LocalizationManagerBuilder::Build();
  engine::Text* label = MakeLabel("Status", "scene text");
  label->GetGameObject().AddComponent<TextLocalizationController>("Loading_01", false);
  sim.Step();
  EXPECT_EQ(label->GetText(), "scene text");
  EXPECT_TRUE(log.Contains("ID does not exist : Loading_01 Status"));
}

// Tables written for the case into a content folder of their own.
class TableFileTest : public LocalizationTest {
 protected:
  // Redirects the content root to a folder named after the running test, so tests do not share
  // files. Leftovers of an earlier run are deleted first. The font manifest is copied over because
  // loading a language also picks its fonts.
  TableFileTest() {
    _previousRoot = engine::Resources::ContentRoot();
    _root = std::filesystem::temp_directory_path() /
            ("shell_tables_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "Language");
    std::filesystem::create_directories(_root / "Fonts");
    std::filesystem::copy_file(_previousRoot / "Fonts/manifest.json", _root / "Fonts/manifest.json");
    engine::Resources::SetContentRoot(_root);
  }
  ~TableFileTest() override {
    // The root is restored before the folder is deleted, so it does not point at a folder that is
    // gone.
    engine::Resources::SetContentRoot(_previousRoot);
    std::filesystem::remove_all(_root);
  }
  void Write(const std::string& resource, const std::string& text) {
    // Binary mode writes the bytes unchanged, which the UTF-16 case needs. The stream is a
    // temporary and closes at the end of the statement, so the file is complete before a load
    // reads it.
    std::ofstream(_root / (resource + ".xml"), std::ios::binary) << text;
  }
  // The code t makes the loader look for Language/Tank_t and Language/Tank_Achv_t, so a test has
  // to write its tables before this call.
  LocalizationManager* LoadTest() {
    auto* object = engine::GameObject::Create("LocalizationManager");
    auto* manager = object->AddComponent<LocalizationManager>(
        std::vector<SystemLanguage>{SystemLanguage::English}, std::vector<std::string>{"t"});
    manager->LoadScript(SystemLanguage::English);
    return manager;
  }

 private:
  std::filesystem::path _previousRoot;
  std::filesystem::path _root;
};

TEST_F(TableFileTest, EveryPlaceholderIsReplacedAndTheTableKeepsItsPlaceholders) {
  Write("Language/Tank_t", std::string(kTableHead) + "<Rank>* of *</Rank>" + kTableTail);
  Write("Language/Tank_Achv_t", std::string(kTableHead) + kTableTail);
  LocalizationManager* manager = LoadTest();
  engine::Text* label = MakeLabel("RankLabel", "");
  // Both stars become 12 in the label only. The stored text must keep its stars, or a second label
  // with another value would find nothing to replace.
  manager->SetLabelLocalizationWithReplace("Rank", label, "*", "12", false);
  EXPECT_EQ(label->GetText(), "12 of 12");
  EXPECT_EQ(manager->GetLocalizedString("Rank"), "* of *");
}

TEST_F(TableFileTest, ARepeatedKeyStopsTheLoadAndKeepsWhatCameBefore) {
  // A and B are stored, then the second A ends the load. C is not reached and the achievement
  // table with D is not read, so two entries remain and A keeps its first value.
  Write("Language/Tank_t", std::string(kTableHead) + "<A>1</A><B>2</B><A>3</A><C>4</C>" + kTableTail);
  Write("Language/Tank_Achv_t", std::string(kTableHead) + "<D>5</D>" + kTableTail);
  LocalizationManager* manager = LoadTest();
  EXPECT_EQ(manager->GetLocalizedString("A"), "1");
  EXPECT_EQ(manager->GetLocalizedString("B"), "2");
  EXPECT_EQ(manager->GetLocalizedTextCount(), 2);  // neither C nor the achievement table
  EXPECT_TRUE(log.Contains(LogLevel::Error, "repeats the key A"));
}

TEST_F(TableFileTest, AKeyRepeatedAcrossTheTwoTablesStopsAtTheSecond) {
  Write("Language/Tank_t", std::string(kTableHead) + "<A>1</A>" + kTableTail);
  // The game table has already given A. From this one B is added, the repeated A stops the load
  // and C is lost, which leaves A and B.
  Write("Language/Tank_Achv_t", std::string(kTableHead) + "<B>2</B><A>3</A><C>4</C>" + kTableTail);
  LocalizationManager* manager = LoadTest();
  EXPECT_EQ(manager->GetLocalizedString("A"), "1");
  EXPECT_EQ(manager->GetLocalizedTextCount(), 2);
}

TEST_F(TableFileTest, AMissingAchievementTableKeepsTheGameTexts) {
  // No achievement table is written. The game table is read first, so its texts are in place by
  // the time the second file turns out to be missing.
  Write("Language/Tank_t", std::string(kTableHead) + "<A>1</A>" + kTableTail);
  LocalizationManager* manager = LoadTest();
  EXPECT_EQ(manager->GetLocalizedString("A"), "1");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Text table not found: Language/Tank_Achv_t"));
}

TEST_F(TableFileTest, BrokenXmlLoadsNothingAndSaysSo) {
  // B is never closed, so the document as a whole is rejected and even the complete entry A is not
  // kept. The count of 0 also shows that the valid achievement table was not loaded.
  Write("Language/Tank_t", std::string(kTableHead) + "<A>1</A><B>2" + kTableTail);
  Write("Language/Tank_Achv_t", std::string(kTableHead) + "<D>5</D>" + kTableTail);
  LocalizationManager* manager = LoadTest();
  EXPECT_EQ(manager->GetLocalizedTextCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not valid XML"));
}

TEST_F(TableFileTest, Utf16TablesWithAByteOrderMarkAndEscapesRead) {
  // The Korean syllable needs both bytes of its 16-bit unit, and the escaped ampersand must come
  // out as a plain one.
  std::u16string text =
      u"<?xml version=\"1.0\" encoding=\"utf-16\"?><text><TANK><A>a &amp; 한</A></TANK></text>";
  // The byte order mark FF FE announces little-endian UTF-16, so the loop below writes the low
  // byte of each unit first.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  Write("Language/Tank_t", bytes);
  // This table is UTF-8 while the other is UTF-16, so the encoding has to be determined for each
  // file separately.
  Write("Language/Tank_Achv_t", std::string(kTableHead) + kTableTail);
  EXPECT_EQ(LoadTest()->GetLocalizedString("A"), "a & 한");
}

}  // namespace
