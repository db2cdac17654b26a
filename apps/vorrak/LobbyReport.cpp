/*
 * Builds the one-line lobby summary from what is on screen, plus the tank count from GameData.
 * Text labels are looked up by path and escaped, and whatever cannot be found is shown as "?", so
 * a changed layout still yields a line. Start prints it, records that it did so for ClientApp's
 * exit code, and then ends the run if asked.
 */
#include "apps/vorrak/LobbyReport.h"

#include <array>
#include <iostream>

#include "apps/vorrak/PrintableText.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "game/app/shell/SpriteChangeController.h"
#include "game/data/GameData.h"

namespace {

constexpr const char* kTopMenu = "LobbyCanvas/TopMenuUI/";
// Indexed by the league icon's sprite number, so the order here must follow the order of that
// icon's sprites.
constexpr std::array<const char*, 6> kLeagueNames = {"Bronze",   "Silver",  "Gold",
                                                     "Platinum", "Diamond", "Master"};

// The label's text as it may be printed: the nickname, for one, is the server's.
std::string Label(const std::string& name) {
  engine::GameObject* object = engine::UiDriver::FindByPath(kTopMenu + name);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? PrintableText::Escape(text->GetText()) : std::string("?");
}

// The league is read from which sprite the icon shows: index 2 gives "Gold". A missing icon or
// controller becomes -1 and, like an index of 6 or more, gives "?".
std::string LeagueName() {
  engine::GameObject* icon = engine::UiDriver::FindByPath(std::string(kTopMenu) + "LeagueIcon");
  auto* sprites = icon ? icon->GetComponent<SpriteChangeController>() : nullptr;
  const int league = sprites ? sprites->GetSpriteIndex() : -1;
  return league >= 0 && league < static_cast<int>(kLeagueNames.size()) ? kLeagueNames[league] : "?";
}

int OwnedTanks() {
  int owned = 0;
  // The test takes in all negative counts, while zero and above are not owned: counts of -1, 3, 0
  // and -1 give 2.
  for (int fuel : GameData::_tankFuelCount) owned += fuel < 0 ? 1 : 0;  // -1 marks an owned tank
  return owned;
}

}  // namespace

std::string LobbyReport::Describe() {
  return "lobby: nickname=" + Label("NickNameText") + " gold=" + Label("GoldAmountText") +
         " rubies=" + Label("RubyAmountText") + " league=" + LeagueName() + " (" + Label("RankingText") +
         ", " + Label("LeaguePointText") + ") tanks=" + std::to_string(OwnedTanks()) + " owned, showing " +
         Label("TankNameText") + " level " + Label("TankLevelText");
}

void LobbyReport::Start() {
  std::cout << Describe() << std::endl;
  // The flag is static and is not reset, so ClientApp::Run can read it without holding the
  // component. endl has flushed the line before a quit is requested.
  _printed = true;
  if (_quitAfterReport) engine::Application::Quit();
}
