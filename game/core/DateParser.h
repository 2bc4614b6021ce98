#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string_view>
#include <vector>

namespace neatly {

// Ticks of 100 ns: date texts carry up to seven fraction digits of a second.
using DateTicks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
// A calendar date and time of day, read as UTC (the game keeps no time zones).
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

// Order of day, month and year in a culture's short numeric dates ("03/04/2024").
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The part of a culture that reading a date needs: its name and its numeric date order.
struct DateCulture {
  const char* name;
  DateOrder order;
};

// Reads date texts the way the game's data may hold them. There is no culture database on the device, so
// a small built-in table of cultures stands in for it, and every culture reads English month and day names.
class DateParser {
 public:
  // 0001-01-01 00:00:00, the value that stands for "no date".
  static DateTime MinDate();
  // The date of those fields; nullopt when one is out of range (30 February, hour 24, ...).
  static std::optional<DateTime> MakeDate(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int64_t ticks = 0);

  // Reads text that matches a date format exactly: custom patterns ("yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy",
  // quoted literals, 'f' fractions, 'tt', 'zzz', 'K') or one-letter standard formats ("d", "s", "o", ...)
  // with invariant-culture names and separators and no blanks allowed around the text; nullopt otherwise.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

  // Reads text freely: ISO-8601 ("2024-01-31", "2024-01-31T10:20:30.5+02:00"), or numbers in the culture's
  // order with '/', '-' or '.' between them, month and day names, and a time with an optional AM/PM.
  static std::optional<DateTime> Parse(std::string_view text, const DateCulture& culture);

  // The built-in cultures, invariant first.
  static const std::vector<DateCulture>& KnownCultures();
  // The culture a free parse tries first: the invariant one, since the device reports none to us.
  static const DateCulture& CurrentCulture();
};

}  // namespace neatly
