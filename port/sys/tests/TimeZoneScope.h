#pragma once
// Sets the process's time zone for the life of a test scope and puts the previous one back.
// Tests give POSIX zone rules ("JST-9", "CET-1CEST,M3.5.0,M10.5.0/3"), which need no zone data
// on the machine, so a zone-dependent result is checked on every machine.

#include <cstdlib>
#include <ctime>
#include <string>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* rule)
    {
        const char* saved = std::getenv("TZ");
        mHadZone = saved != nullptr;
        mSaved = saved != nullptr ? saved : "";
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    ~TimeZoneScope()
    {
        mHadZone ? ::setenv("TZ", mSaved.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    // Seconds east of UTC at a moment, as the C library reads the zone.
    static long OffsetAt(std::time_t moment)
    {
        std::tm local{};
        ::localtime_r(&moment, &local);
        return local.tm_gmtoff;
    }

private:
    bool mHadZone = false;
    std::string mSaved;
};
