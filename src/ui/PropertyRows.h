#pragma once

// Helpers that build property rows from a kind's getters and setters, so each
// kind's table reads as a table. A getter or setter is a member function
// pointer or a lambda; a setter may return void or base::Status. A setter of
// nullptr makes the property read-only.

#include "base/Vb.h"
#include "ui/Color.h"
#include "ui/PropertyTable.h"
#include "ui/VbError.h"
#include "ui/VbValue.h"

#include <functional>
#include <string>
#include <type_traits>

namespace kv::ui::rows {

template<typename T, typename Setter, typename Value>
base::Status invokeSetter(const Setter& set, T& object, Value&& value)
{
    using R = std::invoke_result_t<const Setter&, T&, Value&&>;
    if constexpr (std::is_void_v<R>) {
        std::invoke(set, object, std::forward<Value>(value));
        return {};
    } else {
        return std::invoke(set, object, std::forward<Value>(value));
    }
}

template<typename T, typename Getter, typename Setter>
PropertyRow text(std::string name, Getter get, Setter set)
{
    PropertyRow row { std::move(name), nullptr, nullptr };
    row.get = [get](const Object& object) -> base::Result<std::string> { return std::string(std::invoke(get, static_cast<const T&>(object))); };
    if constexpr (!std::is_null_pointer_v<Setter>)
        row.set = [set](Object& object, std::string_view value) { return invokeSetter(set, static_cast<T&>(object), std::string(value)); };
    return row;
}

template<typename T, typename Getter, typename Setter>
PropertyRow boolean(std::string name, Getter get, Setter set)
{
    PropertyRow row { std::move(name), nullptr, nullptr };
    row.get = [get](const Object& object) -> base::Result<std::string> { return vb::fromBoolean(std::invoke(get, static_cast<const T&>(object))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        row.set = [set](Object& object, std::string_view text) -> base::Status {
            auto value = vb::toBoolean(text);
            if (!value)
                return value.status();
            return invokeSetter(set, static_cast<T&>(object), *value);
        };
    }
    return row;
}

// A whole number within [low, high] (380 outside it, 13 when not a number, 6 beyond a long).
template<typename T, typename Getter, typename Setter>
PropertyRow number(std::string name, Getter get, Setter set, long long low = -2147483648LL, long long high = 2147483647LL)
{
    PropertyRow row { std::move(name), nullptr, nullptr };
    row.get = [get](const Object& object) -> base::Result<std::string> {
        return vb::fromLong(static_cast<std::int64_t>(std::invoke(get, static_cast<const T&>(object))));
    };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        row.set = [set, low, high](Object& object, std::string_view text) -> base::Status {
            auto value = vb::toLong(text);
            if (!value)
                return value.status();
            if (*value < low || *value > high)
                return vberr::failure(vberr::InvalidPropertyValue);
            return invokeSetter(set, static_cast<T&>(object), static_cast<int>(*value));
        };
    }
    return row;
}

// A number with fractions (font sizes).
template<typename T, typename Getter, typename Setter>
PropertyRow real(std::string name, Getter get, Setter set, double low, double high)
{
    PropertyRow row { std::move(name), nullptr, nullptr };
    row.get = [get](const Object& object) -> base::Result<std::string> { return vb::fromDouble(std::invoke(get, static_cast<const T&>(object))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        row.set = [set, low, high](Object& object, std::string_view text) -> base::Status {
            auto value = vb::toDouble(text);
            if (!value)
                return value.status();
            if (*value < low || *value > high)
                return vberr::failure(vberr::InvalidPropertyValue);
            return invokeSetter(set, static_cast<T&>(object), *value);
        };
    }
    return row;
}

template<typename T, typename Getter, typename Setter>
PropertyRow color(std::string name, Getter get, Setter set)
{
    PropertyRow row { std::move(name), nullptr, nullptr };
    row.get = [get](const Object& object) -> base::Result<std::string> { return vb::fromColor(std::invoke(get, static_cast<const T&>(object))); };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        row.set = [set](Object& object, std::string_view text) -> base::Status {
            auto value = vb::toColor(text);
            if (!value)
                return value.status();
            return invokeSetter(set, static_cast<T&>(object), *value);
        };
    }
    return row;
}

// A row with hand-written conversion.
inline PropertyRow custom(std::string name,
                          std::function<base::Result<std::string>(const Object&)> get,
                          std::function<base::Status(Object&, std::string_view)> set)
{
    return PropertyRow { std::move(name), std::move(get), std::move(set) };
}

}
