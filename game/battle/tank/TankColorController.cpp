/*
 * Paints a tank by writing albedo, emission and shader to one list of materials gathered in Start
 * from the renderers given to SetParts, which therefore has to run first. Each physics step reads
 * the tank's state and repaints the list, unless a recent hit blink is still holding its colour.
 * Stealth works on the same list from a coroutine, swapping the shader and fading its parameters
 * frame by frame. Being hidden and being stealthed are kept as two flags, and effect renderers
 * show only when both are clear.
 */
#include "game/battle/tank/TankColorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankSkinController.h"
#include "game/data/Constants.h"

namespace {

// Seconds for which FixedUpdate leaves the hit colour alone: with a 0.02 s step, three steps are
// skipped.
constexpr float kHitBlinkHold = 0.05f;
// The pulse turns round after passing these bounds; it is not clamped, so it can overshoot by up
// to one step.
constexpr float kPulseLow = 0.5f;
constexpr float kPulseHigh = 1.0f;

std::vector<engine::Handle<engine::Renderer>> Handles(const std::vector<engine::Renderer*>& renderers) {
  return {renderers.begin(), renderers.end()};
}

void SetAllEnabled(const std::vector<engine::Handle<engine::Renderer>>& renderers, bool enabled) {
  for (const auto& renderer : renderers) {
    if (renderer) renderer->SetEnabled(enabled);
  }
}

}  // namespace

void TankColorController::SetParts(const Parts& parts) {
  _tankRenderers = Handles(parts.tankRenderers);
  _wheelRenderers = Handles(parts.wheelRenderers);
  _caterpillarRenderers = Handles(parts.caterpillarRenderers);
  _effectRendererList = Handles(parts.effectRenderers);
}

void TankColorController::Awake() {
  _tankController = GetComponent<TankController>();
}

void TankColorController::Start() {
  // The skin goes on before CollectMaterials, so the lists are built from what the renderers carry
  // afterwards.
  if (auto* skin = GetComponent<TankSkinController>(); skin && _tankController) {
    skin->SetSkin(_tankController->GetTankSkinIndex());
  }
  _stealthShader = engine::Shader::Find(kStealthShaderName);
  CollectMaterials();
}

void TankColorController::CollectMaterials() {
  bool first = true;
  for (const auto& renderer : _tankRenderers) {
    if (!renderer) continue;
    for (const engine::MaterialPtr& material : renderer->GetMaterials()) {
      if (!material) continue;
      // One shader stands for the whole tank: StealthOffRoutine gives this first one back to every
      // collected material, wheels and tracks included.
      if (first) _normalShader = material->GetShader();
      first = false;
      material->EnableKeyword("_EMISSION");
      // Colour and material are pushed as a pair, because SetOriginTankAlbedo matches the two
      // lists by index.
      _colorList.push_back(material->GetColor("_Color"));
      _colorMatList.push_back(material);
    }
  }
  CollectSharedMaterial(_wheelRenderers);
  CollectSharedMaterial(_caterpillarRenderers);
}

// Wheels (and tracks) share the first one's material, driven once.
void TankColorController::CollectSharedMaterial(
    const std::vector<engine::Handle<engine::Renderer>>& renderers) {
  // The front renderer supplies the material; if it is gone or has none, the whole group stays out
  // of the colour lists.
  if (renderers.empty() || !renderers.front()) return;
  engine::MaterialPtr material = renderers.front()->GetMaterial();
  if (!material) return;
  material->EnableKeyword("_EMISSION");
  for (const auto& renderer : renderers) {
    if (renderer) renderer->SetSharedMaterial(material);
  }
  _colorList.push_back(material->GetColor("_Color"));
  _colorMatList.push_back(material);
}

void TankColorController::AddEffectRenderer(engine::Renderer* renderer) {
  _effectRendererList.emplace_back(renderer);
  // A renderer added while the tank is hidden or stealthed must be switched off at once.
  RefreshEffectRenderers();
}

void TankColorController::SetHitBlinkColor() {
  if (_tankController && _tankController->GetIsInvincible()) return;
  // The emission is written once; the hold time only keeps ApplyStateColor from painting over it
  // on the next steps.
  SetTankEmission(Constants::_hitColor, _emissionIntensity);
  _stateColorIgnoreTime = kHitBlinkHold;
}

void TankColorController::SetTankEmission(const engine::Color& color, float intensity) {
  const engine::Color emission{color.r * intensity, color.g * intensity, color.b * intensity,
                               color.a * intensity};
  for (const auto& material : _colorMatList) material->SetColor("_EmissionColor", emission);
}

void TankColorController::SetOriginTankAlbedo() {
  for (size_t i = 0; i < _colorMatList.size(); ++i) _colorMatList[i]->SetColor("_Color", _colorList[i]);
}

void TankColorController::SetTankAlbedo(const engine::Color& color) {
  for (const auto& material : _colorMatList) material->SetColor("_Color", color);
}

