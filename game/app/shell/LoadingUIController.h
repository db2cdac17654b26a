#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
}

// The scene's full-screen loading overlay. While shown, its label on the child "LoadingText" runs
// through "LOADING" with no, one, two and three full stops, one step every 0.3 s; the count goes
// on from where it stopped when the overlay is shown again. Hidden before its first frame.
class LoadingUIController : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.3f;
  static constexpr engine::Vector3 kShownPosition{0, 0, 0};
  static constexpr engine::Vector3 kHiddenPosition{0, 6000, 0};

  static inline engine::WorldLocal<LoadingUIController*> _instance = nullptr;

  void SetOnOffLoadingUI(bool isOn);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Text> _loadingText;
  int _index = 0;   // full stops shown, 0 to 3
  float _time = 0;  // seconds since the label last changed
};
