// lang/Registration.h
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include "lang/Class.h"

// In a class body: declares the class's registered Class. Leaves the access public.
#define LANG_CLASS(Type)                                                                                               \
public:                                                                                                                \
    static const ::lang::Class& staticClass();                                                                         \
    const ::lang::Class& getClass() const override {                                                                   \
        return staticClass();                                                                                          \
    }

#define LANG_CONCAT_INNER(a, b) a##b
#define LANG_CONCAT(a, b) LANG_CONCAT_INNER(a, b)

// In the class's .cpp, at global scope: registers Type under its dotted name, below Base.
// The last argument is a function of a lang::ClassBuilder<Type>& that adds factories and members.
#define LANG_REGISTER(Type, dottedName, Base, ...)                                                                     \
    const ::lang::Class& Type::staticClass() {                                                                         \
        static const ::lang::Class& cls =                                                                              \
            ::lang::detail::registerClass<Type>(dottedName, &Base::staticClass() __VA_OPT__(, ) __VA_ARGS__);          \
        return cls;                                                                                                    \
    }                                                                                                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const ::lang::Class& LANG_CONCAT(s_registered_, __COUNTER__) = Type::staticClass();               \
    }

namespace lang {

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

template <class T>
Dynamic toDynamic(const T& value) {
    if constexpr (std::is_same_v<T, Dynamic>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Dynamic(value);
    } else if constexpr (std::is_integral_v<T>) {
        return Dynamic(static_cast<int32_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Dynamic(static_cast<double>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return Dynamic(Ref<std::remove_pointer_t<T>>(value));
    } else {
        return Dynamic(value);
    }
}

// Returns a value even for reference parameter types, so a method taking const T& gets a temporary
// that lives for the call.
template <class T>
std::remove_cvref_t<T> fromDynamic(const Dynamic& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Dynamic>) {
        return value;
    } else if constexpr (std::is_same_v<U, bool>) {
        return value.asBool();
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(value.asInt());
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(value.asFloat());
    } else if constexpr (std::is_same_v<U, std::string>) {
        return value.asString();
    } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
        return value.asOptionalString();
    } else if constexpr (IsRef<U>::value) {
        return value.template as<typename IsRef<U>::Element>();
    } else if constexpr (std::is_pointer_v<U>) {
        return value.template as<std::remove_pointer_t<U>>().get();
    } else if constexpr (std::is_same_v<U, DynamicFunction>) {
        return value.asFunction();
    } else {
        static_assert(sizeof(U) == 0, "type not convertible from Dynamic");
    }
}

inline const Dynamic& argAt(DynamicArgs args, size_t index) {
    static const Dynamic null;
    return index < args.size() ? args[index] : null;
}

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Owner = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> {
    using Owner = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct MethodTraits<R (*)(A...)> {
    using Owner = void;
    using Result = R;
    using Args = std::tuple<A...>;
};

template <auto Method, class Self>
Dynamic invoke(Object* target, DynamicArgs args) {
    using Traits = MethodTraits<decltype(Method)>;
    using Args = typename Traits::Args;
    return [&]<size_t... I>(std::index_sequence<I...>) {
        auto call = [&]() -> decltype(auto) {
            if constexpr (std::is_void_v<typename Traits::Owner>) {
                (void)target;
                return Method(fromDynamic<std::tuple_element_t<I, Args>>(argAt(args, I))...);
            } else {
                if (!target) {
                    throw Error(kNullFunctionPointer);
                }
                return (static_cast<Self*>(target)->*Method)(
                    fromDynamic<std::tuple_element_t<I, Args>>(argAt(args, I))...);
            }
        };
        if constexpr (std::is_void_v<typename Traits::Result>) {
            call();
            return Dynamic();
        } else {
            return toDynamic(call());
        }
    }
    (std::make_index_sequence<std::tuple_size_v<Args>>{});
}

// The typed caller of a method, for callers whose argument types match A exactly.
template <auto Method, class Self, class... A>
Dynamic direct(Object* target, const A&... args) {
    using Traits = MethodTraits<decltype(Method)>;
    auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_void_v<typename Traits::Owner>) {
            (void)target;
            return Method(args...);
        } else {
            if (!target) {
                throw Error(kNullFunctionPointer);
            }
            return (static_cast<Self*>(target)->*Method)(args...);
        }
    };
    if constexpr (std::is_void_v<typename Traits::Result>) {
        call();
        return Dynamic();
    } else {
        return toDynamic(call());
    }
}

