#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace standin {

/// The time `days` from now as the service writes it, "2025-03-01T09:30:00Z". Such texts sort by time.
inline std::string timestamp(double days = 0)
{
    using namespace std::chrono;
    const auto offset = duration_cast<seconds>(duration<double, std::chrono::days::period>(days));
    const std::time_t moment = system_clock::to_time_t(system_clock::now() + offset);
    std::tm utc{};
    gmtime_r(&moment, &utc);
    std::string text(32, '\0');
    text.resize(std::strftime(text.data(), text.size(), "%FT%TZ", &utc));
    return text;
}

/// "2025-03-01"
inline std::string date(double days = 0)
{
    const std::string moment = timestamp(days);
    return moment.substr(0, moment.find('T'));
}

/// "2025-03"
inline std::string month(double days = 0)
{
    const std::string day = date(days);
    return day.substr(0, day.rfind('-'));
}

} // namespace standin
