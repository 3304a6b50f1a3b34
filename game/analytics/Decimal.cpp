/*
 * Holds a price as an integer count of units plus a number of decimal places, so no binary
 * rounding enters before a back end asks for its own format. Parse builds the value from text,
 * HundredthsTruncated gives GameAnalytics its integer amount, and ToFloat goes through ToString to
 * give Facebook its float.
 */
#include "game/analytics/Decimal.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace tumblix {

namespace {

// Eighteen nines still fit in a signed 64-bit integer, so Parse can accumulate digits without an
// overflow check.
constexpr int kMaxDigits = 18;

// Exponents up to 18 fit in the result; a larger one would overflow.
std::int64_t PowerOfTen(int exponent) {
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

}  // namespace

// Text "-0.5" gives units -5 and scale 1. A bare sign, a lone point or empty text has no digits
// and yields none, while ".5" and "1." are accepted.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t units = 0;
    int digits = 0;
    int scale = 0;
    bool seenPoint = false;
    for (char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros count toward the limit as well.
        if (++digits > kMaxDigits) return std::nullopt;
        units = units * 10 + (c - '0');
        if (seenPoint) ++scale;
    }
    if (digits == 0) return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

int Decimal::HundredthsTruncated() const {
    // units * 100 / 10^scale, cut toward zero, without leaving 64-bit integers.
    std::int64_t value = 0;
    // With three places, 0.999 is 999 / 10 = 99; with none, 7 becomes 7 * 100 = 700.
    if (scale_ >= 2) {
        value = units_ / PowerOfTen(scale_ - 2);
    } else {
        const std::int64_t factor = PowerOfTen(2 - scale_);
        // The bounds are divided instead of multiplying the units, so the test itself cannot
        // overflow.
        if (units_ > std::numeric_limits<std::int64_t>::max() / factor ||
            units_ < std::numeric_limits<std::int64_t>::min() / factor) {
            throw std::overflow_error("Decimal --> hundredths out of range: " + ToString());
        }
        value = units_ * factor;
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        throw std::overflow_error("Decimal --> hundredths out of range: " + ToString());
    }
    return static_cast<int>(value);
}

float Decimal::ToFloat() const {
    // Through the decimal text, so the float is the one nearest to the exact value.
    return std::strtof(ToString().c_str(), nullptr);
}

std::string Decimal::ToString() const {
    const bool negative = units_ < 0;
    // Magnitude as unsigned so the most negative value is safe.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string digits = std::to_string(magnitude);
    if (scale_ > 0) {
        // Pads with zeros so that a digit stands before the point: units 5 at scale 3 becomes
        // "0005", then "0.005".
        if (static_cast<int>(digits.size()) <= scale_) {
            digits.insert(0, static_cast<std::size_t>(scale_ - static_cast<int>(digits.size()) + 1),
                          '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(scale_), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace tumblix
