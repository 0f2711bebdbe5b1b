/*
 * Writes a double by taking its shortest round-trip digits and placing the decimal point by the
 * size of the exponent.
 */
#include "runtime/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {

std::string numberToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";  // -0 too
  // The sign is dealt with before infinity, so negative infinity becomes "-Infinity".
  if (value < 0) return "-" + numberToText(-value);
  if (std::isinf(value)) return "Infinity";

  // The shortest digits that read back as `value`: d.ddd e±x.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, end);
  std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  const int k = static_cast<int>(digits.size());
  // For 1234.5 the digits are "12345", k is 5 and n is 4, giving "1234.5"; for 0.05, n is -1 and
  // one zero goes before the 5.
  const int n = std::atoi(sci.c_str() + e + 1) + 1;  // value = 0.digits x 10^n

  if (k <= n && n <= 21) return digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + digits;
  std::string exp = (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
  return k == 1 ? digits + exp : digits.substr(0, 1) + "." + digits.substr(1) + exp;
}

}  // namespace rt
