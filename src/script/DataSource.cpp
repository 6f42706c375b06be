#include "script/DataSource.h"

namespace kv::script {

namespace {

std::string openTag(std::string_view name)
{
    return "<" + std::string(name) + ">";
}

std::string closeTag(std::string_view name)
{
    return "</" + std::string(name) + ">";
}

// Where the value of the `record`-th element starts and ends; npos when there is none.
std::pair<std::size_t, std::size_t> valueSpan(std::string_view text, std::string_view name, int record)
{
    constexpr auto none = std::pair { std::string_view::npos, std::string_view::npos };
    if (name.empty() || record < 1)
        return none;
    const std::string open = openTag(name);
    std::size_t at = std::string_view::npos;
    for (int r = 0; r < record; ++r) {
        at = text.find(open, at == std::string_view::npos ? 0 : at + open.size());
        if (at == std::string_view::npos)
            return none;
    }
    const std::size_t start = at + open.size();
    const std::size_t end = text.find(closeTag(name), start);
    if (end == std::string_view::npos)
        return none;
    return { start, end };
}

}

std::string DataSource::valueIn(std::string_view text, std::string_view name, int record)
{
    const auto [start, end] = valueSpan(text, name, record);
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start, end - start));
}

int DataSource::match(std::string_view text, std::string_view name, std::string_view value)
{
    if (name.empty())
        return 0;
    const std::size_t at = text.find(openTag(name) + std::string(value) + closeTag(name));
    if (at == std::string_view::npos)
        return 0;
    return 1 + recordCount(text.substr(0, at), name);
}

int DataSource::recordCount(std::string_view text, std::string_view name)
{
    if (name.empty())
        return 0;
    const std::string open = openTag(name);
    int count = 0;
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + open.size()))
        ++count;
    return count;
}

bool DataSource::replace(std::string& text, std::string_view name, int record, std::string_view value)
{
    const auto [start, end] = valueSpan(text, name, record);
    if (start == std::string_view::npos)
        return false;
    text.replace(start, end - start, value);
    return true;
}

}
