#include "script/DateParts.h"

#include "base/Vb.h"

#include <array>
#include <vector>

namespace kv::script {

namespace {

struct Fields {
    std::optional<std::array<int, 3>> date;  // year, month, day
    std::optional<std::array<int, 3>> time;  // hour, minute, second
};

// The runs of digits of `word`, split at `separator`; nothing when another
// character stands in it or a run is empty or too long.
std::optional<std::vector<int>> numbersOf(std::string_view word, char separator)
{
    std::vector<int> numbers;
    int value = 0;
    int digits = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i == word.size() || word[i] == separator) {
            if (digits == 0)
                return std::nullopt;
            numbers.push_back(value);
            value = 0;
            digits = 0;
        } else if (word[i] >= '0' && word[i] <= '9' && digits < 6) {
            value = value * 10 + (word[i] - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

bool validDate(int year, int month, int day)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<std::array<int, 3>> dateOf(std::string_view word)
{
    for (char separator : { '-', '/', '.' }) {
        const auto numbers = numbersOf(word, separator);
        if (!numbers || numbers->size() != 3)
            continue;
        const std::vector<int>& n = *numbers;
        const bool yearFirst = word.find(separator) >= 4;
        int year = yearFirst ? n[0] : n[2];
        const int month = yearFirst ? n[1] : n[0];
        const int day = yearFirst ? n[2] : n[1];
        if (!yearFirst && year < 100)
            year += year < 30 ? 2000 : 1900;  // two-digit years as the short formats write them
        if (validDate(year, month, day))
            return std::array { year, month, day };
    }
    return std::nullopt;
}

std::optional<std::array<int, 3>> timeOf(std::string_view word)
{
    const auto numbers = numbersOf(word, ':');
    if (!numbers || numbers->size() < 2 || numbers->size() > 3)
        return std::nullopt;
    const std::vector<int>& n = *numbers;
    const int second = n.size() == 3 ? n[2] : 0;
    if (n[0] > 23 || n[1] > 59 || second > 59)
        return std::nullopt;
    return std::array { n[0], n[1], second };
}

std::optional<Fields> fieldsOf(std::string_view text)
{
    Fields fields;
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    for (const std::string& w : words) {
        const std::string lower = base::lowerCase(w);
        if ((lower == "am" || lower == "pm") && fields.time) {
            int& hour = (*fields.time)[0];
            if (hour < 1 || hour > 12)
                return std::nullopt;
            hour = hour % 12 + (lower == "pm" ? 12 : 0);
        } else if (auto date = dateOf(w); date && !fields.date) {
            fields.date = date;
        } else if (auto time = timeOf(w); time && !fields.time) {
            fields.time = time;
        } else {
            return std::nullopt;
        }
    }
    if (!fields.date && !fields.time)
        return std::nullopt;
    return fields;
}

}

std::optional<int> DateParts::read(std::string_view text, DatePart part)
{
    const std::optional<Fields> fields = fieldsOf(text);
    if (!fields)
        return std::nullopt;
    switch (part) {
    case DatePart::Year:
    case DatePart::Month:
    case DatePart::Day:
        if (!fields->date)
            return std::nullopt;
        return (*fields->date)[static_cast<int>(part)];
    case DatePart::Hour:
    case DatePart::Minute:
    case DatePart::Second:
        if (!fields->time)
            return 0;
        return (*fields->time)[static_cast<int>(part) - 3];
    }
    return std::nullopt;
}

}
