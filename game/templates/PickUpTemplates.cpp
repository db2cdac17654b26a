/*
 * Registers a builder for each pickup path, with all five going through the same Build function
 * and differing in name, tag and crown count. Build makes a root that carries the trigger and the
 * CrownController, then hangs a smaller solid sphere below it as a separate object.
 */
#include "game/templates/PickUpTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/CrownController.h"

namespace {

constexpr float kBodyRadius = 0.25f;    // world units; what lands on the floor
constexpr float kTriggerRadius = 0.6f;  // world units; what a tank touches
constexpr int kBigCrownCount = 7;

// Returns the root; the solid sphere belongs to it as a child.
engine::GameObject* Build(std::string_view name, std::string_view tag, int crownCount) {
  engine::GameObject* root = engine::GameObject::Create(std::string(name));
  root->SetTag(std::string(tag));
  root->AddComponent<engine::Rigidbody>();
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->SetRadius(kTriggerRadius);
  trigger->SetTrigger(true);
  root->AddComponent<engine::MeshRenderer>();
  // Crown and BigCrown share the tag "CrownTag", so this count tells them apart: 1 against 7.
  root->AddComponent<CrownController>(crownCount);

  // The solid body meets the floor and walls only: tanks drive through, start-point rays miss it.
  engine::GameObject* body = engine::GameObject::Create("Body");
  // The layer is set on the child alone, which is why the solid sphere can't simply sit on the
  // root beside the trigger.
  body->SetLayer(engine::Layers::IgnoreRaycast);
  body->GetTransform().SetParent(&root->GetTransform(), false);
  body->AddComponent<engine::SphereCollider>()->SetRadius(kBodyRadius);
  return root;
}

}  // namespace

void PickUpTemplates::Register(engine::TemplateRegistry& templates) {
  templates.Register(std::string(kCrown), [] { return Build("Crown", "CrownTag", 1); });
  templates.Register(std::string(kBigCrown), [] { return Build("BigCrown", "CrownTag", kBigCrownCount); });
  templates.Register(std::string(kMediKit), [] { return Build("MediKit", "HealpackTag", 1); });
  templates.Register(std::string(kHealingOrb), [] { return Build("HealingOrb", "HealingOrbTag", 1); });
  templates.Register(std::string(kGold), [] { return Build("Gold", "GoldTag", 1); });
}
