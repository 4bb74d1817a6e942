// lang/Dynamic.h
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include "lang/Error.h"
#include "lang/Function.h"
#include "lang/Object.h"
#include "lang/Ref.h"

namespace lang {

class Dynamic;
using DynamicArgs = std::span<const Dynamic>;
using DynamicFunction = Function<Dynamic(DynamicArgs)>;

// An untyped value: null, Bool, Int, Float, String, an object or a function.
class Dynamic {
public:
    enum class Kind { Null, Bool, Int, Float, String, Object, Function };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool value)
        : m_value(value) {}
    Dynamic(int32_t value)
        : m_value(value) {}
    Dynamic(double value)
        : m_value(value) {}
    Dynamic(const char* value)
        : m_value(std::string(value)) {}
    Dynamic(std::string value)
        : m_value(std::move(value)) {}
    Dynamic(const std::optional<std::string>& value) {
        if (value) {
            m_value = *value;
        }
    }
    template <class T>
    requires std::is_base_of_v<Object, T> Dynamic(const Ref<T>& value) {
        if (value) {
            m_value = Ref<Object>(const_cast<std::remove_const_t<T>*>(value.get()));
        }
    }
    // Adopting a raw pointer is spelled out (wrap it in a Ref); without this, one would become a Bool.
    template <class T>
    Dynamic(T* value) = delete;
    Dynamic(DynamicFunction value) {
        if (value) {
            m_value = std::move(value);
        }
    }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    bool asBool() const;
    // A Float goes through toInteger: truncated toward zero, NaN is 0, beyond the 32 bits it is the
    // nearest limit (so 3e9 reads as 2147483647 and -Infinity as -2147483648).
    int32_t asInt() const;
    double asFloat() const;       // Int widens
    std::string asString() const; // null reads as "null"
    std::optional<std::string> asOptionalString() const;
    // Null for null; "Invalid Cast" for a non-object.
    Object* asObject() const {
        if (const Ref<Object>* object = std::get_if<Ref<Object>>(&m_value)) {
            return object->get();
        }
        return asObjectOtherwise();
    }
    const DynamicFunction& asFunction() const;

    // The object as class T (T must be registered): null stays null, another class is "Invalid Cast".
    template <class T>
    Ref<T> as() const;

    // Readable text, as string concatenation would show it.
    std::string toString() const;

    bool operator==(const Dynamic& other) const;

private:
    Object* asObjectOtherwise() const;

    std::variant<std::monostate, bool, int32_t, double, std::string, Ref<Object>, DynamicFunction> m_value;
};

} // namespace lang
