// lang/Dynamic.cpp
#include "lang/Dynamic.h"

#include <cmath>
#include <cstdio>
#include "lang/Class.h"
#include "lang/ToInteger.h"

namespace lang {

// Converts a loosely typed value to the type a caller asks for, by the kind it holds. Null becomes
// false, zero or a null object or function, and numbers and booleans convert into each other.
// Strings, objects and functions throw when a number or boolean is wanted, while toString has a
// text for each kind.
bool Dynamic::asBool() const {
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Int:
        return std::get<int32_t>(m_value) != 0;
    case Kind::Float:
        // NaN differs from 0.0 and so reads as true; -0.0 reads as false.
        return std::get<double>(m_value) != 0.0;
    default:
        throw Error(kInvalidCast);
    }
}

int32_t Dynamic::asInt() const {
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Int:
        return std::get<int32_t>(m_value);
    case Kind::Float:
        return toInteger<int32_t>(std::get<double>(m_value));
    default:
        throw Error(kInvalidCast);
    }
}

double Dynamic::asFloat() const {
    switch (kind()) {
    case Kind::Null:
        return 0.0;
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Kind::Int:
        return std::get<int32_t>(m_value);
    case Kind::Float:
        return std::get<double>(m_value);
    default:
        throw Error(kInvalidCast);
    }
}

std::string Dynamic::asString() const {
    return toString();
}

std::optional<std::string> Dynamic::asOptionalString() const {
    // Tested before toString, which would turn null into the text "null", the same as a real
    // string of those letters.
    if (isNull()) {
        return std::nullopt;
    }
    return toString();
}

Object* Dynamic::asObjectOtherwise() const {
    if (isNull()) {
        return nullptr;
    }
    throw Error(kInvalidCast);
}

const DynamicFunction& Dynamic::asFunction() const {
    // Static because the function returns a reference, which must outlive the call.
    static const DynamicFunction null;
    if (isNull()) {
        return null;
    }
    if (kind() != Kind::Function) {
        throw Error(kInvalidCast);
    }
    return std::get<DynamicFunction>(m_value);
}

std::string Dynamic::toString() const {
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return std::get<bool>(m_value) ? "true" : "false";
    case Kind::Int:
        return std::to_string(std::get<int32_t>(m_value));
    case Kind::Float: {
        double value = std::get<double>(m_value);
        // NaN and infinities are handled before snprintf, whose own spellings are "nan" and "inf".
        if (std::isnan(value)) {
            return "NaN";
        }
        if (std::isinf(value)) {
            return value > 0 ? "Infinity" : "-Infinity";
        }
        char buffer[32];
        // Fifteen significant digits hide rounding noise: 0.1 + 0.2 prints as "0.3", and 3.0 as
        // "3". The longest results, such as -1.23456789012345e-308, take 22 characters.
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return buffer;
    }
    case Kind::String:
        return std::get<std::string>(m_value);
    case Kind::Object:
        return std::get<Ref<Object>>(m_value)->toString();
    case Kind::Function:
        return "<function>";
    }
    return "null";
}

bool Dynamic::operator==(const Dynamic& other) const {
    Kind a = kind();
    Kind b = other.kind();
    bool aNumber = a == Kind::Int || a == Kind::Float;
    bool bNumber = b == Kind::Int || b == Kind::Float;
    if (aNumber && bNumber) {
        // Lets Int 1 equal Float 1.0; a double holds each int32_t exactly, so no rounding can make
        // two integers equal.
        return asFloat() == other.asFloat();
    }
    // Different kinds are unequal here, so Bool true does not equal Int 1.
    return m_value == other.m_value;
}

} // namespace lang
