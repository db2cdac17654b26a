#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class Renderer;
class Shader;
}  // namespace engine

class TankController;

// The tank's look: state colours, hit blink, pulsing emission, hiding every renderer, and the
// stealth fade between the tank shaders and the stealth shader.
class TankColorController : public engine::Component {
 public:
  static constexpr const char* kStealthShaderName = "ShaderGraph/StealthShader";

  // Template renderers.
  struct Parts {
    std::vector<engine::Renderer*> tankRenderers;
    std::vector<engine::Renderer*> wheelRenderers;
    std::vector<engine::Renderer*> caterpillarRenderers;
    std::vector<engine::Renderer*> effectRenderers;
  };
  void SetParts(const Parts& parts);

  void AddEffectRenderer(engine::Renderer* renderer);
  void SetHitBlinkColor();
  void SetTankEmission(const engine::Color& color, float intensity);
  void SetOriginTankAlbedo();
  void SetTankAlbedo(const engine::Color& color);
  // true hides every body, wheel, caterpillar and effect renderer.
  void SetInvisibility(bool isOn);
  // Starts a fade into (isOn) or out of the stealth look; the owner's own screen keeps full alpha.
  void SetStealth(bool isOn, bool isMine);

  const std::vector<engine::MaterialPtr>& GetColorMaterials() const { return _colorMatList; }
  float GetEmissionIntensity() const { return _emissionIntensity; }
  float GetStealthAlphaFactor() const { return _stealthAlphaFactor; }
  const engine::Shader* GetNormalShader() const { return _normalShader; }

  // After the entity, whose first frame sets the skin index this part applies.
  int ExecutionOrder() const override { return 10; }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void CollectMaterials();
  void CollectSharedMaterial(const std::vector<engine::Handle<engine::Renderer>>& renderers);
  void ApplyStateColor();
  void StepPulse();
  void RefreshEffectRenderers();
  void SetStealthParameters(float alphaFresnel, float emissionFresnel, float alphaFactor);
  engine::Routine StealthOnRoutine();
  engine::Routine StealthOffRoutine();

  engine::Handle<TankController> _tankController;
  std::vector<engine::Handle<engine::Renderer>> _tankRenderers;
  std::vector<engine::Handle<engine::Renderer>> _wheelRenderers;
  std::vector<engine::Handle<engine::Renderer>> _caterpillarRenderers;
  std::vector<engine::Handle<engine::Renderer>> _effectRendererList;
  std::vector<engine::Color> _colorList;
  std::vector<engine::MaterialPtr> _colorMatList;
  float _emissionIntensity = 1;
  bool _isIncreaseEmissionPower = false;
  float _stateColorIgnoreTime = 0;
  float _stealthAlphaFactor = 1;
  const engine::Shader* _normalShader = nullptr;
  const engine::Shader* _stealthShader = nullptr;
  engine::RoutineHandle _stealthRoutine;
  // Effect renderers stay off while hidden or stealthed.
  bool _isInvisible = false;
  bool _isStealthOn = false;
};
