// lang/Registration.h
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include "lang/Array.h"
#include "lang/Class.h"
#include "lang/StringMap.h"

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

// A value type that is no Object (a point, say) is read and written by name as an object of a
// registered class of its layer. That layer specializes this with
//   static Dynamic toDynamic(const T& value);       // a new object holding a copy
//   static T fromDynamic(const Dynamic& value);     // the value such an object holds
// and may add, for fields, an object that reads and writes the member in place:
//   static Dynamic alias(Object& owner, T& member); // keeps the owner alive
template <class T>
struct ValueType;

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

// A map keyed by text (std::map, std::unordered_map).
template <class T>
concept IsStringMap = requires(const T& map) {
    typename T::mapped_type;
    requires std::is_same_v<typename T::key_type, std::string>;
    map.begin()->second;
};

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<Function<R(A...)>> : std::true_type {};

template <class T>
concept HasValueType = requires(const T& value, const Dynamic& dynamic) {
    { ValueType<T>::toDynamic(value) } -> std::same_as<Dynamic>;
    { ValueType<T>::fromDynamic(dynamic) } -> std::same_as<T>;
};
template <class T>
concept HasAlias = requires(Object& owner, T& member) {
    { ValueType<T>::alias(owner, member) } -> std::same_as<Dynamic>;
};

template <class T>
Dynamic toDynamic(const T& value);
template <class T>
std::remove_cvref_t<T> fromDynamic(const Dynamic& value);

// An object that no Ref owns (a member of another object) is handed out by name with one
// reference kept for good, so the references made from the Dynamic never delete it; its owner
// still destroys it with itself.
inline Dynamic pinned(const Object& object) {
    if (object.refCount() == 0) {
        object.retain();
    }
    return Dynamic(Ref<Object>(const_cast<Object*>(&object)));
}

// A class value by name is its dotted name: the registry turns it back into the class.
inline Dynamic classToDynamic(const Class* cls) {
    return cls ? Dynamic(cls->name()) : Dynamic();
}
inline const Class* classFromDynamic(const Dynamic& value) {
    if (value.isNull()) {
        return nullptr;
    }
    const Class* cls = value.kind() == Dynamic::Kind::String ? Class::resolve(value.asString()) : nullptr;
    if (!cls) {
        throw Error(kInvalidCast);
    }
    return cls;
}

// Calls a by-name function with typed arguments: the conversion behind a typed function value
// made from a Dynamic one.
template <class R, class... A>
struct CallDynamic {
    static R call(const DynamicFunction& inner, A... args) {
        Dynamic result;
        if constexpr (sizeof...(A) == 0) {
            result = inner({});
        } else {
            const Dynamic values[] = {toDynamic(args)...};
            result = inner(values);
        }
        if constexpr (!std::is_void_v<R>) {
            return fromDynamic<R>(result);
        }
    }
};

template <class F>
struct CallTyped;
template <class R, class... A>
struct CallTyped<Function<R(A...)>> {
    static Dynamic call(const Function<R(A...)>& inner, DynamicArgs args);
};

template <class F>
struct FunctionTraits;
template <class R, class... A>
struct FunctionTraits<Function<R(A...)>> {
    using Call = CallDynamic<R, A...>;
};

