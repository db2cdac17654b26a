#pragma once

#include <array>

// Scene names, the bot nicknames and the daily-claim button texts.
class GameText {
 public:
  GameText() = delete;

  // 0 is loaded after every unrecoverable failure, 2 is the lobby.
  static constexpr std::array<const char*, 4> _sceneName{"TitleScene", "PracticeScene", "MenuScene_Photon",
                                                         "GameScene_Crown"};

  // Nicknames a client in bot mode picks from at random.
  static constexpr std::array<const char*, 59> _botName{
      "탱크왕",      "포탄배달부",   "초보운전",        "왕관사냥꾼",  "무적전차",    "오늘도출격",
      "한방에훅",    "캐터필러",     "사막여우",        "철갑두꺼비",  "돌격앞으로",  "느림보탱크",
      "번개포수",    "잠복중",       "풀숲닌자",        "왕관수집가",  "금괴탐험가",  "마지막생존자",
      "포탑돌리기",  "연료부족",     "IronMole",        "TurretTom",   "CrownChaser", "ShellShock",
      "RustyTread",  "BoomBoxer",    "TankYouVeryMuch", "GearHead",    "MudRunner",   "SteelPotato",
      "LoneTurret",  "NoBrakes",     "DustDevil",       "HullBreaker", "SparkPlug",   "TinCanKid",
      "BigShell",    "GoldDigger",   "MossyTank",       "QuickTrack",  "RoundHouse",  "BlastRadius",
      "PanzerPanda", "NightCrawler", "CrownKeeper",     "(^_^)",       "(>_<)",       "(T_T)",
      "(o_O)",       "(-_-)zzz",     "\\(^o^)/",        "(*_*)",       "(=^.^=)",     "<(`^')>",
      "(;_;)",       "(^.~)",        "m(_ _)m",         "(>.<)",       "(@_@)"};

  // The claim button's text for attendance day 1 to 5 (entry day - 1).
  static constexpr std::array<const char*, 5> _dailyClaimButtonText{
      "1일차 보상 수령하기", "2일차 보상 수령하기", "3일차 보상 수령하기", "4일차 보상 수령하기",
      "5일차 보상 수령하기"};
};
