// lang/Error.h
#pragma once

#include <stdexcept>
#include <string>

namespace lang {

// The one exception type of the system; what() is the system's own message.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message)
        : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

inline constexpr const char* kNullFunctionPointer = "Null Function Pointer";
inline constexpr const char* kInvalidCast = "Invalid Cast";

} // namespace lang
