// Two client worlds in one process, against one development server: each signs in as its own user
// and keeps its own run state, preferences, cookie and singletons while their frames interleave.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/app/shell/AdmobManager.h"
#include "game/app/shell/AndroidBackButtonManager.h"
#include "game/app/shell/AudioManager.h"
#include "game/app/shell/EnterNicknameUIController.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/app/shell/NetworkErrorPopupUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/app/title/TermUIController.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/net/Cookie.h"
#include "game/net/InternetChecker.h"
#include "game/net/OAnalytics.h"
#include "game/net/ServerManager.h"
#include "game/ui/lobby/ProfileUIController.h"
#include "game/ui/lobby/TopMenuUIController.h"
#include "platform/services/Services.h"
#include "tests/game/app/title/TitleFixture.h"
#include "tests/testkit/devserver/DevServerProcess.h"

namespace titletest {
namespace {

constexpr const char* kPolicyAgree = "TitleCanvas/TermUI/PolicyAgreeButton";
constexpr const char* kTermAgree = "TitleCanvas/TermUI/TermAgreeButton";
constexpr const char* kNickNameText = "LobbyCanvas/TopMenuUI/NickNameText";
constexpr const char* kGoldText = "LobbyCanvas/TopMenuUI/GoldAmountText";

// ---- a distinct value of every stored type, per world and field ----

template <class T>
struct IsArray : std::false_type {};
// Partial specialisations recognise a container whatever its element type, so the `if constexpr`
// chains in ValueFor and Holds can branch on the shape of a field.
template <class V, size_t N>
struct IsArray<std::array<V, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
// The comparator is a parameter as well, so a map with its own key order is still recognised as a
// map.
template <class K, class V, class C>
struct IsMap<std::map<K, V, C>> : std::true_type {};

// An entry of a table whose rows cannot be made empty.
template <class V>
V Row() {
  // The contents of a row are arbitrary: Holds compares vectors by size and maps by key, so a row
  // just has to be constructible.
  if constexpr (std::is_same_v<V, LeagueTypeConfig>) {
    return LeagueTypeConfig(LeagueType::Gold);
  } else if constexpr (std::is_same_v<V, AchievementConfig>) {
    return AchievementConfig(AchievementCategory::Daily, "kind", AchievementReward::Gold, 3, 5);
  } else if constexpr (std::is_same_v<V, PurchaseInfo>) {
    return PurchaseInfo(1, 2, 3, 4);
  } else if constexpr (std::is_same_v<V, UserAchievement>) {
    return UserAchievement(platform::json::Json::object());
  } else {
    return V();
  }
}

// Values of world 0 and world 1 differ for every field; tables differ in their size or key.
template <class T>
T ValueFor(int world, int field) {
  // World 0 gets 1000 + field and world 1 gets 2000 + field. With fields numbered 0 to 79 the
  // ranges 1000-1079 and 2000-2079 do not meet, so a value also tells which world and field wrote
  // it.
  const int seed = (world + 1) * 1000 + field;
  if constexpr (std::is_same_v<T, bool>) {
    // A bool has two values, so the worlds take opposite ones: field 0 is true in world 0 and
    // false in world 1.
    return (world + field) % 2 == 0;
  } else if constexpr (std::is_enum_v<T>) {
    // Uses the enum's values 0 and 1, again opposite between the worlds: field 3 gives 1 in world
    // 0 and 0 in world 1.
    return static_cast<T>((world + field) % 2);
  } else if constexpr (std::is_integral_v<T> && sizeof(T) > 4) {
    // The low 32 bits are all zero, so a value squeezed through a 32-bit type would become 0. Seed
    // 1000 gives 8589934592000, and the largest seed, 2079, still fits easily in 64 bits.
    return static_cast<T>(seed) << 33;  // past 32 bits
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(seed);
  } else if constexpr (std::is_floating_point_v<T>) {
    // Halves of this size are exact in binary floating point, so Holds may compare with ==, and a
    // detour through an integer would lose the .5.
    return static_cast<T>(seed) + 0.5f;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "world " + std::to_string(world) + " field " + std::to_string(field);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    // January for world 0 and February for world 1. The day stays within 1 to 28, which February
    // has in every year: field 70 gives 70 % 28 = 14, so day 15.
    return *DateTime::FromParts(2024, 1 + world, 1 + field % 28, 12, 0, 0);
  } else if constexpr (IsArray<T>::value) {
    T values{};
    // Every element gets the same value; the recursion also copes with arrays of arrays.
    values.fill(ValueFor<typename T::value_type>(world, field));
    return values;
  } else if constexpr (IsVector<T>::value) {
    // One row in world 0 and two in world 1, so the size alone tells the worlds apart.
    return T(static_cast<size_t>(world + 1), Row<typename T::value_type>());
  } else {
    // A field of a type with no branch above stops the build here, so it cannot pass unchecked.
    static_assert(IsMap<T>::value);
    T entries;
    // A single entry whose key carries the world and field; its mapped value is a plain Row.
    entries.emplace(ValueFor<typename T::key_type>(world, field), Row<typename T::mapped_type>());
    return entries;
  }
}

// The counterpart of ValueFor, and both must change together: whatever ValueFor makes distinct for
// a type is what has to be compared here.
template <class T>
bool Holds(const T& value, int world, int field) {
  const T expected = ValueFor<T>(world, field);
  if constexpr (IsMap<T>::value) {
    // The size is tested first, so begin() is not dereferenced on an empty map.
    return value.size() == 1 && value.begin()->first == expected.begin()->first;
  } else if constexpr (IsVector<T>::value) {
    return value.size() == expected.size();
  } else {
    return value == expected;
  }
}

// Every stored field of the client's run state: its name and a visit of its value.
template <class Visit>
void ForEachField(Visit&& visit) {
  // Numbers follow the order of the calls below. Setting and checking both go through this
  // function, so they agree on each number even after a field is inserted in the middle. A new
  // field of GameData or GameConfig is covered once it has a line here.
  int field = 0;
  // get() yields a reference to the value of the current world, so call ForEachField inside
  // InWorld; the visitor may assign through it.
  const auto each = [&](const char* name, auto& local) { visit(name, local.get(), field++); };
  each("_isCrownBattlePlaying", GameData::_isCrownBattlePlaying);
  each("_isTransferRoom", GameData::_isTransferRoom);
  each("_isBotPlayer", GameData::_isBotPlayer);
  each("_isObserverPlayer", GameData::_isObserverPlayer);
  each("_tutorialStep", GameData::_tutorialStep);
  each("_practiceTankType", GameData::_practiceTankType);
  each("_practiceTankSkinIndex", GameData::_practiceTankSkinIndex);
  each("_tankMenuTabIndex", GameData::_tankMenuTabIndex);
  each("_networkErrorRetryCount", GameData::_networkErrorRetryCount);
  each("_interstitialWaitCount", GameData::_interstitialWaitCount);
  each("_inGameBuffRemainPlayCount", GameData::_inGameBuffRemainPlayCount);
  each("_currentGameBigCrownCount", GameData::_currentGameBigCrownCount);
  each("_currentGameEarnedCrownCount", GameData::_currentGameEarnedCrownCount);
  each("_currentGameKillCount", GameData::_currentGameKillCount);
  each("_currentKillChainCount", GameData::_currentKillChainCount);
  each("_eliminateTankList", GameData::_eliminateTankList);
  each("_currentGameTotalDamage", GameData::_currentGameTotalDamage);
  each("_currentGameTotalEarnedDamage", GameData::_currentGameTotalEarnedDamage);
  each("_currentGameShieldDamage", GameData::_currentGameShieldDamage);
  each("_currentGameSurvivalTime", GameData::_currentGameSurvivalTime);
  each("_currentGameGoldCount", GameData::_currentGameGoldCount);
  each("_currentGameGoldRushCount", GameData::_currentGameGoldRushCount);
  each("_currentGameWoodBoxDestroyCount", GameData::_currentGameWoodBoxDestroyCount);
  each("_currentGameWoodDestroyCount", GameData::_currentGameWoodDestroyCount);
  each("_currentGameRoadLampDestroyCount", GameData::_currentGameRoadLampDestroyCount);
  each("_userIndex", GameData::_userIndex);
  each("_gameTag", GameData::_gameTag);
  each("_nickName", GameData::_nickName);
  each("_nicknameChangeTicket", GameData::_nicknameChangeTicket);
  each("_gold", GameData::_gold);
  each("_ruby", GameData::_ruby);
  each("_leagueType", GameData::_leagueType);
  each("_leagueTier", GameData::_leagueTier);
  each("_leaguePoint", GameData::_leaguePoint);
  each("_playCount", GameData::_playCount);
  each("_rank", GameData::_rank);
  each("_bestLeagueType", GameData::_bestLeagueType);
  each("_bestLeaguePoint", GameData::_bestLeaguePoint);
  each("_totalPlayCount", GameData::_totalPlayCount);
  each("_totalCrownCount", GameData::_totalCrownCount);
  each("_totalBigCrownCount", GameData::_totalBigCrownCount);
  each("_totalEliminateCount", GameData::_totalEliminateCount);
  each("_crownPerPlay", GameData::_crownPerPlay);
  each("_eliminatePerPlay", GameData::_eliminatePerPlay);
  each("_favoriteTankType", GameData::_favoriteTankType);
  each("_mvpTankType", GameData::_mvpTankType);
  each("_bestKillChainCount", GameData::_bestKillChainCount);
  each("_favoritePublicSkill", GameData::_favoritePublicSkill);
  each("_chestCount", GameData::_chestCount);
  each("_tankFuelCount", GameData::_tankFuelCount);
  each("_tankLevel", GameData::_tankLevel);
  each("_tankExp", GameData::_tankExp);
  each("_isPurchasedSkin", GameData::_isPurchasedSkin);
  each("_publicSkillLevel", GameData::_publicSkillLevel);
  each("_publicSkillCardCount", GameData::_publicSkillCardCount);
  each("_userAchievementList", GameData::_userAchievementList);
  each("_dailyRewardCount", GameData::_dailyRewardCount);
  each("_isDailyRewardPopup", GameData::_isDailyRewardPopup);
  each("_fuelRefillCount", GameData::_fuelRefillCount);
  each("_isStarterPackPurchased", GameData::_isStarterPackPurchased);
  each("_isBeteranPackPurchased", GameData::_isBeteranPackPurchased);
  each("_refillFuelRefreshTime", GameData::_refillFuelRefreshTime);
  each("_reservationRewardExpireDateTime", GameData::_reservationRewardExpireDateTime);
  each("_doubleBonusExpireDateTime", GameData::_doubleBonusExpireDateTime);
  each("_goldRushBonusExpireDateTime", GameData::_goldRushBonusExpireDateTime);
  each("_lastAdFinishDateTime", GameData::_lastAdFinishDateTime);
  each("_rubySaleEventStartTime", GameData::_rubySaleEventStartTime);
  each("_rubySaleEventEndTime", GameData::_rubySaleEventEndTime);
  each("_maintenanceDateTime", GameData::_maintenanceDateTime);
  each("_isDoubleBonus", GameData::_isDoubleBonus);
  each("_isGoldRush", GameData::_isGoldRush);
  // From here on the names carry their class, so a failure message tells GameConfig's fields from
  // GameData's.
  each("GameConfig::_publicSkillStatList", GameConfig::_publicSkillStatList);
  each("GameConfig::_leagueTypeConfigList", GameConfig::_leagueTypeConfigList);
  each("GameConfig::_requiredTankExp", GameConfig::_requiredTankExp);
  each("GameConfig::_requiredTankTotalExp", GameConfig::_requiredTankTotalExp);
  each("GameConfig::_isRotationTank", GameConfig::_isRotationTank);
  each("GameConfig::_tankStatList", GameConfig::_tankStatList);
  each("GameConfig::_achievementConfigDict", GameConfig::_achievementConfigDict);
  each("GameConfig::_purchaseInfoDict", GameConfig::_purchaseInfoDict);
  each("GameConfig::_pathNoteString", GameConfig::_pathNoteString);
}

// ---- the fixture ----

// One client: its data folder and its run, started against the shared server.
struct Client {
  // Makes just the folder; `run` stays null until SetUp, so a skipped test destroys a Client that
  // has no run.
  Client() {
    char folder[] = "/tmp/vorrak-client-XXXXXX";
    if (mkdtemp(folder) != nullptr) dataFolder = folder;
  }
  // The run goes before its folder, since its world has the preferences file there open. Resetting
  // a run that TearDown already reset does nothing.
  ~Client() {
    run.reset();
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
  }

