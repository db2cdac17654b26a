#pragma once

namespace engine {

// The size of the (headless) screen in pixels. The reference screen of the game is 1280 x 720;
// tests change it to check layouts on other shapes.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int Width();
  static int Height();
  // Non-positive sizes are refused with a warning.
  static void SetResolution(int width, int height);
  static void ResetResolution() { SetResolution(kReferenceWidth, kReferenceHeight); }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
};

}  // namespace engine
