#include "ui/Object.h"

#include "base/Vb.h"
#include "ui/VbError.h"

namespace kv::ui {

base::Result<std::string> Object::getProperty(std::string_view name) const
{
    for (const auto& row : m_extraProperties) {
        if (base::equalsNoCase(row.name, name)) {
            if (!row.get)
                return vberr::error(vberr::WriteOnly, row.name);
            return row.get(*this);
        }
    }
    return properties().get(*this, name);
}

base::Status Object::setProperty(std::string_view name, std::string_view value)
{
    for (const auto& row : m_extraProperties) {
        if (base::equalsNoCase(row.name, name)) {
            if (!row.set)
                return vberr::failure(vberr::ReadOnly, row.name);
            return row.set(*this, value);
        }
    }
    return properties().set(*this, name, value);
}

bool Object::hasProperty(std::string_view name) const
{
    for (const auto& row : m_extraProperties) {
        if (base::equalsNoCase(row.name, name))
            return true;
    }
    return properties().find(name) != nullptr;
}

void Object::addProperty(PropertyRow row)
{
    for (auto& existing : m_extraProperties) {
        if (base::equalsNoCase(existing.name, row.name)) {
            existing = std::move(row);
            return;
        }
    }
    m_extraProperties.push_back(std::move(row));
}

base::Result<std::string> Object::callMethod(std::string_view name, const MethodArgs& args)
{
    return m_methods.call(name, args);
}

}