  std::filesystem::path dataFolder;
  std::unique_ptr<ClientRun> run;
};

// The scene singletons and shared services of the current world, by name.
std::vector<std::pair<std::string, const engine::Component*>> Singletons() {
  // Reads the current world's instances at the time of the call, so it belongs inside InWorld. The
  // order is fixed, which lets the test pair two lists by index.
  return {{"TopMenuUIController", TopMenuUIController::_instance},
          {"ProfileUIController", ProfileUIController::_instance},
          {"EnterNicknameUIController", EnterNicknameUIController::_instance},
          {"PopupUIController", PopupUIController::_instance},
          {"NetworkErrorPopupUIController", NetworkErrorPopupUIController::_instance},
          {"LoadingUIController", LoadingUIController::_instance},
          {"LocalizationManager", LocalizationManager::_instance},
          {"AndroidBackButtonManager", AndroidBackButtonManager::_sharedInstance},
          {"AudioManager", AudioManager::_audioManager},
          {"PhotonMatchingManager", PhotonMatchingManager::_instance->Get()},
          {"VorrakManager", VorrakManager::GetSharedInstance()},
          {"ServerManager", ServerManager::GetSharedInstance()},
          {"InternetChecker", InternetChecker::GetSharedInstance(std::nullopt)},
          {"OAnalytics", OAnalytics::GetSharedInstance()},
          {"AdmobManager", AdmobManager::GetSharedInstance()}};
}

class TwoClientWorldsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Programs of the build (the development server) are found through VORRAK_BIN.
    setenv("VORRAK_BIN", VORRAK_BUILD_DIR, 0);
    // GTEST_SKIP returns from SetUp here, with the server and both runs still null. GoogleTest
    // skips the test body but still calls TearDown, which therefore has to accept null runs.
    if (!testkit::DevServerProcess::IsBuilt()) GTEST_SKIP() << "the development server is not built";
    server = std::make_unique<testkit::DevServerProcess>(
        std::vector<std::string>{"--tutorial-done", "--seed", "7"});
    ASSERT_FALSE(server->BaseUrl().empty());
    for (Client& client : clients) {
      // Each new run brings its own world, so from here on anything that reads static state has to
      // choose its world with InWorld.
      client.run = std::make_unique<ClientRun>();
      // Both clients share the server's address but have separate folders, so consent and the
      // device identifier are stored apart.
      client.run->UseServer(client.dataFolder, server->BaseUrl());
    }
  }
  // The clients' kept-alive connections go first, or the server waits for them when it stops.
  void TearDown() override {
    for (Client& client : clients) client.run.reset();
  }

