#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine
{

/// The outcome of loading data: a value, or an error that names the file and the field.
template <typename T>
class Result
{
public:
    static Result Success(T value)
    {
        Result r;
        r.value = std::move(value);
        return r;
    }
    static Result Failure(std::string message)
    {
        Result r;
        r.error = std::move(message);
        return r;
    }

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *value; }
    T& Value() & { return *value; }
    T&& Value() && { return std::move(*value); }
    const T* operator->() const { return &*value; }
    const T& operator*() const { return *value; }
    const std::string& Error() const { return error; }

private:
    std::optional<T> value;
    std::string error;
};

} // namespace engine
