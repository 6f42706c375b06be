#include "script/InterfaceProperties.h"

#include "base/Vb.h"
#include "script/StatementLine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::script {

namespace {

// A field's number: spaces inside the field are skipped, then the number at
// its start is read; a field that holds none gives 0.
int fieldNumber(std::string_view field)
{
    std::string digits;
    for (char c : field)
        if (c != ' ')
            digits += c;
    const double value = base::valueOf(digits);
    return static_cast<int>(std::clamp(base::roundHalfEven(value), -1.0e6, 1.0e6));
}

std::string_view fieldAt(std::string_view line, std::size_t start)
{
    return start < line.size() ? line.substr(start, 3) : std::string_view();
}

}

bool InterfaceProperties::opensBlock(std::string_view line)
{
    return base::lowerCase(base::trimSpaces(line)) == "initialize";
}

bool InterfaceProperties::closesBlock(std::string_view line)
{
    return base::lowerCase(base::trimSpaces(line)) == "end initialize";
}

std::vector<InterfaceProperties::BlockLine> InterfaceProperties::blockLines(const TestScriptTable& table)
{
    std::vector<BlockLine> lines;
    const int last = table.lineCount();
    for (int i = 1; i <= last; ++i) {
        if (!opensBlock(table.line(i)))
            continue;
        for (++i; i <= last && !closesBlock(table.line(i)); ++i)
            lines.push_back({ i, &table.line(i) });
    }
    return lines;
}

std::optional<InterfaceValue> InterfaceProperties::match(std::string_view line, std::span<const InterfaceKey> keys)
{
    const std::string lower = base::lowerCase(line);
    const std::string whole = base::trimSpaces(lower);
    for (const InterfaceKey& key : keys) {
        const bool matches = key.form == ValueForm::Switch ? whole == key.key : lower.starts_with(key.key);
        if (!matches)
            continue;
        InterfaceValue value;
        value.id = key.id;
        value.form = key.form;
        switch (key.form) {
        case ValueForm::Font:
        case ValueForm::Caption:
        case ValueForm::Text: value.text = fontValue(line, key.key.size()); break;
        case ValueForm::Size: value.size = sizeValue(line, key.key.size()); break;
        case ValueForm::Colour: value.colour = colourValue(line, key.key.size()); break;
        case ValueForm::Switch:
        case ValueForm::SwitchPrefix: break;
        }
        return value;
    }
    return std::nullopt;
}

std::string InterfaceProperties::fontValue(std::string_view line, std::size_t keyLength)
{
    return rest(line, keyLength);
}

int InterfaceProperties::sizeValue(std::string_view line, std::size_t keyLength)
{
    const double value = base::roundHalfEven(base::valueOf(rest(line, keyLength)));
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(kMaxSize)));
}

InterfaceColour InterfaceProperties::colourValue(std::string_view line, std::size_t keyLength)
{
    // Fields start one, five and nine characters after the key ("app.backcolor 255 255 192").
    const auto component = [&](std::size_t offset) {
        return std::clamp(fieldNumber(fieldAt(line, keyLength + offset)), 0, 255);
    };
    return { component(1), component(5), component(9) };
}

std::vector<InterfaceKey> InterfaceProperties::commonKeys(std::string_view prefix)
{
    struct Row {
        std::string_view suffix;
        ValueForm form;
        CommonKey id;
    };
    // Longer keys first where one begins with another.
    static constexpr std::array kRows {
        Row { ".titlebar.font", ValueForm::Font, CommonKey::TitleFont },
        Row { ".titlebar.textsize", ValueForm::Size, CommonKey::TitleTextSize },
        Row { ".titlebar.textcolor", ValueForm::Colour, CommonKey::TitleTextColor },
        Row { ".titlebar.backcolor", ValueForm::Colour, CommonKey::TitleBackColor },
        Row { ".titlebar.caption", ValueForm::Caption, CommonKey::Caption },
        Row { ".font", ValueForm::Font, CommonKey::Font },
        Row { ".textsize", ValueForm::Size, CommonKey::TextSize },
        Row { ".textcolor", ValueForm::Colour, CommonKey::TextColor },
        Row { ".backcolor", ValueForm::Colour, CommonKey::BackColor },
    };
    std::vector<InterfaceKey> keys;
    for (const Row& row : kRows) {
        if (prefix == "app" && row.id == CommonKey::Caption)
            continue;
        keys.push_back({ std::string(prefix) + std::string(row.suffix), row.form, static_cast<int>(row.id) });
    }
    return keys;
}

}