template <class T>
Dynamic toDynamic(const T& value) {
    if constexpr (std::is_same_v<T, Dynamic>) {
        return value;
    } else if constexpr (HasValueType<T>) {
        return ValueType<T>::toDynamic(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Dynamic(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Dynamic(static_cast<int32_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Dynamic(static_cast<int32_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Dynamic(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, Class>) {
        return classToDynamic(&value);
    } else if constexpr (std::is_same_v<T, const Class*> || std::is_same_v<T, Class*>) {
        return classToDynamic(value);
    } else if constexpr (std::is_pointer_v<T>) {
        return Dynamic(Ref<std::remove_const_t<std::remove_pointer_t<T>>>(
            const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(value)));
    } else if constexpr (IsFunction<T>::value && !std::is_same_v<T, DynamicFunction>) {
        return Dynamic(DynamicFunction::adapt<CallTyped<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        std::vector<Dynamic> items;
        items.reserve(value.size());
        for (const auto& item : value) {
            items.push_back(toDynamic<std::remove_cvref_t<decltype(item)>>(item));
        }
        return Dynamic(make<Array>(std::move(items)));
    } else if constexpr (IsStringMap<T>) {
        std::map<std::string, Dynamic> entries;
        for (const auto& [key, item] : value) {
            entries.emplace(key, toDynamic<typename T::mapped_type>(item));
        }
        return Dynamic(make<StringMap>(std::move(entries)));
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return Dynamic(make<T>(value)); // an object returned by value, such as an iterator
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
    } else if constexpr (HasValueType<U>) {
        return ValueType<U>::fromDynamic(value);
    } else if constexpr (std::is_same_v<U, bool>) {
        return value.asBool();
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(value.asInt());
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<U>(value.asInt());
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<U>(value.asFloat());
    } else if constexpr (std::is_same_v<U, std::string>) {
        return value.asString();
    } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
        return value.asOptionalString();
    } else if constexpr (std::is_same_v<U, const Class*>) {
        return classFromDynamic(value);
    } else if constexpr (IsRef<U>::value) {
        return value.template as<std::remove_const_t<typename IsRef<U>::Element>>();
    } else if constexpr (std::is_pointer_v<U>) {
        return value.template as<std::remove_const_t<std::remove_pointer_t<U>>>().get();
    } else if constexpr (std::is_same_v<U, DynamicFunction>) {
        return value.asFunction();
    } else if constexpr (IsFunction<U>::value) {
        return U::template adapt<typename FunctionTraits<U>::Call>(value.asFunction());
    } else if constexpr (IsVector<U>::value) {
        U items;
        if (Ref<Array> array = value.template as<Array>()) {
            items.reserve(array->items.size());
            for (const Dynamic& item : array->items) {
                items.push_back(fromDynamic<typename IsVector<U>::Element>(item));
            }
        }
        return items;
    } else if constexpr (IsStringMap<U>) {
        U entries;
        if (Ref<StringMap> map = value.template as<StringMap>()) {
            for (const auto& [key, item] : map->entries) {
                entries.emplace(key, fromDynamic<typename U::mapped_type>(item));
            }
        }
        return entries;
    } else {
        static_assert(sizeof(U) == 0, "type not convertible from Dynamic");
    }
}

// A result by name: an object returned by reference is the object itself, not a copy.
template <class R>
Dynamic resultToDynamic(R&& result) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::is_base_of_v<Object, U>) {
        return pinned(result);
    } else {
        return toDynamic<U>(result);
    }
}

// One converted argument, held for the length of the call. Objects and classes passed by
// reference are the values themselves; a null one is "Invalid Cast".
template <class P>
struct Arg {
    using U = std::remove_cvref_t<P>;
    explicit Arg(const Dynamic& value)
        : held(fromDynamic<U>(value)) {}
    template <class Q>
    Q pass() {
        if constexpr (std::is_reference_v<Q>) {
            return static_cast<Q>(held);
        } else {
            return std::move(held);
        }
    }
    U held;
};
template <class P>
requires(std::is_reference_v<P>&& std::is_base_of_v<Object, std::remove_cvref_t<P>>) struct Arg<P> {
    using U = std::remove_cvref_t<P>;
    explicit Arg(const Dynamic& value)
        : held(value.template as<U>()) {
        if (!held) {
            throw Error(kInvalidCast);
        }
    }
    template <class Q>
    Q pass() {
        return static_cast<Q>(*held);
    }
    Ref<U> held;
};
template <class P>
requires(std::is_reference_v<P>&& std::is_same_v<std::remove_cvref_t<P>, Class>) struct Arg<P> {
    explicit Arg(const Dynamic& value)
        : held(classFromDynamic(value)) {
        if (!held) {
            throw Error(kInvalidCast);
        }
    }
    template <class Q>
    Q pass() {
        return *held;
    }
    const Class* held;
};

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
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...) const> {};
template <class R, class... A>
struct MethodTraits<R (*)(A...) noexcept> : MethodTraits<R (*)(A...)> {};

// The argument at index I of a method of N parameters whose last ones have Defaults: a missing
// or null one takes its default, made into a Dynamic once.
template <size_t I, size_t N, auto... Defaults>
const Dynamic& argOrDefault(DynamicArgs args) {
    constexpr size_t first = N - sizeof...(Defaults);
    const Dynamic& given = argAt(args, I);
    if constexpr (I >= first) {
        if (given.isNull()) {
            static const Dynamic fallback = toDynamic(std::get<I - first>(std::tuple{Defaults...}));
            return fallback;
        }
    }
    return given;
}

template <class Tuple>
struct TailOf;
template <class Head, class... Rest>
struct TailOf<std::tuple<Head, Rest...>> {
    using Type = std::tuple<Rest...>;
};

// Converts the arguments to Params (the last ones with Defaults), hands them to call and
// converts its result.
template <class Params, class Result, auto... Defaults, class Call>
Dynamic convertAndCall(DynamicArgs args, Call&& call) {
    constexpr size_t arity = std::tuple_size_v<Params>;
    static_assert(sizeof...(Defaults) <= arity, "more defaults than parameters");
    return [&]<size_t... I>(std::index_sequence<I...>) {
        std::tuple<Arg<std::tuple_element_t<I, Params>>...> held{
            Arg<std::tuple_element_t<I, Params>>(argOrDefault<I, arity, Defaults...>(args))...};
        if constexpr (std::is_void_v<Result>) {
            call(std::get<I>(held).template pass<std::tuple_element_t<I, Params>>()...);
            return Dynamic();
        } else {
            return resultToDynamic<Result>(call(std::get<I>(held).template pass<std::tuple_element_t<I, Params>>()...));
        }
    }
    (std::make_index_sequence<arity>{});
}

template <auto Method, class Self, auto... Defaults>
Dynamic invoke(Object* target, DynamicArgs args) {
    using Traits = MethodTraits<decltype(Method)>;
    if constexpr (std::is_void_v<typename Traits::Owner>) {
        (void)target;
        return convertAndCall<typename Traits::Args, typename Traits::Result, Defaults...>(
            args, [](auto&&... values) -> decltype(auto) { return Method(std::forward<decltype(values)>(values)...); });
    } else {
        if (!target) {
            throw Error(kNullFunctionPointer);
        }
        auto* self = static_cast<Self*>(target);
        return convertAndCall<typename Traits::Args, typename Traits::Result, Defaults...>(
            args, [self](auto&&... values) -> decltype(auto) {
                return (self->*Method)(std::forward<decltype(values)>(values)...);
            });
    }
}

// A by-name form written beside its class: a free function whose first parameter is the target.
template <auto Function, class Self, auto... Defaults>
Dynamic invokeOnSelf(Object* target, DynamicArgs args) {
    using Traits = MethodTraits<decltype(Function)>;
    if (!target) {
        throw Error(kNullFunctionPointer);
    }
    auto* self = static_cast<Self*>(target);
    return convertAndCall<typename TailOf<typename Traits::Args>::Type, typename Traits::Result, Defaults...>(
        args, [self](auto&&... values) -> decltype(auto) {
            return Function(*self, std::forward<decltype(values)>(values)...);
        });
}

template <class R, class... A>
Dynamic CallTyped<Function<R(A...)>>::call(const Function<R(A...)>& inner, DynamicArgs args) {
    return convertAndCall<std::tuple<A...>, R>(args, [&inner](auto&&... values) -> decltype(auto) {
        return inner(std::forward<decltype(values)>(values)...);
    });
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
        return resultToDynamic<typename Traits::Result>(call());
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

    // A field of T, or with more members a field of a field (an embedded list's head, say). An
    // object held in place is read as itself and not written; a value type with an alias is
    // read as an object over the member, so writes through it land in place.
    template <auto... Members>
    ClassBuilder& field(std::string name) {
        using Declared = std::remove_reference_t<decltype((std::declval<T&>().*....*Members))>;
        using FieldType = std::remove_cv_t<Declared>;
        constexpr bool embedded = std::is_base_of_v<Object, FieldType>;
        Class::Getter getter = nullptr;
        if constexpr (embedded) {
            getter = [](const Object& target) { return detail::pinned((static_cast<const T&>(target).*....*Members)); };
        } else if constexpr (detail::HasAlias<FieldType> && !std::is_const_v<Declared>) {
            getter = [](const Object& target) {
                T& self = const_cast<T&>(static_cast<const T&>(target));
                return ValueType<FieldType>::alias(self, (self.*....*Members));
            };
        } else {
            getter = [](const Object& target) {
                return detail::toDynamic<FieldType>((static_cast<const T&>(target).*....*Members));
            };
        }
        Class::Setter setter = nullptr;
        if constexpr (!std::is_const_v<Declared> && !embedded) {
            setter = [](Object& target, const Dynamic& value) {
                (static_cast<T&>(target).*....*Members) = detail::fromDynamic<FieldType>(value);
            };
        }
        Class::Field entry{std::move(name), getter, setter};
        if constexpr (detail::IsRef<FieldType>::value && !std::is_const_v<Declared>) {
            using Element = std::remove_const_t<typename detail::IsRef<FieldType>::Element>;
            if constexpr (std::is_base_of_v<Object, Element>) {
                entry.setRef = [](Object& target, Object* value) {
                    (static_cast<T&>(target).*....*Members) = Ref<Element>(static_cast<Element*>(value));
                };
                entry.refClass = []() -> const Class& { return Element::staticClass(); };
            }
        }
        m_class.addField(std::move(entry));
        return *this;
    }

    // Class-level data, read and written through any instance or the class itself.
    template <auto Pointer>
    ClassBuilder& staticField(std::string name) {
        using FieldType = std::remove_cvref_t<decltype(*Pointer)>;
        Class::Setter setter = nullptr;
        if constexpr (!std::is_const_v<std::remove_reference_t<decltype(*Pointer)>>) {
            setter = [](Object&, const Dynamic& value) { *Pointer = detail::fromDynamic<FieldType>(value); };
        }
        m_class.addField(
            {std::move(name), [](const Object&) { return detail::toDynamic<FieldType>(*Pointer); }, setter, true});
        return *this;
    }

    // Class-level data through a function that reads it (a by-name form of a constant table).
    template <auto Getter>
    ClassBuilder& staticProperty(std::string name) {
        using Result = typename detail::MethodTraits<decltype(Getter)>::Result;
        m_class.addField(
            {std::move(name), [](const Object&) { return detail::resultToDynamic<Result>(Getter()); }, nullptr, true});
        return *this;
    }

    // A property through its getter method (get_x) and, when given, its setter (set_x). A free
    // function as the getter is a by-name form that takes the target.
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& property(std::string name) {
        Class::Setter setter = nullptr;
        if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>) {
            setter = [](Object& target, const Dynamic& value) {
                const Dynamic args[] = {value};
                if constexpr (std::is_member_function_pointer_v<decltype(Setter)>) {
                    detail::invoke<Setter, T>(&target, args);
                } else {
                    detail::invokeOnSelf<Setter, T>(&target, args);
                }
            };
        }
        m_class.addField({std::move(name),
                          [](const Object& target) {
                              T& self = const_cast<T&>(static_cast<const T&>(target));
                              using Result = typename detail::MethodTraits<decltype(Getter)>::Result;
                              if constexpr (std::is_member_function_pointer_v<decltype(Getter)>) {
                                  return detail::resultToDynamic<Result>((self.*Getter)());
                              } else {
                                  return detail::resultToDynamic<Result>(Getter(self));
                              }
                          },
                          setter});
        return *this;
    }

    // Defaults are the values of the last parameters when a caller passes none or null. A free
    // function is a by-name form of the member: its first parameter is the target.
    template <auto Method, auto... Defaults>
    ClassBuilder& method(std::string name) {
        if constexpr (std::is_member_function_pointer_v<decltype(Method)>) {
            Class::Method entry{std::move(name), &detail::invoke<Method, T, Defaults...>, false};
            detail::addDirect<Method, T>(entry);
            m_class.addMethod(std::move(entry));
        } else {
            m_class.addMethod({std::move(name), &detail::invokeOnSelf<Method, T, Defaults...>, false});
        }
        return *this;
    }

    template <auto Function, auto... Defaults>
    ClassBuilder& staticMethod(std::string name) {
        Class::Method entry{std::move(name), &detail::invoke<Function, T, Defaults...>, true};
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

// For the staticClass() of a class template whose instantiations share `canonical`.
template <class T, class... Setup>
const Class& registerVariant(const Class& canonical, Setup&&... setup) {
    Class& cls = Class::declareVariant(canonical);
    ClassBuilder<T> builder(cls);
    (setup(builder), ...);
    return cls;
}

} // namespace detail

} // namespace lang
