/*
 * Generates one template for each field that EffectManager lists, instead of describing every
 * effect by hand. The field name drives everything: PathOf derives the path from it, and LookOf
 * picks the kind of object and its sound from a table of exceptions or from the name's ending.
 * Register and CreateEffectManager walk the same list with the same PathOf, so the paths stored in
 * the manager match the registered templates.
 */
#include "game/templates/EffectTemplates.h"

#include <array>
#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/GrenadeController.h"
#include "game/battle/weapons/BulletTrailController.h"

namespace {

enum class Look {
  OneShot,  // plays once when made
  Held,     // made in advance, played by its owner
  Looping,  // plays while it lives
  Circle,   // a ground circle: the renderer sits on its first child
  Solid,    // a drawn object without particles (grenade, aim guides, local shells)
};

// One row of the exception table. The views point at string literals, so they stay valid for the
// whole run.
struct Exception {
  std::string_view field;
  Look look;
  std::string_view sound;  // clip of the effect's sound source; empty for none
};

// Effects that differ from a one-shot burst without sound.
constexpr std::array kExceptions{
    Exception{"_moveEffectPrefab", Look::Looping, {}},
    Exception{"_stunEffectPrefab", Look::Looping, {}},
    Exception{"_healpackGetEffectPrefab", Look::Held, "Sounds/SFX/Battle/healpack_get"},
    Exception{"_healOrbGetEffectPrefab", Look::Held, "Sounds/SFX/Battle/healing_orb_get"},
    Exception{"_tankDestroyEffectPrefab", Look::Held, {}},
    Exception{"_tankSpawnEffectPrefab", Look::Held, {}},
    Exception{"_crownGetEffectPrefab", Look::OneShot, "Sounds/SFX/ui_crown"},
    Exception{"_bigCrownGetEffectPrefab", Look::OneShot, "Sounds/SFX/ui_crown"},
    Exception{"_myCharacterCircle", Look::Circle, {}},
    Exception{"_enemyCharacterCircle", Look::Circle, {}},
    Exception{"_powerUpEffectPrefab", Look::Looping, {}},
    Exception{"_speedUpEffectPrefab", Look::Looping, {}},
    Exception{"_vampiricEffectPrefab", Look::Looping, {}},
    Exception{"_invincibleEffectPrefab", Look::Looping, {}},
    Exception{"_grenadeObjectPrefab", Look::Solid, {}},
    Exception{"_grenadeExplosionEffectPrefab", Look::Held, "Sounds/SFX/Weapon/grenade_landing"},
    Exception{"_mammothShieldEffectPrefab", Look::Looping, {}},
    Exception{"_teslaPrimaryIdleEffectPrefab", Look::Looping, {}},
};

constexpr engine::ParticleSystem::Settings kBurst{
    .duration = 1.0f, .loop = false, .startLifetime = 1.0f, .playOnAwake = true};

// The table is searched first and wins over the naming rule. A name not listed there is Solid if
// it ends in "UIPrefab" or "BulletPrefab" or is one of two fixed names, and a OneShot otherwise.
// `sound` is an output.
Look LookOf(std::string_view field, std::string_view& sound) {
  // Cleared up front, so a name without a table row returns no sound whatever the caller passed
  // in.
  sound = {};
  for (const Exception& exception : kExceptions) {
    if (exception.field == field) {
      sound = exception.sound;
      return exception.look;
    }
  }
  const bool drawnOnly = field.ends_with("UIPrefab") || field.ends_with("BulletPrefab") ||
                         field == "_missilePrefab" || field == "_gatlingMinePrefab";
  return drawnOnly ? Look::Solid : Look::OneShot;
}

// Starts from kBurst and changes two settings: Looping repeats, and Held does not start by itself.
// A OneShot keeps the burst as it is. Circle and Solid effects do not come through here.
void AddParticles(engine::GameObject& object, Look look) {
  engine::ParticleSystem::Settings settings = kBurst;
  settings.loop = look == Look::Looping;
  settings.playOnAwake = look != Look::Held;
  object.AddComponent<engine::ParticleSystem>(settings);
  object.AddComponent<engine::ParticleSystemRenderer>();
}

void AddSound(engine::GameObject& object, std::string_view clipPath) {
  auto* source = object.AddComponent<engine::AudioSource>();
  // Even a OneShot effect stays silent until its sound is played by code.
  source->SetPlayOnAwake(false);
  source->SetClip(engine::AudioClip::Load(clipPath));
}

engine::GameObject* Build(std::string_view field) {
  std::string_view sound;
  const Look look = LookOf(field, sound);
  // The object is named after its path without the prefix: "_moveEffectPrefab" gives
  // "Prefabs/Effect/MoveEffect", so the root is called "MoveEffect".
  engine::GameObject* root =
      engine::GameObject::Create(EffectTemplates::PathOf(field).substr(EffectTemplates::kPathPrefix.size()));
  switch (look) {
    case Look::Circle: {
      // The renderer goes on a child and not on the root, because the circle's users look for it
      // on the first child.
      engine::GameObject* circle = engine::GameObject::Create("Circle");
      circle->GetTransform().SetParent(&root->GetTransform(), false);
      circle->AddComponent<engine::MeshRenderer>();
      break;
    }
    case Look::Solid: {
      auto* renderer = root->AddComponent<engine::MeshRenderer>();
      // Two solid objects also need behaviour: the grenade gets its controller, and the gatling
      // bullet gets a trail controller that is given the renderer just made.
      if (field == "_grenadeObjectPrefab") root->AddComponent<GrenadeController>();
      if (field == "_gatlingBulletPrefab") root->AddComponent<BulletTrailController>()->SetRenderer(renderer);
      break;
    }
    default:
      // Reached by OneShot, Held and Looping, which differ only in their particle settings.
      AddParticles(*root, look);
      break;
  }
  if (!sound.empty()) AddSound(*root, sound);
  return root;
}

}  // namespace

// Strips one leading underscore and a trailing "Prefab", then capitalises the first letter:
// "_grenadeObjectPrefab" becomes "Prefabs/Effect/GrenadeObject". At least one character must
// remain between the two, since front() needs a non-empty name.
std::string EffectTemplates::PathOf(std::string_view fieldName) {
  std::string_view name = fieldName;
  if (name.starts_with('_')) name.remove_prefix(1);
  if (name.ends_with("Prefab")) name.remove_suffix(std::string_view("Prefab").size());
  std::string path(kPathPrefix);
  // std::toupper is only defined for unsigned char values and EOF, hence the inner cast.
  path += static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
  path += name.substr(1);
  return path;
}

void EffectTemplates::Register(engine::TemplateRegistry& templates) {
  for (const EffectManager::TemplateField& entry : EffectManager::TemplateFields()) {
    // The name is captured by value because the builder runs after this loop has ended.
    templates.Register(PathOf(entry.name), [field = entry.name] { return Build(field); });
  }
}

EffectManager* EffectTemplates::CreateEffectManager() {
  engine::GameObject* object = engine::GameObject::Create("EffectManager");
  auto* effects = object->AddComponent<EffectManager>();
  for (const EffectManager::TemplateField& entry : EffectManager::TemplateFields()) {
    // `entry.field` is a pointer to a member, so this one line fills each listed path field in
    // turn.
    effects->*entry.field = PathOf(entry.name);
  }
  return effects;
}
