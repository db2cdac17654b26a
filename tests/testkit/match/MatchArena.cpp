/*
 * Builds the arena's scenes out of code, so that a match can run without any scene asset. Register
 * ties three scene names to builder functions, and two of them run BuildArena with a different
 * game mode. BuildArena then lays down walls, bush, props, stage and interface in a fixed order,
 * because later steps look up or attach to what earlier ones made. The builders hold no state of
 * their own: objects go into whichever world is current when a builder runs.
 */
#include "tests/testkit/match/MatchArena.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/battle/tank/CameraController.h"
#include "game/data/GameText.h"
#include "game/match/BushZoneController.h"
#include "game/match/FreeForAllStageController.h"
#include "game/match/GameManager.h"
#include "game/match/PropHealthController.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/PickUpTemplates.h"
#include "game/ui/battle/BattleUIBuilder.h"
#include "game/ui/battle/InGameUIController.h"
#include "game/ui/lobby/TransferPopupUIController.h"
#include "platform/room/client/NetworkView.h"

namespace testkit::match {

namespace {

// Makes a solid box with a collider and a renderer. The centre is the middle of the box and not
// its foot, so a caller that wants it standing on the floor adds half the height.
engine::GameObject* Block(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size,
                          const char* tag) {
  engine::GameObject* block = engine::GameObject::Create(name);
  block->SetTag(tag);
  // On the ground layer, which the weapons' rays meet, as stage walls and props are.
  block->SetLayer(engine::Layers::Ground);
  block->GetTransform().SetPosition(centre);
  block->AddComponent<engine::BoxCollider>()->SetSize(size);
  block->AddComponent<engine::MeshRenderer>();
  return block;
}

void BuildWalls() {
  constexpr float h = MatchArena::kHalfSize;
  // The floor is 1 unit thick and centred at y = -0.5, so it spans -1 to 0. The walls are 2 high
  // and centred at y = 1, so they rise from 0 to 2.
  Block("Floor", {0, -0.5f, 0}, {2 * h, 1, 2 * h}, "WallTag");
  Block("WallNorth", {0, 1, h}, {2 * h, 2, 0.2f}, "WallTag");
  Block("WallSouth", {0, 1, -h}, {2 * h, 2, 0.2f}, "WallTag");
  Block("WallEast", {h, 1, 0}, {0.2f, 2, 2 * h}, "WallTag");
  Block("WallWest", {-h, 1, 0}, {0.2f, 2, 2 * h}, "WallTag");
}

// The bush does not go through Block: it must not be a solid obstacle on the ground layer, only a
// trigger volume with its own tag.
void BuildBush() {
  engine::GameObject* bush = engine::GameObject::Create("Bush");
  bush->SetTag("BushZoneTag");
  // Raised by half the trigger's height of 2, so the volume covers y 0 to 2, and x and z from 8 to
  // 12.
  bush->GetTransform().SetPosition(MatchArena::kBushCentre + engine::Vector3(0, 1, 0));
  auto* trigger = bush->AddComponent<engine::BoxCollider>();
  trigger->SetSize({4, 2, 4});
  trigger->SetTrigger(true);
  bush->AddComponent<engine::MeshRenderer>();
  bush->AddComponent<BushZoneController>(1, nullptr, nullptr);
}

void BuildProps() {
  for (size_t i = 0; i < MatchArena::kPropSpots.size(); ++i) {
    // Names follow the index: 0 gives "PropA", 1 gives "PropB". The 0.5 lift puts the unit cube's
    // underside on the floor.
    engine::GameObject* prop =
        Block(std::string("Prop") + static_cast<char>('A' + i),
              MatchArena::kPropSpots[i] + engine::Vector3(0, 0.5f, 0), {1, 1, 1}, "PropTag");
    // Each prop carries its own view. Props are made in kPropSpots order and before the stage, so
    // reordering them changes the order in which views come into being.
    auto* view = prop->AddComponent<platform::room::NetworkView>();
    view->Observe(*prop->AddComponent<PropHealthController>());
  }
}

// Every client makes the same stage object in the same order, so its view has the same id.
void BuildStage(GameMode mode) {
  engine::GameObject* stageObject = engine::GameObject::Create("Stage");
  stageObject->AddComponent<platform::room::NetworkView>();
  StageController* stage = mode == GameMode::FreeForAll
                               ? stageObject->AddComponent<FreeForAllStageController>()
                               : stageObject->AddComponent<StageController>(mode);
  std::vector<engine::GameObject*> points;
  for (size_t i = 0; i < MatchArena::kStartPoints.size(); ++i) {
    engine::GameObject* point = engine::GameObject::Create("StartPoint" + std::to_string(i));
    point->GetTransform().SetPosition(MatchArena::kStartPoints[i]);
    // The point is placed before it is parented, so kStartPoints is written in arena coordinates.
    point->GetTransform().SetParent(&stageObject->GetTransform(), true);
    points.push_back(point);
  }
  stage->SetStartPoints(points, {});
  // The zones are found by searching the current world, so BuildBush has to run before this.
  stage->SetBushZones(engine::World::Current().FindObjectsOfType<BushZoneController>());
}

// Order matters here as well: the camera comes first because GameManager is given its lens, and
// the canvas comes before the popup that hangs under it.
void BuildInterface() {
  engine::GameObject* camera = engine::GameObject::Create("BattleCamera");
  auto* lens = camera->AddComponent<engine::Camera>();
  camera->AddComponent<CameraController>();
  engine::GameObject::Create("GameManager")->AddComponent<GameManager>(lens);
  InGameUIController* canvas = BattleUIBuilder::BuildCanvas();
  engine::GameObject* popup =
      &engine::UiBuilder::CreateElement("TransferPopup", &canvas->GetGameObject())->GetGameObject();
  engine::GameObject* panel = &engine::UiBuilder::CreateElement("Panel", popup)->GetGameObject();
  // Only the inner panel starts hidden. The popup object that carries the controller stays active.
  panel->SetActive(false);
  popup->AddComponent<TransferPopupUIController>(panel);
  EffectTemplates::CreateEffectManager();
}

void BuildArena(GameMode mode) {
  BuildWalls();
  BuildBush();
  BuildProps();
  BuildStage(mode);
  BuildInterface();
  // Needs the pick-up templates to be registered in this world before the scene is built.
  engine::World::Current().Templates().Instantiate(PickUpTemplates::kCrown, MatchArena::kCrownSpot);
}

}  // namespace

// The lambdas capture nothing and find their world through World::Current(), so that world must be
// current when a scene is built, not just when it is registered here.
void MatchArena::Register(engine::World& world) {
  world.Scenes().Register(GameText::_sceneName[3], [] { BuildArena(GameMode::FreeForAll); });
  world.Scenes().Register(GameText::_sceneName[1], [] { BuildArena(GameMode::Practice); });
  world.Scenes().Register(GameText::_sceneName[2], [] { engine::GameObject::Create("Lobby"); });
}

}  // namespace testkit::match
