#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblix {

/// An exact decimal number: `units` / 10^`scale`. Prices are carried in this form so that
/// 1.99 is exactly 1.99 and its hundredths are exactly 199.
class Decimal {
  public:
    /// Zero.
    constexpr Decimal() = default;
    /// `units` / 10^`scale`; `scale` 0 to 18.
    constexpr Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}

    /// Parses decimal text such as "1.99", "-0.5" or "3"; none when the text is not a plain
    /// decimal number or has more than 18 digits.
    static std::optional<Decimal> Parse(std::string_view text);

    /// The value multiplied by 100 and cut toward zero (hundredths of a currency unit);
    /// throws std::overflow_error when that leaves the int range.
    int HundredthsTruncated() const;
    /// The nearest single-precision float.
    float ToFloat() const;
    /// Decimal text with `scale` digits after the point ("1.99", "0.999", "7").
    std::string ToString() const;

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

  private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace tumblix
