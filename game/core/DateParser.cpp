/*
 * Turns written dates into UTC time points and answers with an empty optional when the text cannot
 * be read. ParseExact walks the text and a format side by side, while Parse tries the strict ISO
 * layout first and then a tolerant reading of numbers, words and times. These routes collect what
 * they find in a Fields value, whose Build supplies missing parts, checks them through MakeDate
 * and applies the offset. The culture matters only to the tolerant reading, where it settles the
 * order of ambiguous numbers.
 */
#include "game/core/DateParser.h"

#include <array>
#include <cctype>
#include <string>

namespace neatly {

namespace {

using namespace std::chrono;

// Index plus one is the month number, and the first three letters serve as the abbreviation, so
// the calendar order must be kept.
constexpr std::array<const char*, 12> MONTH_NAMES = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
// Sunday comes first to match the weekday encoding that Build compares with.
constexpr std::array<const char*, 7> DAY_NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// Two-digit years fall in 1930..2029, as the invariant calendar reads them.
constexpr int TWO_DIGIT_YEAR_MAX = 2029;
constexpr int64_t TICKS_PER_SECOND = 10000000;

// Tries the century of the maximum first and steps back one when that overshoots: 29 gives 2029,
// while 30 gives 2030, which is too late and becomes 1930.
int ExpandTwoDigitYear(int yy) {
  int century = (TWO_DIGIT_YEAR_MAX / 100) * 100;
  int year = century + yy;
  return year > TWO_DIGIT_YEAR_MAX ? year - 100 : year;
}

// The casts to unsigned char are required: tolower is undefined for negative values, which a plain
// char holds for non-ASCII bytes on many platforms.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// 1-based month of a full or three-letter English name; 0 when it is neither.
int MonthFromWord(std::string_view word) {
  for (size_t i = 0; i < MONTH_NAMES.size(); i++) {
    std::string_view full = MONTH_NAMES[i];
    if (EqualsIgnoreCase(word, full) || EqualsIgnoreCase(word, full.substr(0, 3)))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

// 0-based weekday (Sunday 0) of a full or three-letter English name; -1 when it is neither.
int DayFromWord(std::string_view word) {
  for (size_t i = 0; i < DAY_NAMES.size(); i++) {
    std::string_view full = DAY_NAMES[i];
    if (EqualsIgnoreCase(word, full) || EqualsIgnoreCase(word, full.substr(0, 3))) return static_cast<int>(i);
  }
  return -1;
}

// The system clock counts in UTC, so this is the UTC date and can differ from the local one around
// midnight.
year_month_day Today() {
  return year_month_day{floor<days>(system_clock::now())};
}

// The fields a text supplies; -1 where it supplies none.
struct Fields {
  int year = -1;
  int month = -1;
  int day = -1;
  int hour = -1;
  int minute = -1;
  int second = -1;
  int64_t ticks = 0;
  int weekday = -1;
  int pm = -1;  // 0 AM, 1 PM
  bool twoDigitYear = false;
  bool hasOffset = false;
  int offsetMinutes = 0;

  // A field given twice must agree with itself.
  static bool Set(int& field, int value) {
    // Agreement, not the last value, decides: a format holding the month both as a name and as a
    // number reads "March 03" but refuses "March 04".
    if (field != -1 && field != value) return false;
    field = value;
    return true;
  }

  // The order of steps matters: defaults, then the 12-hour clock, range checks, the weekday, and
  // the offset last.
  std::optional<DateTime> Build() const {
    int y = year, mo = month, d = day;
    if (y != -1 && twoDigitYear) y = ExpandTwoDigitYear(y);
    if (y == -1 && mo == -1 && d == -1) {
      // A time alone is a time today.
      year_month_day today = Today();
      y = static_cast<int>(today.year());
      mo = static_cast<int>(static_cast<unsigned>(today.month()));
      d = static_cast<int>(static_cast<unsigned>(today.day()));
    } else {
      // With part of a date given, a missing year is the current one and a missing month or day is
      // 1. "March 2024" is thus 1 March 2024. "29 February" without a year fails in MakeDate when
      // the current year is not a leap year.
      if (y == -1) y = static_cast<int>(Today().year());
      if (mo == -1) mo = 1;
      if (d == -1) d = 1;
    }
    int h = hour == -1 ? 0 : hour;
    // 12 is the odd hour of this clock: 12 AM becomes 0 and 12 PM stays 12, while 5 PM becomes 17.
    // An hour such as 15 next to a designator is refused.
    if (pm != -1) {
      if (h > 12) return std::nullopt;
      if (pm == 1 && h < 12) h += 12;
      if (pm == 0 && h == 12) h = 0;
    }
    std::optional<DateTime> date =
        DateParser::MakeDate(y, mo, d, h, minute == -1 ? 0 : minute, second == -1 ? 0 : second, ticks);
    if (!date) return std::nullopt;
    // Compared before the offset is applied, because the weekday in the text belongs to the local
    // date written beside it.
    if (weekday != -1) {
      unsigned wd = std::chrono::weekday(floor<days>(*date)).c_encoding();
      if (static_cast<int>(wd) != weekday) return std::nullopt;
    }
    // The written time is ahead of UTC by the offset, so it is subtracted: 12:00 at +02:00 gives
    // 10:00 UTC. Without an offset the time is taken as UTC already.
    if (hasOffset) *date -= minutes(offsetMinutes);
    return date;
  }
};

// Walks the text being read.
struct Cursor {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // The zero character at the end lets digit and letter loops stop without a bounds check of their
  // own.
  char Peek() const { return AtEnd() ? '\0' : text[pos]; }
  bool Match(char c) {
    if (Peek() != c) return false;
    pos++;
    return true;
  }
  // Between minDigits and maxDigits digits, as many as there are.
  std::optional<int> Digits(size_t minDigits, size_t maxDigits, size_t* count = nullptr) {
    size_t start = pos;
    int value = 0;
    while (pos - start < maxDigits && IsDigit(Peek())) value = value * 10 + (text[pos++] - '0');
    // On too few digits the position is put back, so a failed attempt consumes nothing.
    if (pos - start < minDigits) {
      pos = start;
      return std::nullopt;
    }
    if (count) *count = pos - start;
    return value;
  }
  // Fraction digits (up to seven count) as ticks.
  std::optional<int64_t> Fraction(size_t minDigits, size_t maxDigits) {
    size_t start = pos;
    int64_t ticks = 0;
    // The first fraction digit is worth a tenth of a second, or 1,000,000 ticks. ".25" gives
    // 2,000,000 + 500,000 = 2,500,000 ticks. After seven digits the scale is 0 and further ones
    // would add nothing.
    int64_t scale = TICKS_PER_SECOND / 10;
    while (pos - start < maxDigits && IsDigit(Peek())) {
      ticks += (text[pos++] - '0') * scale;
      scale /= 10;
    }
    // Unlike Digits, this leaves the position advanced on failure, so callers must give up the
    // read.
    if (pos - start < minDigits) return std::nullopt;
    return ticks;
  }
  // The longest case-blind match among the names (full, or three letters when abbreviated); its index.
  int Name(const char* const* names, size_t count, bool abbreviated) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < count; i++) {
      std::string_view name = names[i];
      if (abbreviated) name = name.substr(0, 3);
      // The length test must come before the comparison: substr would return a shortened piece
      // near the end of the text.
      if (name.size() > bestLength && text.size() - pos >= name.size() &&
          EqualsIgnoreCase(text.substr(pos, name.size()), name)) {
        best = static_cast<int>(i);
        bestLength = name.size();
      }
    }
    if (best >= 0) pos += bestLength;
    return best;
  }
  // "+hh", "+hh:mm" (withMinutes) as signed minutes.
  bool Offset(int hourDigits, bool withMinutes, int& minutesOut) {
    // A sign is compulsory. A failure further on does not restore the position, so the caller has
    // to abandon the text.
    int sign = Match('+') ? 1 : (Match('-') ? -1 : 0);
    if (sign == 0) return false;
    auto h = Digits(hourDigits == 1 ? 1 : 2, 2);
    if (!h) return false;
    int m = 0;
    if (withMinutes) {
      if (!Match(':')) return false;
      auto mm = Digits(2, 2);
      if (!mm) return false;
      m = *mm;
    }
    // "-05:30" gives -(5 * 60 + 30) = -330. Hours up to 14 pass, each with minutes up to 59.
    if (*h > 14 || m > 59) return false;
    minutesOut = sign * (*h * 60 + m);
    return true;
  }
};

// The pattern a one-letter standard format stands for in the invariant culture; empty when none.
std::string_view StandardPattern(char c) {
  // Case matters for several letters: 'd' is the short date and 'D' the long one. Quoted parts are
  // matched literally, so the GMT of 'r' and the Z of 'u' set no offset, whereas the K in 'o' can.
  switch (c) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 'f':
      return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
    case 'U':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
      return "MMMM dd";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
      return "yyyy MMMM";
    default:
      return {};
  }
}

bool MatchLiteral(Cursor& in, char c) {
  return in.Match(c);
}

// Reads in against a custom pattern; false at the first mismatch.
bool ReadPattern(Cursor& in, std::string_view format, Fields& f) {
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // A run of one letter forms a single specifier, and its length chooses the form: "M" takes one
    // or two digits, "MM" exactly two, "MMM" a short name and "MMMM" a full one.
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) n++;
    switch (c) {
      case 'y': {
        // A single y takes one or two digits; longer runs demand exactly as many digits as there
        // are letters.
        auto v = in.Digits(n == 1 ? 1 : n, n == 1 ? 2 : n);
        if (!v || !Fields::Set(f.year, *v)) return false;
        f.twoDigitYear = n <= 2;
        break;
      }
      case 'M': {
        int month = 0;
        if (n <= 2) {
          auto v = in.Digits(n == 1 ? 1 : 2, 2);
          if (!v) return false;
          month = *v;
        } else {
          int index = in.Name(MONTH_NAMES.data(), MONTH_NAMES.size(), n == 3);
          if (index < 0) return false;
          month = index + 1;
        }
        if (!Fields::Set(f.month, month)) return false;
        break;
      }
      case 'd': {
        if (n <= 2) {
          auto v = in.Digits(n == 1 ? 1 : 2, 2);
          if (!v || !Fields::Set(f.day, *v)) return false;
        } else {
          int index = in.Name(DAY_NAMES.data(), DAY_NAMES.size(), n == 3);
          if (index < 0 || !Fields::Set(f.weekday, index)) return false;
        }
        break;
      }
      case 'h':
      case 'H': {
        // Both letters fill the same hour field. 'h' also refuses values above 12, and a
        // designator read anywhere in the pattern is applied later, in Build.
        auto v = in.Digits(n == 1 ? 1 : 2, 2);
        if (!v || (c == 'h' && *v > 12) || !Fields::Set(f.hour, *v)) return false;
        break;
      }
      case 'm':
      case 's': {
        auto v = in.Digits(n == 1 ? 1 : 2, 2);
        if (!v || !Fields::Set(c == 'm' ? f.minute : f.second, *v)) return false;
        break;
      }
      case 'f':
      case 'F': {
        if (n > 7) return false;
        // 'f' demands exactly n digits, while 'F' takes up to n and accepts none at all. A point
        // written before it in the format is a literal and is still required.
        auto ticks = in.Fraction(c == 'f' ? n : 0, n);
        if (!ticks) return false;
        f.ticks = *ticks;
        break;
      }
      case 't': {
        int pm = -1;
        // A single t reads just the first letter, so "P" is enough; two or more need the whole
        // "AM" or "PM", in either case.
        if (n == 1) {
          if (in.Match('A') || in.Match('a'))
            pm = 0;
          else if (in.Match('P') || in.Match('p'))
            pm = 1;
        } else {
          static constexpr const char* DESIGNATORS[] = {"AM", "PM"};
          pm = in.Name(DESIGNATORS, 2, false);
        }
        if (pm < 0 || !Fields::Set(f.pm, pm)) return false;
        break;
      }
      case 'z': {
        int offset = 0;
        // "z" reads +h or +hh, "zz" reads +hh, and "zzz" reads +hh:mm.
        if (n > 3 || !in.Offset(n == 1 ? 1 : 2, n == 3, offset)) return false;
        f.hasOffset = true;
        f.offsetMinutes = offset;
        break;
      }
      case 'K': {
        for (size_t k = 0; k < n; k++) {
          int offset = 0;
          // A text with neither Z nor a sign here is accepted too, leaving hasOffset false, so the
          // zone is optional under K.
          if (in.Match('Z')) {
            f.hasOffset = true;
            f.offsetMinutes = 0;
          } else if (in.Peek() == '+' || in.Peek() == '-') {
            if (!in.Offset(2, true, offset)) return false;
            f.hasOffset = true;
            f.offsetMinutes = offset;
          }
        }
        break;
      }
      case '\'':
      case '"': {
        // A quoted literal: every character up to the closing quote must appear as is.
        size_t close = format.find(c, i + 1);
        // A quote that is never closed makes the whole format unusable.
        if (close == std::string_view::npos) return false;
        for (size_t k = i + 1; k < close; k++)
          if (!MatchLiteral(in, format[k])) return false;
        // Skips the step at the end of the loop: n counted adjacent quote marks, so adding it
        // would land in the wrong place. An empty pair of quotes matches nothing.
        i = close + 1;
        continue;
      }
      case '\\': {
        // The next format character loses its special meaning: "\\d" in source expects the letter
        // d in the text. A backslash at the very end fails.
        if (i + 1 >= format.size() || !MatchLiteral(in, format[i + 1])) return false;
        i += 2;
        continue;
      }
      case '%': {
        // Marks a lone custom specifier; the specifier itself follows.
        i += 1;
        continue;
      }
      default: {
        for (size_t k = 0; k < n; k++)
          if (!MatchLiteral(in, c)) return false;
        break;
      }
    }
    i += n;
  }
  return true;
}