void TankColorController::SetInvisibility(bool isOn) {
  // Set before the refresh below, which reads it to decide on the effect renderers.
  _isInvisible = isOn;
  SetAllEnabled(_tankRenderers, !isOn);
  SetAllEnabled(_wheelRenderers, !isOn);
  SetAllEnabled(_caterpillarRenderers, !isOn);
  RefreshEffectRenderers();
}

void TankColorController::RefreshEffectRenderers() {
  SetAllEnabled(_effectRendererList, !_isInvisible && !_isStealthOn);
}

// ---- state colours

void TankColorController::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  if (_stateColorIgnoreTime > 0) {
    // Restarts the pulse from full strength once the blink has ended.
    _emissionIntensity = 1;
    _stateColorIgnoreTime -= step;
    return;
  }
  ApplyStateColor();
  StepPulse();
}

void TankColorController::ApplyStateColor() {
  TankController* tank = _tankController.Get();
  if (!tank) return;
  // Invincibility outranks the tank state, so a stunned but invincible tank shows the invincible
  // colour.
  if (tank->GetIsInvincible()) {
    SetTankAlbedo(engine::Color::White());
    SetTankEmission(Constants::_invincibleColor, _emissionIntensity);
    return;
  }
  switch (tank->GetTankState()) {
    case TankState::Normal:
    case TankState::Dash:
      SetOriginTankAlbedo();
      SetTankEmission(engine::Color::Black(), 1);
      break;
    case TankState::Stun:
      SetTankAlbedo(engine::Color::White());
      SetTankEmission(Constants::_stunColor, _emissionIntensity);
      break;
    case TankState::Destroyed:
      SetTankAlbedo(engine::Color::Black());
      SetTankEmission(engine::Color::Black(), 1);
      break;
    // These two states write nothing and keep the colours of the state before them.
    case TankState::Sticked:
    case TankState::Channeling:
      break;
  }
}

void TankColorController::StepPulse() {
  // Two units per second over a span of 0.5 gives about a quarter of a second each way.
  const float step = 2 * engine::Time::FixedDeltaTime();
  if (_isIncreaseEmissionPower) {
    _emissionIntensity += step;
    if (_emissionIntensity > kPulseHigh) _isIncreaseEmissionPower = false;
  } else {
    _emissionIntensity -= step;
    if (_emissionIntensity < kPulseLow) _isIncreaseEmissionPower = true;
  }
}

// ---- stealth

void TankColorController::SetStealth(bool isOn, bool isMine) {
  _stealthAlphaFactor = isMine ? 1.0f : 0.0f;
  // Both routines write the same shader parameters, so a running fade must stop before the next
  // begins.
  if (_stealthRoutine) StopCoroutine(_stealthRoutine);
  _stealthRoutine = StartCoroutine(isOn ? StealthOnRoutine() : StealthOffRoutine());
}

void TankColorController::SetStealthParameters(float alphaFresnel, float emissionFresnel, float alphaFactor) {
  for (const auto& material : _colorMatList) {
    material->SetFloat("_AlphaFresnelPower", alphaFresnel);
    material->SetFloat("_EmissionFresnelPower", emissionFresnel);
    material->SetFloat("_AlphaFactor", alphaFactor);
  }
}

engine::Routine TankColorController::StealthOnRoutine() {
  _isStealthOn = true;
  RefreshEffectRenderers();
  for (const auto& material : _colorMatList) material->SetShader(_stealthShader);
  SetStealthParameters(1, 1, 1);
  float t = 0;
  while (true) {
    co_await engine::NextFrame();
    // The fade lasts half a second: with 0.125 s frames t goes 0.25, 0.5, 0.75, 1. On the owner's
    // screen the alpha factor runs from 1 to 1, elsewhere from 1 to 0.
    t += 2 * engine::Time::DeltaTime();
    SetStealthParameters(engine::Mathf::Lerp(0, 1, t), engine::Mathf::Lerp(2, 0, t),
                         engine::Mathf::Lerp(1, _stealthAlphaFactor, t));
    if (t >= 1) break;
  }
}

engine::Routine TankColorController::StealthOffRoutine() {
  _isStealthOn = false;
  RefreshEffectRenderers();
  float t = 0;
  while (true) {
    co_await engine::NextFrame();
    // Tested before t advances, so the last fade values stay for one frame before the shader
    // changes.
    if (t >= 1) break;
    t += 2 * engine::Time::DeltaTime();
    SetStealthParameters(engine::Mathf::Lerp(1, 0, t), engine::Mathf::Lerp(0, 2, t),
                         engine::Mathf::Lerp(_stealthAlphaFactor, 1, t));
  }
  // The tank shader returns only after the fade, which needs the stealth shader to be visible. A
  // new SetStealth during the fade stops the routine before this point.
  for (const auto& material : _colorMatList) material->SetShader(_normalShader);
}
