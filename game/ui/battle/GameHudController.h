#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Color.h"
#include "game/types/GameGoal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The battle HUD of a match scene: centre alerts, the game-over panel, the kill banner and the kill
// feed. Its parts come from GameHudBuilder.
class GameHudController : public engine::Component {
 public:
  static constexpr int kKillFeedRows = 8;
  static constexpr float kKillFeedRowGap = 28.0f;
  static constexpr float kKillFeedRowLife = 3.0f;  // seconds
  static constexpr float kCenterAlertFade = 1.0f;  // seconds

  struct Parts {
    engine::Text* centerAlertText = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* killChainPanel = nullptr;
    engine::Text* killChainNameText = nullptr;
    engine::Text* killChainText = nullptr;
    // Each row has the children "LeftNameText" and "RightNameText".
    std::array<engine::GameObject*, kKillFeedRows> killFeedRows{};
  };

  static inline engine::WorldLocal<GameHudController*> _instance = nullptr;

  explicit GameHudController(const Parts& parts);

  void SetOnCenterAlretText(const std::string& text);
  // Shows nothing: the HUD has no goal line.
  void SetGoalText(GameGoal goal, uint8_t team);
  void SetOnGameOverUI();
  bool IsGameOverShown() const;
  void PlayEliminatedText(const std::string& nickname, int killChainCount);
  void PlayKillMarkUI(const std::string& attackerName, const std::string& deadName,
                      const engine::Color& attackerColour, const engine::Color& deadColour);
  // Rows shown now, oldest first.
  int VisibleKillFeedRows() const;
  engine::GameObject* KillFeedRow(int index) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Row {
    engine::Handle<engine::GameObject> object;
    float timeLeft = 0;  // 0: free
    int shownOrder = 0;
  };
  Row& TakeRow();
  float NextRowY() const;

  engine::Handle<engine::Text> _centerAlertText;
  engine::Handle<engine::GameObject> _gameOverPanel;
  engine::Handle<engine::GameObject> _killChainPanel;
  engine::Handle<engine::Text> _killChainNameText;
  engine::Handle<engine::Text> _killChainText;
  std::array<Row, kKillFeedRows> _rows;
  int _shownCount = 0;
};
