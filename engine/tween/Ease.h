#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The usual easing curves; each maps t in [0, 1] to progress (0 at 0, 1 at 1).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

// "linear", "easeInOutQuad", "easeOutBack", ... (case-insensitive; the "ease" prefix is optional).
std::optional<Ease> EaseFromName(std::string_view name);
float Evaluate(Ease ease, float t);

}  // namespace engine
