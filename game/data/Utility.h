#pragma once

#include <string>

#include "engine/math/Color.h"

// Colour and number formatting helpers.
class Utility {
 public:
  Utility() = delete;

  static constexpr float _rgb255to1 = 1.0f / 255.0f;

  // Each 0-255 component times _rgb255to1, in single precision.
  static constexpr engine::Color GetColor255(int r, int g, int b, int a) {
    return {static_cast<float>(r) * _rgb255to1, static_cast<float>(g) * _rgb255to1,
            static_cast<float>(b) * _rgb255to1, static_cast<float>(a) * _rgb255to1};
  }

  // At least two digits: 7 gives "07", 123 gives "123", -5 gives "-05".
  static std::string GetLeadingZerosNumber(int number);

  // At most two decimals, rounded half away from zero, no trailing zeros and no separator when
  // nothing follows it (2 gives "2", 1.5 "1.5", 3.14159 "3.14", 0.125 "0.13"), with the device's
  // decimal separator. Not-a-number and the infinities give "NaN", "Infinity" and "-Infinity".
  static std::string GetFloat2String(float number);
};
