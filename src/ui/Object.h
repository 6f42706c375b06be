#pragma once

// Anything a script, the launcher's property file or the driver addresses by
// name: a form or a control. It offers the property table of its kind, extra
// properties added to this one object, and methods by name.

#include "base/Result.h"
#include "ui/MethodTable.h"
#include "ui/PropertyTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

class Object {
public:
    virtual ~Object() = default;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The kind's table (shared by every object of the kind).
    virtual const PropertyTable& properties() const = 0;
    // The kind's type name as the Basic heritage's TypeName gives it ("CommandButton").
    virtual std::string typeName() const = 0;

    base::Result<std::string> getProperty(std::string_view name) const;
    base::Status setProperty(std::string_view name, std::string_view value);
    bool hasProperty(std::string_view name) const;
    // Properties of this object only, searched before the kind's table (a
    // window's public settings such as gConfirmExit).
    void addProperty(PropertyRow row);

    // Methods of this object: the kind's own (registered by the kind's
    // constructor) and those a window adds.
    MethodTable& methods() { return m_methods; }
    const MethodTable& methods() const { return m_methods; }
    base::Result<std::string> callMethod(std::string_view name, const MethodArgs& args = {});

private:
    std::vector<PropertyRow> m_extraProperties;
    MethodTable m_methods;
};

}
