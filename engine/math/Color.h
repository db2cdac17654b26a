/*
 * A color value of four float channels with named constants, byte conversion and blending. Nothing
 * here clamps the channels, so callers keep them in range.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear RGBA in [0, 1].
struct Color {
  // A default color is opaque black, unlike Clear(), whose alpha is 0.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0-255 channels.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes a full byte exactly 1; 51 becomes 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Compares floats exactly, so colors computed in different ways may differ.
  constexpr bool operator==(const Color& o) const = default;
};

}  // namespace engine
