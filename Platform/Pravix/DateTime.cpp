#include <ctime>
#include <string>
#include <string_view>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/StringView.h"

namespace pravix
{
namespace
{
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    year -= month <= 2;
    const int64_t era = year / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 306;
}

struct Civil
{
    int64_t year, month, day, hour, minute, second, fraction;
};

Civil CivilFromTicks(int64_t ticks)
{
    int64_t days = ticks / kTicksPerDay;
    const int64_t rest = ticks % kTicksPerDay;
    days += 306;
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    Civil civil{};
    civil.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    civil.month = mp < 10 ? mp + 3 : mp - 9;
    civil.year = yearOfEra + era * 400 + (civil.month <= 2);
    civil.hour = rest / (3600 * DateTime::kTicksPerSecond);
    civil.minute = rest / DateTime::kTicksPerMinute % 60;
    civil.second = rest / DateTime::kTicksPerSecond % 60;
    civil.fraction = rest % DateTime::kTicksPerSecond;
    return civil;
}

int64_t DaysInMonth(int64_t year, int64_t month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The run of one specifier letter at the position; the letters of other runs are literals.
size_t RunLength(std::u16string_view format, size_t i)
{
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i])
        n++;
    return n;
}

bool IsSpecifier(char16_t letter, size_t run)
{
    switch (letter)
    {
    case u'y':
        return run == 4;
    case u'M':
    case u'd':
    case u'H':
    case u'm':
    case u's':
        return run == 2;
    case u'f':
        return run <= 7;
    default:
        return false;
    }
}

int64_t FieldOf(const Civil& civil, char16_t letter, size_t run)
{
    switch (letter)
    {
    case u'y':
        return civil.year;
    case u'M':
        return civil.month;
    case u'd':
        return civil.day;
    case u'H':
        return civil.hour;
    case u'm':
        return civil.minute;
    case u's':
        return civil.second;
    default:
    {
        int64_t fraction = civil.fraction;
        for (size_t k = run; k < 7; k++)
            fraction /= 10;
        return fraction;
    }
    }
}

DateTime FromUnixSeconds(int64_t seconds, int64_t nanoseconds)
{
    return DateTime{kUnixEpochTicks + seconds * DateTime::kTicksPerSecond + nanoseconds / 100};
}
} // namespace

namespace
{
DateTime::ClockSource s_ClockSource = nullptr;
} // namespace

void DateTime::SetClockSource(ClockSource source)
{
    s_ClockSource = source;
}

DateTime DateTime::UtcNow()
{
    if (s_ClockSource != nullptr)
        return DateTime{s_ClockSource()};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FromUnixSeconds(now.tv_sec, now.tv_nsec);
}

DateTime DateTime::Now()
{
    if (s_ClockSource != nullptr)
        return DateTime{s_ClockSource()};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return FromUnixSeconds(now.tv_sec + local.tm_gmtoff, now.tv_nsec);
}

String* DateTime::ToString(String* format) const
{
    const Civil civil = CivilFromTicks(ticks);
    const std::u16string_view pattern = format->View();
    std::u16string out;
    for (size_t i = 0; i < pattern.size();)
    {
        const size_t run = RunLength(pattern, i);
        if (!IsSpecifier(pattern[i], run))
        {
            out.append(pattern.substr(i, run));
            i += run;
            continue;
        }
        std::string digits = std::to_string(FieldOf(civil, pattern[i], run));
        if (digits.size() < run)
            digits.insert(0, run - digits.size(), '0');
        out.append(digits.begin(), digits.end());
        i += run;
    }
    return String::FromUTF16(out);
}

bool DateTime::TryParseExact(String* text, String* format, DateTime& result)
{
    if (text == nullptr || format == nullptr)
        return false;
    const std::u16string_view input = text->View();
    const std::u16string_view pattern = format->View();
    Civil civil{1, 1, 1, 0, 0, 0, 0};
    size_t at = 0;
    for (size_t i = 0; i < pattern.size();)
    {
        const size_t run = RunLength(pattern, i);
        if (!IsSpecifier(pattern[i], run))
        {
            if (input.substr(at, run) != pattern.substr(i, run))
                return false;
            at += run;
            i += run;
            continue;
        }
        if (at + run > input.size())
            return false;
        int64_t value = 0;
        for (size_t k = 0; k < run; k++)
        {
            const char16_t unit = input[at + k];
            if (unit < u'0' || unit > u'9')
                return false;
            value = value * 10 + (unit - u'0');
        }
        switch (pattern[i])
        {
        case u'y':
            civil.year = value;
            break;
        case u'M':
            civil.month = value;
            break;
        case u'd':
            civil.day = value;
            break;
        case u'H':
            civil.hour = value;
            break;
        case u'm':
            civil.minute = value;
            break;
        case u's':
            civil.second = value;
            break;
        default:
            for (size_t k = run; k < 7; k++)
                value *= 10;
            civil.fraction = value;
        }
        at += run;
        i += run;
    }
    if (at != input.size() || civil.year < 1 || civil.month < 1 || civil.month > 12 || civil.day < 1 ||
        civil.day > DaysInMonth(civil.year, civil.month) || civil.hour > 23 || civil.minute > 59 || civil.second > 59)
        return false;
    const int64_t days = DaysFromCivil(civil.year, civil.month, civil.day);
    result.ticks =
        days * kTicksPerDay + ((civil.hour * 60 + civil.minute) * 60 + civil.second) * kTicksPerSecond + civil.fraction;
    return true;
}
} // namespace pravix