// "yyyy-MM-dd[(T| )HH:mm[:ss[.f…]]][Z|±hh[:]mm]" and nothing else.
std::optional<DateTime> ParseIso(std::string_view text) {
  Cursor in{text, 0};
  Fields f;
  // Widths are strict, so "2024-3-5" is refused here and left to the tolerant reading.
  auto y = in.Digits(4, 4);
  if (!y || !in.Match('-')) return std::nullopt;
  auto mo = in.Digits(2, 2);
  if (!mo || !in.Match('-')) return std::nullopt;
  auto d = in.Digits(2, 2);
  if (!d) return std::nullopt;
  f.year = *y;
  f.month = *mo;
  f.day = *d;
  // The time part is optional, but once its T or space is present, hours and minutes must follow.
  // A zone is looked for only after a time.
  if (in.Match('T') || in.Match(' ')) {
    auto h = in.Digits(2, 2);
    if (!h || !in.Match(':')) return std::nullopt;
    auto mi = in.Digits(2, 2);
    if (!mi) return std::nullopt;
    f.hour = *h;
    f.minute = *mi;
    if (in.Match(':')) {
      auto s = in.Digits(2, 2);
      if (!s) return std::nullopt;
      f.second = *s;
      if (in.Match('.') || in.Match(',')) {
        auto ticks = in.Fraction(1, 7);
        if (!ticks) return std::nullopt;
        f.ticks = *ticks;
        while (IsDigit(in.Peek())) in.pos++;  // digits beyond a tick are below the clock's resolution
      }
    }
    if (in.Match('Z')) {
      f.hasOffset = true;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
      int sign = in.Match('+') ? 1 : (in.Match('-') ? -1 : 0);
      auto oh = in.Digits(2, 2);
      if (!oh) return std::nullopt;
      // The result is ignored because the colon is optional: "+0530" and "+05:30" both give 330
      // minutes.
      in.Match(':');
      auto om = in.Digits(2, 2);
      if (!om || *oh > 14 || *om > 59) return std::nullopt;
      f.hasOffset = true;
      f.offsetMinutes = sign * (*oh * 60 + *om);
    }
  }
  // Leftover characters reject the text instead of being dropped, which is what lets Parse try its
  // other reading.
  if (!in.AtEnd()) return std::nullopt;
  return f.Build();
}

