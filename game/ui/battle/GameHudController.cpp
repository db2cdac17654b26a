/*
 * Drives the shared battle messages: a fading alert, the game-over panel, the kill banner and a
 * feed of recent kills. The feed reuses a fixed set of rows. PlayKillMarkUI takes a row, places it
 * below those showing and starts its timer, and Update hides it when the timer ends. A row's
 * timeLeft decides whether it counts as shown, and shownOrder tells which is oldest, so both have
 * to be set together.
 */
#include "game/ui/battle/GameHudController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/LocalizationManager.h"

namespace {

// Searches direct children only and stops at the first one with the name. The result is null when
// there is no such child or when it has no Text.
engine::Text* ChildText(engine::GameObject& row, std::string_view name) {
  for (engine::Transform* child : row.GetTransform().Children()) {
    if (child->GetGameObject().GetName() == name) return child->GetGameObject().GetComponent<engine::Text>();
  }
  return nullptr;
}

}  // namespace

GameHudController::GameHudController(const Parts& parts)
    : _centerAlertText(parts.centerAlertText),
      _gameOverPanel(parts.gameOverPanel),
      _killChainPanel(parts.killChainPanel),
      _killChainNameText(parts.killChainNameText),
      _killChainText(parts.killChainText) {
  for (int i = 0; i < kKillFeedRows; ++i) _rows[i].object = parts.killFeedRows[i];
}

void GameHudController::Awake() {
  _instance = this;
  for (Row& row : _rows) {
    if (row.object) row.object->SetActive(false);
  }
}

void GameHudController::OnDestroy() {
  // The pointer is cleared only if it still refers to this object, so a controller that has
  // already taken over stays registered.
  if (_instance == this) _instance = nullptr;
}

void GameHudController::SetOnCenterAlretText(const std::string& text) {
  if (!_centerAlertText) return;
  _centerAlertText->SetText(text);
  // Alpha goes back to 1 before the fade, so that a new alert starts opaque even if the previous
  // one has faded out.
  _centerAlertText->SetAlpha(1);
  _centerAlertText->CrossFadeAlpha(0, kCenterAlertFade, false);
}

void GameHudController::SetGoalText(GameGoal /*goal*/, uint8_t /*team*/) {}

void GameHudController::SetOnGameOverUI() {
  if (_gameOverPanel) _gameOverPanel->SetActive(true);
}

bool GameHudController::IsGameOverShown() const {
  return _gameOverPanel && _gameOverPanel->ActiveSelf();
}

void GameHudController::PlayEliminatedText(const std::string& nickname, int killChainCount) {
  if (_killChainPanel) _killChainPanel->SetActive(true);
  if (_killChainNameText) {
    _killChainNameText->SetSupportRichText(false);
    _killChainNameText->SetText("[" + nickname + "]");
  }
  if (!_killChainText) return;
  // A count of 3 gives the key "Game_Kill_03". The key itself is shown when there is no
  // localization manager or no entry for it.
  std::string text = "Game_Kill_0" + std::to_string(killChainCount);
  if (LocalizationManager* localization = LocalizationManager::_instance) {
    if (auto localized = localization->GetLocalizedString(text)) text = *localized;
  }
  if (killChainCount == 1) std::erase(text, '*');
  _killChainText->SetText(text);
}

void GameHudController::PlayKillMarkUI(const std::string& attackerName, const std::string& deadName,
                                       const engine::Color& attackerColour, const engine::Color& deadColour) {
  Row& row = TakeRow();
  engine::GameObject* object = row.object.Get();
  if (object == nullptr) return;
  // The position is worked out before timeLeft is set. Otherwise a free row would count as shown,
  // and its position from an earlier kill would distort the result.
  const float y = NextRowY();
  row.timeLeft = kKillFeedRowLife;
  row.shownOrder = ++_shownCount;
  object->SetActive(true);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, y});
  const std::pair<const char*, std::pair<const std::string*, engine::Color>> names[] = {
      {"LeftNameText", {&attackerName, attackerColour}}, {"RightNameText", {&deadName, deadColour}}};
  for (const auto& [child, value] : names) {
    if (engine::Text* text = ChildText(*object, child)) {
      text->SetSupportRichText(false);
      text->SetText(*value.first);
      text->SetColor(value.second);
    }
  }
}

// A free row, or the oldest shown one when all eight are in use.
GameHudController::Row& GameHudController::TakeRow() {
  Row* oldest = &_rows[0];
  for (Row& row : _rows) {
    if (row.timeLeft <= 0) return row;
    // Reached only for rows in use, so after a full pass the smallest shownOrder marks the row
    // that has been up longest.
    if (row.shownOrder < oldest->shownOrder) oldest = &row;
  }
  return *oldest;
}

float GameHudController::NextRowY() const {
  // Starting one gap above zero puts the first row at 28 - 28 = 0. With rows at 0 and -28 the
  // minimum is -28, and the next goes to -56.
  float y = kKillFeedRowGap;
  for (const Row& row : _rows) {
    if (row.timeLeft <= 0 || !row.object) continue;
    if (auto* rect = row.object->GetComponent<engine::RectTransform>()) {
      y = std::min(y, rect->GetAnchoredPosition().y);
    }
  }
  return y - kKillFeedRowGap;
}

int GameHudController::VisibleKillFeedRows() const {
  return static_cast<int>(
      std::count_if(_rows.begin(), _rows.end(), [](const Row& row) { return row.timeLeft > 0; }));
}

// The array order says nothing about age because rows are reused, so the shown ones are sorted by
// shownOrder. An index outside 0 to VisibleKillFeedRows() - 1 gives null.
engine::GameObject* GameHudController::KillFeedRow(int index) const {
  std::vector<const Row*> shown;
  for (const Row& row : _rows) {
    if (row.timeLeft > 0) shown.push_back(&row);
  }
  std::sort(shown.begin(), shown.end(),
            [](const Row* a, const Row* b) { return a->shownOrder < b->shownOrder; });
  return index >= 0 && index < static_cast<int>(shown.size()) ? shown[index]->object.Get() : nullptr;
}

void GameHudController::Update() {
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  for (Row& row : _rows) {
    // Free rows are skipped, so each row is switched off once, on the frame its time runs out.
    if (row.timeLeft <= 0) continue;
    row.timeLeft -= deltaTime;
    if (row.timeLeft <= 0 && row.object) row.object->SetActive(false);
  }
}
