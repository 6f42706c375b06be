#pragma once

// Properties by name. Each kind of object registers one table of rows (name,
// getter, setter); the same table serves scripts, the launcher's property file
// and the automation driver. Names compare without regard to case. Getters and
// setters take and give text; conversions and error numbers are those of
// VbValue.h and VbError.h.

#include "base/Result.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

class Object;

struct PropertyRow {
    std::string name;
    // Empty getter: the property is write-only (394). Empty setter: read-only (383).
    std::function<base::Result<std::string>(const Object&)> get;
    std::function<base::Status(Object&, std::string_view)> set;
    // A property array ("List(3)", "Selected(0)"): the element's getter and setter.
    // A name with "(n)" reaches these; without them such a name is error 450.
    std::function<base::Result<std::string>(const Object&, int)> getAt {};
    std::function<base::Status(Object&, int, std::string_view)> setAt {};
};

class PropertyTable {
public:
    // A table of `rows`, searched before the rows of `base` (which must outlive it).
    PropertyTable(const PropertyTable* base, std::vector<PropertyRow> rows);

    const PropertyRow* find(std::string_view name) const;
    // Every property name, own rows first, then the base table's (no duplicates).
    std::vector<std::string> names() const;

    base::Result<std::string> get(const Object& object, std::string_view name) const;
    base::Status set(Object& object, std::string_view name, std::string_view value) const;

private:
    const PropertyTable* m_base { nullptr };
    std::vector<PropertyRow> m_rows;
};

}