// One piece of a freely written date.
struct Token {
  enum class Kind { Number, Word, Time };
  Kind kind = Kind::Number;
  int value = 0;
  size_t digits = 0;
  std::string_view word;
  int hour = 0, minute = 0, second = 0;
  int64_t ticks = 0;
};

// Splits text into numbers, words and times, dropping separators. It judges only the shape: a time
// of 25:99 becomes a token and is refused later by MakeDate. False means a character or digit run
// that no token can hold.
bool Tokenise(std::string_view text, std::vector<Token>& out) {
  Cursor in{text, 0};
  while (!in.AtEnd()) {
    char c = in.Peek();
    if (IsBlank(c) || c == ',' || c == '/' || c == '-' || c == '.') {
      in.pos++;
    } else if (IsDigit(c)) {
      size_t count = 0;
      auto v = in.Digits(1, 9, &count);
      // Nine digits always fit an int. A tenth one is refused here, before it could overflow the
      // value.
      if (IsDigit(in.Peek())) return false;
      if (in.Peek() == ':') {
        // A time: h:mm[:ss[.fff]].
        Token t;
        t.kind = Token::Kind::Time;
        t.hour = *v;
        in.pos++;
        auto mi = in.Digits(1, 2);
        if (!mi) return false;
        t.minute = *mi;
        if (in.Match(':')) {
          auto s = in.Digits(1, 2);
          if (!s) return false;
          t.second = *s;
          // The point belongs to the time only when a digit follows; otherwise it is left as a
          // separator, so "10:30:15." still reads.
          if (in.Peek() == '.' && in.pos + 1 < text.size() && IsDigit(text[in.pos + 1])) {
            in.pos++;
            t.ticks = *in.Fraction(1, 7);
            while (IsDigit(in.Peek())) in.pos++;
          }
        }
        // The hour was read as a general number before the colon showed up, so its width is
        // checked here: "123:45" is no time.
        if (count > 2) return false;
        out.push_back(t);
      } else {
        Token t;
        t.kind = Token::Kind::Number;
        t.value = *v;
        t.digits = count;
        out.push_back(t);
      }
    } else if (IsAlpha(c)) {
      size_t start = in.pos;
      while (IsAlpha(in.Peek())) in.pos++;
      Token t;
      t.kind = Token::Kind::Word;
      // A view into the caller's text, not a copy, so the text must outlive the tokens.
      t.word = text.substr(start, in.pos - start);
      out.push_back(t);
    } else {
      return false;
    }
  }
  return true;
}

