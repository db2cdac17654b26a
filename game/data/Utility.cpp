/*
 * Formats numbers as text. GetFloat2String splits the magnitude into decimal digits, rounds those
 * digits as text to two decimals, trims zeros, and adds sign and separator last.
 */
#include "game/data/Utility.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Adds one to the last digit of a string of decimal digits; "99" becomes "100".
void IncrementDigits(std::string& digits) {
  // Nines turn to 0 and carry to the left; a string of nines runs off the front and gains a
  // leading 1.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The shortest decimal digits that read back as the same float, split at the decimal point. These are
// the digits a person sees, so they are the ones rounded (1.005f is "1.005" and gives "1.01").
void ShortestDecimal(float magnitude, std::string& whole, std::string& fraction) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  // 12.5 is written "1.25e+01": the digits are "125" and the exponent 1, so the whole part is "12"
  // and the fraction "5".
  const size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  std::erase(digits, '.');
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  // 0.05 is "5e-02", so one zero goes before the digit and the fraction is "05".
  if (exponent < 0) {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return;
  }
  const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
  // 100 is "1e+02", one digit for a three-digit whole part; without the padding the second substr
  // would start past the end and throw.
  if (digits.size() < wholeDigits) digits.append(wholeDigits - digits.size(), '0');
  whole = digits.substr(0, wholeDigits);
  fraction = digits.substr(wholeDigits);
}

// Follows the current C locale, falling back to a point.
std::string DecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      *conventions->decimal_point == '\0') {
    return ".";
  }
  return conventions->decimal_point;
}

}  // namespace

std::string Utility::GetLeadingZerosNumber(int number) {
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(number));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return number < 0 ? "-" + digits : digits;
}

std::string Utility::GetFloat2String(float number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";

  std::string whole;
  std::string fraction;
  ShortestDecimal(std::fabs(number), whole, fraction);

  if (fraction.size() > 2) {
    const bool roundUp = fraction[2] >= '5';
    // Whole part and decimals are joined so that a carry can cross the point: 0.999 gives "099",
    // then "100", split again into "1" and "00".
    std::string digits = whole + fraction.substr(0, 2);
    if (roundUp) IncrementDigits(digits);
    whole = digits.substr(0, digits.size() - 2);
    fraction = digits.substr(digits.size() - 2);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();

  // Tested after rounding, so that -0.001 gives "0" and not "-0".
  const bool isZero = whole.find_first_not_of('0') == std::string::npos && fraction.empty();
  std::string out = (number < 0 && !isZero) ? "-" : "";
  out += whole;
  if (!fraction.empty()) out += DecimalSeparator() + fraction;
  return out;
}
