#pragma once

// Results of operations that can fail. Errors are values: no exception crosses
// a module boundary. An error carries the text a user can read.

#include <optional>
#include <string>
#include <utility>

namespace kv::base {

struct Error {
    std::string message;
    int code { 0 };  // optional number, e.g. a VB-like error number of the forms runtime
};

// Success, or an error with its message.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_error(std::move(error)) { }

    static Status failure(std::string message, int code = 0) { return Status(Error { std::move(message), code }); }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }
    const std::string& message() const { return m_error->message; }

private:
    std::optional<Error> m_error;
};

// A value, or an error with its message.
template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) { }
    Result(Error error) : m_error(std::move(error)) { }

    static Result failure(std::string message, int code = 0) { return Result(Error { std::move(message), code }); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    T& operator*() & { return *m_value; }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    const Error& error() const { return *m_error; }
    const std::string& message() const { return m_error->message; }
    Status status() const { return ok() ? Status() : Status(*m_error); }

private:
    std::optional<T> m_value;
    std::optional<Error> m_error;
};

}
