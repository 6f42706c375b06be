#include "ui/VbError.h"

#include <array>

namespace kv::ui::vberr {

namespace {

struct Row {
    int number;
    const char* text;  // "%" stands for the item
};

constexpr std::array kDescriptions {
    Row { InvalidProcedureCall, "Invalid procedure call or argument" },
    Row { Overflow, "Overflow" },
    Row { SubscriptOutOfRange, "Subscript out of range" },
    Row { TypeMismatch, "Type mismatch" },
    Row { FileNotFound, "File not found" },
    Row { ObjectNotSet, "Object variable or With block variable not set" },
    Row { ElementMissing, "Control array element '%' doesn't exist" },
    Row { InvalidArrayIndex, "Invalid control array index" },
    Row { NotAnArray, "Object not an array" },
    Row { InvalidPropertyValue, "Invalid property value" },
    Row { InvalidPropertyIndex, "Invalid property array index" },
    Row { ReadOnlyAtRunTime, "'%' property cannot be set at run time" },
    Row { ReadOnly, "'%' property is read-only" },
    Row { WriteOnly, "'%' property is write-only" },
    Row { ObjectRequired, "Object required" },
    Row { NotSupported, "Object doesn't support this property or method" },
    Row { ArgumentNotOptional, "Argument not optional" },
    Row { WrongArguments, "Wrong number of arguments or invalid property assignment" },
    Row { InvalidPicture, "Invalid picture" },
    Row { ControlNotFound, "Control '%' not found" },
};

}

std::string description(int number, std::string_view item)
{
    for (const auto& row : kDescriptions) {
        if (row.number != number)
            continue;
        std::string text = row.text;
        auto at = text.find('%');
        if (at != std::string::npos)
            text.replace(at, 1, item.empty() ? std::string("Item") : std::string(item));
        return text;
    }
    return "Application-defined or object-defined error";
}

base::Error error(int number, std::string_view item)
{
    return base::Error { description(number, item), number };
}

}
