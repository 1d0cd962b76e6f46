#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "calc/Format.h"
#include "calc/FormatDigits.h"

namespace lumivar {
namespace {

struct GeneralCase {
  Real value;
  int precision;
  int expDigits;
  const char* expected;
};

TEST(FormatTest, GeneralNotationAndRounding) {
  const GeneralCase cases[] = {
      // plain notation from 1e-4 up to 10^P
      {0.000123L, 6, 2, "0.000123"},
      {12.5L, 6, 2, "12.5"},
      {300, 6, 2, "300"},
      {0.0001L, 6, 2, "0.0001"},
      {999999, 6, 2, "999999"},
      {-12.5L, 6, 2, "-12.5"},
      {0, 8, 2, "0"},
      {-0.0L, 8, 2, "0"},
      {86.1814618538146185L, 8, 2, "86.181462"},
      {2456094.104343171296L, 15, 2, "2456094.10434317"},
      // scientific notation outside, exponent padded to D digits
      {1.5e-7L, 6, 2, "1.5E-07"},
      {-1.5e-7L, 6, 2, "-1.5E-07"},
      {2e12L, 6, 2, "2E12"},
      {1.5e-7L, 15, 0, "1.5E-7"},
      {2e12L, 6, 4, "2E0012"},
      {9.9999e-5L, 8, 2, "9.9999E-05"},
      {1e6L, 6, 2, "1E06"},
      {1.5e-300L, 6, 2, "1.5E-300"},
      {InfiniteValue, 8, 2, "1.1E4932"},
      {-InfiniteValue, 8, 2, "-1.1E4932"},
      // P limited to 2..18, D above 4 counts as 0
      {1.25L, 1, 2, "1.3"},
      {1.5e-7L, 6, 5, "1.5E-7"},
      {0.1L, 30, 2, "0.1"},
      {1.0L / 3, 30, 2, "0.333333333333333333"},
      // a following 5 raises the magnitude, also for exact binary ties
      {12.5L, 2, 2, "13"},
      {0.125L, 2, 2, "0.13"},
      {-0.125L, 2, 2, "-0.13"},
      {2.5e-9L, 1, 2, "2.5E-09"},
      {1.15L, 2, 2, "1.2"},  // the decimal 1.15, not its binary neighbour below
      {-2.675L, 3, 2, "-2.68"},
      {1.2345L, 4, 2, "1.235"},
      // carries, also into the next decade and across the notation switch
      {9.9999995L, 7, 2, "10"},
      {-9.9999995L, 7, 2, "-10"},
      {9.9999994L, 7, 2, "9.999999"},
      {9.99999995L, 8, 2, "10"},
      {99999999.5L, 8, 2, "1E08"},
      {99999999.4L, 8, 2, "99999999"},
      {9.99995e-5L, 5, 2, "0.0001"},
      {9.99994e-5L, 5, 2, "9.9999E-05"},
      {0.99999999999999999L, 15, 0, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.precision << " D=" << c.expDigits);
    EXPECT_EQ(FormatGeneral(c.value, c.precision, c.expDigits, '.'), c.expected);
  }
}

struct FixedCase {
  Real value;
  int precision;
  int decimals;
  const char* expected;
};

TEST(FormatTest, FixedDecimals) {
  const FixedCase cases[] = {
      {300, 8, 3, "300.000"},
      {1234567.891L, 8, 3, "1234567.900"},
      {0.95L, 7, 5, "0.95000"},
      {2000, 8, 3, "2000.000"},
      {-273.15L, 8, 3, "-273.150"},
      {0, 8, 3, "0.000"},
      {0, 8, 0, "0"},
      {12.5L, 8, 0, "13"},
      {9.9999L, 8, 3, "10.000"},
      {0.125L, 8, 2, "0.13"},
      {1.005L, 8, 2, "1.01"},  // the decimal 1.005
      {0.0005L, 8, 3, "0.001"},
      {0.0004L, 8, 3, "0.000"},
      {-0.0004L, 8, 3, "0.000"},  // rounds to zero: no sign
      {0.00001L, 8, 3, "0.000"},
      // more integer digits than P: the general rule with D as exponent digits
      {123456789, 8, 3, "1.2345679E008"},
      {99999999.7L, 8, 3, "1E008"},
      {99999999.4L, 8, 3, "99999999.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.precision << " D=" << c.decimals);
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, '.'), c.expected);
  }
}

TEST(FormatTest, SpinEntryText) {
  const FixedCase cases[] = {
      // precision unused
      {1.5L, 0, 0, "2"},
      {0.25L, 0, 1, "0.3"},
      {-1.25L, 0, 1, "-1.3"},
      {1234.5L, 0, 2, "1234.50"},
      {-0.04L, 0, 1, "0.0"},
      {0, 0, 2, "0.00"},
      {1e20L, 0, 0, "100000000000000000000"},
      {0.0001L, 0, 4, "0.0001"},
      {5778, 0, 3, "5778.000"},
      {0.99999L, 0, 3, "1.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.value, c.decimals, '.'), c.expected);
}

// No NAN or INF is ever shown as a number: such a value cannot be computed.
TEST(FormatTest, NonFiniteValues) {
  EXPECT_EQ(FormatGeneral(NAN, 8, 2, '.'), "Cannot be computed");
  EXPECT_EQ(FormatGeneral(-INFINITY, 8, 2, '.'), "Cannot be computed");
  EXPECT_EQ(FormatFixed(INFINITY, 8, 3, ','), "Cannot be computed");
  char text[GeneralTextMax];
  EXPECT_EQ(std::string(text, WriteGeneral(text, NAN, 8, 2, '.')), "Cannot be computed");
}

// Values below the extended range's normal numbers, given by their natural logarithm (mpmath,
// 25 digits): the digits come from the decimal form, not from the few bits the type holds.
TEST(FormatTest, ValuesBelowTheNormalNumbersFromTheirDecimalForm) {
  struct Case {
    Real naturalLog;
    int precision;
    const char* expected;
  };
  const Case cases[] = {
      // 0.5·Lb(0.01 µm, 125.8 K) + 0.5·Lb(0.01 µm, 90 K) = 5.5825995104067693444e-4944,
      // which the extended type holds as 5.5825998e-4944.
      {-11382.26104523256862499268L, 8, "5.5825995E-4944"},
      {-11382.26104523256862499268L, 6, "5.5826E-4944"},
      // The same at 125.62 K: 4.2620395132570086939e-4951, two bits in the type.
      {-11398.64904760882689908133L, 8, "4.2620395E-4951"},
      // A power of ten, and just below one: the decade must not slip.
      {-11374.77035939058567904888L, 8, "1E-4940"},
      {-9208.037786889188690405948L, 8, "9.9999999E-4000"},  // 9.99999994e-4000
      {std::log(1234.5L), 8, "1234.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatGeneral(DecimalScaledFromLog(c.naturalLog), c.precision, 2, '.'), c.expected);
}

TEST(FormatTest, CommaSeparator) {
  EXPECT_EQ(FormatGeneral(12.5L, 6, 2, ','), "12,5");
  EXPECT_EQ(FormatGeneral(1.5e-7L, 6, 2, ','), "1,5E-07");
  EXPECT_EQ(FormatGeneral(300, 6, 2, ','), "300");
  EXPECT_EQ(FormatFixed(300, 8, 3, ','), "300,000");
  EXPECT_EQ(FormatDecimals(0.25L, 1, ','), "0,3");
  Real value = 0;
  EXPECT_TRUE(ParseNumber("12,5", ',', value));
  EXPECT_EQ(value, 12.5L);
  EXPECT_FALSE(ParseNumber("12.5", ',', value));
}

TEST(FormatTest, ParseNumberAcceptsOnlyPlainNumbers) {
  struct Case {
    const char* text;
    bool ok;
    Real value;
  };
  const Case cases[] = {
      {"12.5", true, 12.5L},    {"  -3 ", true, -3},   {"+4", true, 4},    {"1e3", true, 1000},
      {"1.5E-2", true, 0.015L}, {".5", true, 0.5L},    {"5.", true, 5},    {"0.1", true, 0.1L},
      {"", false, 0},           {"   ", false, 0},     {"abc", false, 0},  {"1.2.3", false, 0},
      {"inf", false, 0},        {"-nan", false, 0},    {"1,5", false, 0},  {"--1", false, 0},
      {"+-1", false, 0},        {"1e", false, 0},      {"0x10", false, 0}, {"1 2", false, 0},
      {"e5", false, 0},         {"1e99999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Real value = -7;
    EXPECT_EQ(ParseNumber(c.text, '.', value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : -7);  // untouched on failure
  }
}

TEST(FormatTest, SeparatorFromTheLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  const char* found = nullptr;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_NUMERIC, name)) {
      found = name;
      break;
    }
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!found) GTEST_SKIP() << "no locale with a comma separator is installed";
  setenv("LC_ALL", found, 1);
  const char separator = DecimalSeparatorOfLocale();
  unsetenv("LC_ALL");
  EXPECT_EQ(separator, ',');
  EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), saved);
}

// The quick digit route must give what rounding the shortest text gives, for any value and
// above all next to rounding midpoints, powers of ten and nines that carry.
TEST(RoundedDigitsTest, QuickRouteMatchesShortestText) {
  std::mt19937_64 rng(20120615);
  auto expectSame = [](Real value, int maxDigits, int decimals) {
    const TDecimalDigits quick = RoundedDigits(value, maxDigits, decimals);
    const TDecimalDigits slow = RoundedDigitsFromShortest(value, maxDigits, decimals);
    const std::string a(quick.d, quick.count), b(slow.d, slow.count);
    if (a != b || (quick.count > 0 && quick.exponent != slow.exponent)) {
      ADD_FAILURE() << std::hexfloat << static_cast<double>(value) << " " << std::defaultfloat
                    << maxDigits << "/" << decimals << ": " << a << "e" << quick.exponent << " vs "
                    << b << "e" << slow.exponent;
      return false;
    }
    return true;
  };
  auto checkAll = [&](Real value) {
    for (int p : {2, 6, 8, 15, 17, 18})
      if (!expectSame(value, p, AnyDecimals)) return false;
    for (int d : {0, 3, 5}) {
      if (!expectSame(value, 8, d) || !expectSame(value, AnyDecimals, d)) return false;
    }
    return true;
  };
  auto withNeighbours = [&](Real value) {
    return checkAll(value) && checkAll(std::nextafter(value, 0.0L)) &&
           checkAll(std::nextafter(value, InfiniteValue));
  };
  auto power = [](int e) { return std::pow(10.0L, static_cast<Real>(e)); };
  for (int i = 0; i < 3000; ++i) {
    // Any bit pattern of a normal value.
    Real any;
    const std::uint64_t significand = rng() | (1ULL << 63);
    const std::uint16_t exponent = static_cast<std::uint16_t>(16383 + rng() % 2400 - 1200);
    std::memcpy(&any, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&any) + 8, &exponent, 2);
    const int e = static_cast<int>(rng() % 40) - 20;
    const Real midpoint = (static_cast<Real>(rng() % 10000000) + 0.5L) * power(e);
    const Real decimal = static_cast<Real>(rng() % 2000000000) * power(e);
    const Real nines = (1 - power(-static_cast<int>(rng() % 19 + 1))) * power(e);
    if (!checkAll(any) || !withNeighbours(midpoint) || !withNeighbours(decimal) ||
        !withNeighbours(nines) || !withNeighbours(power(e)))
      break;
  }
}

}  // namespace
}  // namespace lumivar
