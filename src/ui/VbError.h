#pragma once

// Error numbers and descriptions of the runtime's late-bound access, as the
// Basic heritage numbers them. Scripts show them ("(Err#: 438) Object doesn't
// support this property or method") and GETPROPERTY yields "(--Err#:438)".

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv::ui::vberr {

constexpr int InvalidProcedureCall = 5;    // Invalid procedure call or argument
constexpr int Overflow = 6;                // Overflow
constexpr int SubscriptOutOfRange = 9;     // Subscript out of range
constexpr int TypeMismatch = 13;           // Type mismatch
constexpr int FileNotFound = 53;           // File not found
constexpr int ObjectNotSet = 91;           // Object variable or With block variable not set
constexpr int ElementMissing = 340;        // Control array element 'n' doesn't exist
constexpr int InvalidArrayIndex = 341;     // Invalid control array index
constexpr int NotAnArray = 343;            // Object not an array
constexpr int InvalidPropertyValue = 380;  // Invalid property value
constexpr int InvalidPropertyIndex = 381;  // Invalid property array index
constexpr int ReadOnlyAtRunTime = 382;     // 'Item' property cannot be set at run time
constexpr int ReadOnly = 383;              // 'Item' property is read-only
constexpr int WriteOnly = 394;             // 'Item' property is write-only
constexpr int ObjectRequired = 424;        // Object required
constexpr int NotSupported = 438;          // Object doesn't support this property or method
constexpr int ArgumentNotOptional = 449;   // Argument not optional
constexpr int WrongArguments = 450;        // Wrong number of arguments or invalid property assignment
constexpr int InvalidPicture = 481;        // Invalid picture
constexpr int ControlNotFound = 730;       // Control 'name' not found

// The description of an error number; `item` fills the name or index the
// description mentions ("Control array element '3' doesn't exist").
std::string description(int number, std::string_view item = {});

// An Error carrying the number and its description.
base::Error error(int number, std::string_view item = {});
inline base::Status failure(int number, std::string_view item = {}) { return base::Status(error(number, item)); }

}