  // Valid from the end of SetUp until TearDown; it dereferences the run without a check.
  ClientRun& First() { return *clients[0].run; }
  ClientRun& Second() { return *clients[1].run; }

  // One frame of each world in turn, 1 ms apart, until each world's condition holds in it.
  bool StepBothUntil(const std::function<bool()>& first, const std::function<bool()>& second,
                     int maxFrames = 6000) {
    // Both conditions must hold in the same check. The second is not evaluated while the first is
    // false, so neither should have side effects the test relies on.
    const auto done = [&] { return First().InWorld(first) && Second().InWorld(second); };
    for (int i = 0; i < maxFrames && !done(); ++i) {
      // The worlds alternate frame by frame, so state leaking from one into the other would meet
      // code of the other within a frame.
      First().sim.Step();
      Second().sim.Step();
      // One sleep for each pair of frames gives the network real time; the default limit amounts
      // to at least 6 s.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // For a world whose state does not matter to the wait; it is stepped all the same.
  static bool Always() { return true; }
  static bool InLobby() {
    // The scene name alone is not enough: later steps use the TopMenuUIController, so it has to
    // exist too.
    return engine::World::Current().Scenes().ActiveSceneName() == "MenuScene_Photon" &&
           TopMenuUIController::_instance;
  }
  static bool ConsentShown() {
    // Unlike TitleTest::ConsentShown, this does not look at the panel's position; the test lets
    // another half second pass before it taps.
    return TermUIController::_instance && TermUIController::_instance->IsPanelShown();
  }
  static std::string TextAt(std::string_view path) {
    engine::GameObject* object = engine::UiDriver::FindByPath(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
  }

  // Members are destroyed in reverse order, so declaring the server first makes it outlive the
  // clients.
  std::unique_ptr<testkit::DevServerProcess> server;
  Client clients[2];
};

// Both worlds run the title road side by side: the first one asks for consent, the second one has
// it stored already. In the lobby each holds its own user, preferences, cookie and singletons; then
// every stored field is set differently in each world.
TEST_F(TwoClientWorldsTest, EachWorldSignsInAsItsOwnUserAndKeepsEveryFieldItSets) {
  // Written in the second world only. Were preferences shared, the first client would find consent
  // too and the wait for its panel would fail.
  Second().InWorld([] { engine::Preferences::SetInt("IsCheckTerm", 1); });
  First().LoadTitle();
  Second().LoadTitle();
  ASSERT_TRUE(StepBothUntil(ConsentShown, Always, 60));
  // Moves the first world's time alone; the second one stands still meanwhile.
  First().StepSeconds(0.5f);
  First().InWorld([&] {
    EXPECT_TRUE(First().Tap(kPolicyAgree));
    EXPECT_TRUE(First().Tap(kTermAgree));
  });
  ASSERT_TRUE(StepBothUntil(InLobby, InLobby));
  // Here the value comes from the two taps, as the test did not store it in this world.
  EXPECT_EQ(First().InWorld([] { return engine::Preferences::GetInt("IsCheckTerm", 0); }), 1);

  // The first client plays a match, which pays it gold, reloads its state and shows its new gold; the
  // second one waits.
  int codes = 0;
  // The callbacks below capture this and `codes` by reference and run in later frames, so both
  // live in the test body and not in the lambda that sends the first request.
  bool reloaded = false;
  First().InWorld([&] {
    ServerManager& manager = *ServerManager::GetSharedInstance();
    // Taken from the configuration the client received on its way to the lobby, so this cannot run
    // before the lobby is reached.
    const int skin = GameConfig::_tankStatList[0]._tankSkinConfigList.front()._skinIndex;
    // The three requests are chained through their callbacks: EndPlay is sent from BeginPlay's
    // reply and GetUserInfo from EndPlay's, so the reload is asked for after the server has
    // answered the end of the match.
    manager.BeginPlay(GameData::_userIndex, 1, skin, [&](WebProtocol::Response& begun) {
      codes += begun.code;
      manager.EndPlay(GameData::_userIndex, 1, {}, 0, 0, 0, 0, 0, 0, 40, 60, 0, 0, std::nullopt,
                      [&](WebProtocol::Response& ended) {
                        codes += ended.code;
                        VorrakManager::GetSharedInstance()->GetUserInfo(
                            [&] {
                              // Redraws the gold label from the reloaded state before the flag
                              // ends the wait.
                              TopMenuUIController::_instance->RefreshMoneyText();
                              reloaded = true;
                            },
                            [] {});
                      });
    });
  });
  // A failed reload runs the empty callback, `reloaded` stays false and the wait fails at its
  // frame limit.
  ASSERT_TRUE(StepBothUntil([&] { return reloaded; }, Always));
  // Each reply adds its code, and success is 0.
  EXPECT_EQ(codes, 0);

  // What one world showed, copied out so that the two can be compared with neither current. The
  // component pointers serve as identities and are compared while both worlds still exist.
  struct Seen {
    int64_t user;
    std::string nickname;
    int gold;
    std::map<std::string, std::string> cookie;
    std::filesystem::path preferences;
    std::string deviceId;
    std::vector<std::pair<std::string, const engine::Component*>> singletons;
  };
  Seen seen[2];
  for (int world = 0; world < 2; ++world) {
    ClientRun& run = *clients[world].run;
    // One more frame before the labels are read, so they can catch up with the state.
    run.sim.Step();
    // The lambda returns a value, so it uses EXPECT throughout: GoogleTest's ASSERT macros need a
    // function that returns void.
    seen[world] = run.InWorld([&] {
      SCOPED_TRACE(world);
      EXPECT_GT(GameData::_userIndex, 0);
      EXPECT_FALSE(GameData::_nickName->empty());
      EXPECT_EQ(TextAt(kNickNameText), GameData::_nickName);
      EXPECT_EQ(TextAt(kGoldText), std::to_string(GameData::_gold));
      EXPECT_TRUE(Cookie::GetSharedInstance().IsSetCookie());
      EXPECT_EQ(engine::Preferences::Store().File().parent_path(), clients[world].dataFolder);
      // A different choice in each world, read back from the two files further down.
      GameData::SetSelectedTankType(world == 0 ? TankType::Gatling : TankType::Mammoth);
      EXPECT_EQ(TermUIController::_instance, nullptr);  // the title scene's panel went with it
      for (const auto& [name, singleton] : Singletons()) {
        // Being non-null is not enough: the component must also belong to this very world, which
        // catches an instance found through the other one.
        EXPECT_TRUE(singleton != nullptr && &singleton->GetWorld() == &run.World()) << name;
      }
      return Seen{GameData::_userIndex,
                  GameData::_nickName,
                  GameData::_gold,
                  Cookie::GetSharedInstance().GetCookie(),
                  engine::Preferences::Store().File(),
                  platform::services::Services::Current().Device().UniqueIdentifier(),
                  Singletons()};
    });
  }
  EXPECT_NE(seen[0].user, seen[1].user);
  EXPECT_NE(seen[0].nickname, seen[1].nickname);
  // Only the first client was paid for a match, so equal amounts would mean that the pay was lost
  // or reached both.
  EXPECT_GT(seen[0].gold, seen[1].gold);
  EXPECT_NE(seen[0].cookie, seen[1].cookie);
  EXPECT_NE(seen[0].deviceId, seen[1].deviceId);
  // Index i is the same class in both lists, and the name from the first list labels a failure.
  for (size_t i = 0; i < seen[0].singletons.size(); ++i) {
    EXPECT_NE(seen[0].singletons[i].second, seen[1].singletons[i].second) << seen[0].singletons[i].first;
  }
  // Each world's preferences are in its own folder's file.
  EXPECT_EQ(engine::PreferenceStore(seen[0].preferences).GetInt("SelectedTankType", 0),
            static_cast<int>(TankType::Gatling));
  // A new PreferenceStore built from the path reads the file itself, so the check does not depend
  // on which world is current.
  EXPECT_EQ(engine::PreferenceStore(seen[1].preferences).GetInt("SelectedTankType", 0),
            static_cast<int>(TankType::Mammoth));
  EXPECT_EQ(engine::PreferenceStore(seen[1].preferences).GetInt("IsCheckTerm", 0), 1);

  const auto setAll = [](int world) {
    ForEachField([world](const char*, auto& value, int field) {
      // `value` is a reference, so decltype gives a reference type; it has to be stripped before
      // ValueFor can build a value of it.
      value = ValueFor<std::remove_reference_t<decltype(value)>>(world, field);
    });
  };
  const auto expectAll = [](int world) {
    ForEachField([world](const char* name, auto& value, int field) {
      EXPECT_TRUE(Holds(value, world, field)) << name << " in world " << world;
    });
  };
  // World 0 is written first and checked after world 1 was written, so shared storage would show
  // as world 1's value. For example _nickName, field 27, must still read "world 0 field 27" after
  // the other world stored "world 1 field 27". The frames in between let each world's own code run
  // against the other's values.
  First().InWorld([&] { setAll(0); });
  Second().sim.Step(2);
  Second().InWorld([&] { setAll(1); });
  First().sim.Step(2);
  First().InWorld([&] { expectAll(0); });
  Second().InWorld([&] { expectAll(1); });
  // A third world starts from the declared values.
  testkit::SimulatedWorld third;
  // The new world is current as soon as it is built, so these reads need no InWorld. Had it copied
  // the state of an earlier world, _nickName would hold one of the texts set above instead of
  // being empty.
  EXPECT_EQ(GameData::_userIndex, -1);
  EXPECT_TRUE(GameData::_nickName->empty());
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_TRUE(GameConfig::_tankStatList->empty());
}

}  // namespace
}  // namespace titletest