template <auto Method, class Self, class... A>
constexpr bool kDirectlyCallable = std::is_void_v<typename MethodTraits<decltype(Method)>::Owner>
                                       ? std::is_invocable_v<decltype(Method), const A&...>
                                       : std::is_invocable_v<decltype(Method), Self*, const A&...>;

template <auto Method, class Self>
void addDirect(Class::Method& entry) {
    using Args = typename MethodTraits<decltype(Method)>::Args;
    [&]<class... P>(std::type_identity<std::tuple<P...>>) {
        if constexpr (kDirectlyCallable<Method, Self, std::remove_cvref_t<P>...>) {
            entry.direct = reinterpret_cast<Class::Direct>(&direct<Method, Self, std::remove_cvref_t<P>...>);
            entry.signature = &typeid(void(std::remove_cvref_t<P>...));
        }
    }(std::type_identity<Args>{});
}

} // namespace detail

// Adds factories and by-name members to the Class of T during registration.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(Class& cls)
        : m_class(cls) {}

    // createInstance runs T's default constructor; createEmptyInstance does the same, which for
    // classes whose fields all default to null is an instance with every field null.
    ClassBuilder& constructor() {
        m_class.setFactories([]() -> Object* { return new T(); }, []() -> Object* { return new T(); });
        return *this;
    }

    template <auto Member>
    ClassBuilder& field(std::string name) {
        using FieldType = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        Class::Setter setter = nullptr;
        if constexpr (!std::is_const_v<std::remove_reference_t<decltype(std::declval<T&>().*Member)>>) {
            setter = [](Object& target, const Dynamic& value) {
                static_cast<T&>(target).*Member = detail::fromDynamic<FieldType>(value);
            };
        }
        Class::Field entry{
            std::move(name),
            [](const Object& target) { return detail::toDynamic(static_cast<const T&>(target).*Member); }, setter};
        if constexpr (detail::IsRef<FieldType>::value) {
            using Element = std::remove_const_t<typename detail::IsRef<FieldType>::Element>;
            if constexpr (std::is_base_of_v<Object, Element> &&
                          !std::is_const_v<std::remove_reference_t<decltype(std::declval<T&>().*Member)>>) {
                entry.setRef = [](Object& target, Object* value) {
                    static_cast<T&>(target).*Member = Ref<Element>(static_cast<Element*>(value));
                };
                entry.refClass = []() -> const Class& { return Element::staticClass(); };
            }
        }
        m_class.addField(std::move(entry));
        return *this;
    }

    // A read-only property through a getter method (get_x).
    template <auto Getter>
    ClassBuilder& property(std::string name) {
        m_class.addField(
            {std::move(name),
             [](const Object& target) { return detail::toDynamic((static_cast<const T&>(target).*Getter)()); },
             nullptr});
        return *this;
    }

    template <auto Method>
    ClassBuilder& method(std::string name) {
        Class::Method entry{std::move(name), &detail::invoke<Method, T>, false};
        detail::addDirect<Method, T>(entry);
        m_class.addMethod(std::move(entry));
        return *this;
    }

    template <auto Function>
    ClassBuilder& staticMethod(std::string name) {
        Class::Method entry{std::move(name), &detail::invoke<Function, T>, true};
        detail::addDirect<Function, T>(entry);
        m_class.addMethod(std::move(entry));
        return *this;
    }

private:
    Class& m_class;
};

namespace detail {

template <class T, class... Setup>
const Class& registerClass(const char* dottedName, const Class* base, Setup&&... setup) {
    Class& cls = Class::declare(dottedName, base);
    ClassBuilder<T> builder(cls);
    (setup(builder), ...);
    return cls;
}

} // namespace detail

} // namespace lang
