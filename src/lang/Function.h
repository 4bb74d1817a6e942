// lang/Function.h
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include "lang/Error.h"
#include "lang/Object.h"
#include "lang/Ref.h"

namespace lang {

namespace detail {
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Owner = C;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Owner = C;
};
} // namespace detail

// Out of line and cold, so that a call through a function value inlines to one indirect call.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwNullFunctionPointer() {
    throw Error(kNullFunctionPointer);
}

template <class Signature>
class Function;

// A function value with identity: null, a plain function, a method bound to an object, or a
// lambda. Two values are equal when they are the same function, the same method of the same
// object (however often it was bound), or copies of one lambda value.
template <class R, class... Args>
class Function<R(Args...)> {
public:
    using Plain = R (*)(Args...);

    Function() = default;
    Function(std::nullptr_t) {}
    Function(Plain plain)
        : m_invoke(plain ? &callPlain : nullptr)
        , m_plain(plain) {}

    // A method bound to obj; the value keeps obj alive.
    template <auto Method>
    static Function bind(typename detail::MemberOf<decltype(Method)>::Owner* obj) {
        Function f = bindWeak<Method>(obj);
        f.m_keep = Ref<const Object>(obj);
        return f;
    }

    // A method bound to obj without owning it: for links back to an owner, which the owner
    // removes before it goes.
    template <auto Method>
    static Function bindWeak(typename detail::MemberOf<decltype(Method)>::Owner* obj) {
        Function f;
        if (obj) {
            f.m_invoke = &callMethod<Method>;
            f.m_target = const_cast<void*>(static_cast<const void*>(obj));
        }
        return f;
    }

    // A lambda or other callable; equal only to copies of the value made here.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static Function fromCallable(F callable) {
        auto* holder = new Holder<F>(std::move(callable));
        Function f;
        f.m_invoke = &callHolder<F>;
        f.m_target = holder;
        f.m_keep = Ref<const Object>(holder);
        return f;
    }

    // A function of this signature that calls `inner` through Convert::call(inner, args...). It
    // equals every adaptation of an equal inner function by the same Convert, so a function value
    // handed over by name keeps its identity: adding it twice or removing it works as with the
    // original.
    template <class Convert, class Inner>
    static Function adapt(const Function<Inner>& inner) {
        Function f;
        if (!inner) {
            return f;
        }
        // Adapting back an adaptation of a function of this signature gives that function again.
        using Back = typename Function<Inner>::template Adaptation<Function>;
        if (const auto* back = dynamic_cast<const Back*>(inner.m_keep.get())) {
            return back->callable;
        }
        using Identity = void (*)();
        f.m_invoke = &callAdapted<Convert, Inner>;
        f.m_target = inner.m_target;
        // A plain inner function is told apart by its pointer, any other by its caller.
        f.m_plain = inner.m_target ? reinterpret_cast<Plain>(reinterpret_cast<Identity>(inner.m_invoke))
                                   : reinterpret_cast<Plain>(reinterpret_cast<Identity>(inner.m_plain));
        f.m_keep = Ref<const Object>(new Adaptation<Function<Inner>>(inner));
        return f;
    }

    R operator()(Args... args) const {
        if (!m_invoke) [[unlikely]] {
            throwNullFunctionPointer();
        }
        return m_invoke(*this, std::forward<Args>(args)...);
    }

    bool isNull() const { return m_invoke == nullptr; }
    explicit operator bool() const { return m_invoke != nullptr; }
    bool operator==(const Function& other) const {
        return m_invoke == other.m_invoke && m_target == other.m_target && m_plain == other.m_plain;
    }
    bool operator==(std::nullptr_t) const { return m_invoke == nullptr; }

    // The bound object (or lambda holder), null for a plain function.
    const void* target() const { return m_target; }
    // The plain function this value calls, null for any other kind: a caller that makes many calls
    // can call it directly.
    Plain plainFunction() const { return m_invoke == &callPlain ? m_plain : nullptr; }

private:
    template <class Other>
    friend class Function;
    using Invoke = R (*)(const Function&, Args...);

    template <class F>
    struct Holder final : Object {
        explicit Holder(F f)
            : callable(std::move(f)) {}
        F callable;
    };

    // The inner function of an adaptation.
    template <class F>
    struct Adaptation final : Object {
        explicit Adaptation(F f)
            : callable(std::move(f)) {}
        F callable;
    };

    static R callPlain(const Function& self, Args... args) { return self.m_plain(std::forward<Args>(args)...); }

    template <auto Method>
    static R callMethod(const Function& self, Args... args) {
        using Owner = typename detail::MemberOf<decltype(Method)>::Owner;
        return (static_cast<Owner*>(self.m_target)->*Method)(std::forward<Args>(args)...);
    }

    template <class Convert, class Inner>
    static R callAdapted(const Function& self, Args... args) {
        return Convert::call(static_cast<const Adaptation<Function<Inner>>*>(self.m_keep.get())->callable,
                             std::forward<Args>(args)...);
    }

    template <class F>
    static R callHolder(const Function& self, Args... args) {
        return static_cast<Holder<F>*>(self.m_target)->callable(std::forward<Args>(args)...);
    }

    Invoke m_invoke = nullptr;
    void* m_target = nullptr;
    Plain m_plain = nullptr;
    Ref<const Object> m_keep;
};

} // namespace lang
