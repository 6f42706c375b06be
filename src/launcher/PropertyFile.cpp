#include "launcher/PropertyFile.h"

#include "ui/Control.h"
#include "ui/Form.h"

namespace kv::launcher {

namespace {

// "Name value": cut at the first space.
void splitNameValue(std::string_view text, PropertySetting& setting)
{
    std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        setting.property = std::string(text);
        return;
    }
    setting.property = std::string(text.substr(0, space));
    setting.value = std::string(text.substr(space + 1));
}

}

std::optional<PropertySetting> PropertyFile::parseLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty() || line.front() == '\'')
        return std::nullopt;
    std::size_t firstDot = line.find('.');
    if (firstDot == std::string_view::npos)
        return std::nullopt;
    PropertySetting setting;
    std::string_view rest = line.substr(firstDot + 1);
    std::size_t secondDot = rest.find('.');
    if (secondDot == std::string_view::npos) {
        splitNameValue(rest, setting);
    } else {
        setting.control = std::string(rest.substr(0, secondDot));
        splitNameValue(rest.substr(secondDot + 1), setting);
    }
    return setting;
}

bool PropertyFile::applySetting(ui::Form& form, const PropertySetting& setting)
{
    if (setting.property.empty())
        return false;
    if (setting.control.empty())
        return form.setProperty(setting.property, setting.value).ok();
    ui::Control* control = form.find(setting.control);
    if (!control)
        return false;
    return control->setProperty(setting.property, setting.value).ok();
}

int PropertyFile::apply(ui::Form& form, std::string_view text)
{
    int applied = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (std::optional<PropertySetting> setting = parseLine(line); setting && applySetting(form, *setting))
            ++applied;
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return applied;
}

}