std::optional<DateTime> ParseFree(std::string_view text, const DateCulture& culture) {
  std::vector<Token> tokens;
  if (!Tokenise(text, tokens) || tokens.empty()) return std::nullopt;
  Fields f;
  // Points into tokens, which must not grow or be moved from here on.
  std::vector<const Token*> numbers;
  bool hasTime = false;
  for (size_t i = 0; i < tokens.size(); i++) {
    const Token& t = tokens[i];
    if (t.kind == Token::Kind::Time) {
      // Also refuses a clock time that follows an hour already taken from a form such as "5 PM".
      if (hasTime) return std::nullopt;
      hasTime = true;
      f.hour = t.hour;
      f.minute = t.minute;
      f.second = t.second;
      f.ticks = t.ticks;
    } else if (t.kind == Token::Kind::Word) {
      bool am = EqualsIgnoreCase(t.word, "AM") || EqualsIgnoreCase(t.word, "A");
      bool pm = EqualsIgnoreCase(t.word, "PM") || EqualsIgnoreCase(t.word, "P");
      if (am || pm) {
        if (!Fields::Set(f.pm, pm ? 1 : 0)) return std::nullopt;
        // "5 PM": a bare number just before the designator is the hour.
        if (!hasTime && !numbers.empty() && numbers.back() == &tokens[i - 1] && tokens[i - 1].digits <= 2) {
          f.hour = numbers.back()->value;
          numbers.pop_back();
          hasTime = true;
        }
        // A designator must come after its time, so "PM 5:30" is refused.
        if (!hasTime) return std::nullopt;
      } else if (int month = MonthFromWord(t.word)) {
        if (!Fields::Set(f.month, month)) return std::nullopt;
      } else if (int weekday = DayFromWord(t.word); weekday >= 0) {
        if (!Fields::Set(f.weekday, weekday)) return std::nullopt;
      } else if (EqualsIgnoreCase(t.word, "Z") || EqualsIgnoreCase(t.word, "UTC") ||
                 EqualsIgnoreCase(t.word, "GMT") || EqualsIgnoreCase(t.word, "T")) {
        // Markers of UTC or of the time part; dates are UTC already.
      } else {
        return std::nullopt;
      }
    } else {
      numbers.push_back(&t);
    }
  }

  auto yearOf = [&f](const Token* t) {
    f.year = t->value;
    f.twoDigitYear = t->digits <= 2;
  };
  // No day or month is written with three digits or exceeds 31. "45" therefore counts as a year,
  // while "12" stays ambiguous and is settled by position or culture.
  auto looksLikeYear = [](const Token* t) { return t->digits >= 3 || t->value > 31; };

  if (f.month != -1) {
    // A month name: the numbers are the day and the year.
    if (numbers.size() == 1) {
      if (looksLikeYear(numbers[0])) {
        yearOf(numbers[0]);
      } else {
        f.day = numbers[0]->value;
      }
    } else if (numbers.size() == 2) {
      // "2024 March 5" starts with the year. Otherwise the day comes first, so "March 5 24" and "5
      // March 24" both mean 5 March 2024.
      if (numbers[0]->digits >= 3) {
        yearOf(numbers[0]);
        f.day = numbers[1]->value;
      } else {
        f.day = numbers[0]->value;
        yearOf(numbers[1]);
      }
    } else {
      return std::nullopt;
    }
  } else if (numbers.size() == 3) {
    // "03/04/2024" is 4 March for a month-first culture and 3 April for a day-first one, while
    // "2024/03/04" is 4 March for both.
    const Token* a = numbers[0];
    const Token* b = numbers[1];
    const Token* c = numbers[2];
    // A leading year reads year-month-day in every culture.
    if (looksLikeYear(a) || culture.order == DateOrder::YearMonthDay) {
      yearOf(a);
      f.month = b->value;
      f.day = c->value;
    } else if (culture.order == DateOrder::MonthDayYear) {
      f.month = a->value;
      f.day = b->value;
      yearOf(c);
    } else {
      f.day = a->value;
      f.month = b->value;
      yearOf(c);
    }
  } else if (numbers.size() == 2) {
    const Token* a = numbers[0];
    const Token* b = numbers[1];
    // A recognisable year leaves the other number as the month: "3/2024" is 1 March 2024. Without
    // one the year is the current one, and "3/4" is 3 April in day-first cultures and 4 March in
    // the others.
    if (looksLikeYear(a)) {
      yearOf(a);
      f.month = b->value;
    } else if (looksLikeYear(b)) {
      f.month = a->value;
      yearOf(b);
    } else if (culture.order == DateOrder::DayMonthYear) {
      f.day = a->value;
      f.month = b->value;
    } else {
      f.month = a->value;
      f.day = b->value;
    }
  } else if (!numbers.empty() || !hasTime) {
    // A lone number or a weekday by itself is too little to name a date. A time without numbers
    // passes and means today; a weekday beside it must then match today's.
    return std::nullopt;
  }
  return f.Build();
}

}  // namespace

