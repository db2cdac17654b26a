/*
 * Holds one process-wide screen size, which starts at the reference resolution.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
}  // namespace

int Screen::Width() {
  return g_width;
}
int Screen::Height() {
  return g_height;
}

void Screen::SetResolution(int width, int height) {
  // One bad side refuses both, so the height stays positive and Aspect never divides by zero.
  if (width <= 0 || height <= 0) {
    Log::Warning("render", "refused screen size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  g_width = width;
  g_height = height;
}

}  // namespace engine