DateTime DateParser::MinDate() {
  return DateTime{sys_days{year{1} / 1 / 1}};
}

// Accepts no carry: hour 24 or second 60 fails instead of rolling over. Ticks are the part below
// one second, from 0 to 9,999,999.
std::optional<DateTime> DateParser::MakeDate(int yearValue, int monthValue, int dayValue, int hour,
                                             int minute, int second, int64_t ticks) {
  if (yearValue < 1 || yearValue > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || ticks < 0 || ticks >= TICKS_PER_SECOND)
    return std::nullopt;
  // Must precede the construction below, since the calendar types do not reliably keep numbers far
  // outside their range.
  if (monthValue < 1 || monthValue > 12 || dayValue < 1 || dayValue > 31) return std::nullopt;
  year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                     day{static_cast<unsigned>(dayValue)}};
  // Catches days that pass the plain range test but are not in that month, such as 30 February, or
  // 29 February outside a leap year.
  if (!ymd.ok()) return std::nullopt;
  return DateTime{sys_days{ymd}} + hours(hour) + minutes(minute) + seconds(second) + DateTicks(ticks);
}

std::optional<DateTime> DateParser::ParseExact(std::string_view text, std::string_view format) {
  if (format.empty()) return std::nullopt;
  // One character is looked up as a standard format, so "d" means MM/dd/yyyy. To read a lone day
  // number, write "%d", which is two characters long and goes to the pattern reader as it is. An
  // unknown letter fails.
  if (format.size() == 1) {
    format = StandardPattern(format[0]);
    if (format.empty()) return std::nullopt;
  }
  Cursor in{text, 0};
  Fields f;
  // Text is not trimmed, and anything left after the pattern ends is a failure, trailing blanks
  // included.
  if (!ReadPattern(in, format, f) || !in.AtEnd()) return std::nullopt;
  return f.Build();
}

std::optional<DateTime> DateParser::Parse(std::string_view text, const DateCulture& culture) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  // ISO goes first because its layout means the same in every culture. A refusal is not final: the
  // same text then gets the tolerant reading.
  if (auto iso = ParseIso(text)) return iso;
  return ParseFree(text, culture);
}

const std::vector<DateCulture>& DateParser::KnownCultures() {
  // Built on the first call and kept for the life of the program, so returned references stay
  // valid. The first entry has a special role, as CurrentCulture returns it.
  static const std::vector<DateCulture> CULTURES = {
      {"invariant", DateOrder::MonthDayYear}, {"en-US", DateOrder::MonthDayYear},
      {"en-GB", DateOrder::DayMonthYear},     {"fr-FR", DateOrder::DayMonthYear},
      {"de-DE", DateOrder::DayMonthYear},     {"es-ES", DateOrder::DayMonthYear},
      {"it-IT", DateOrder::DayMonthYear},     {"pt-BR", DateOrder::DayMonthYear},
      {"ru-RU", DateOrder::DayMonthYear},     {"ja-JP", DateOrder::YearMonthDay},
      {"zh-CN", DateOrder::YearMonthDay},     {"ko-KR", DateOrder::YearMonthDay},
  };
  return CULTURES;
}

// Takes the first known culture, not one read from the device, so ambiguous numbers passed with it
// are read month first.
const DateCulture& DateParser::CurrentCulture() {
  return KnownCultures().front();
}

}  // namespace neatly
