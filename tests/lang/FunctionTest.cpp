/*
 * Checks the three properties of lang::Function that callers build on: equality by target, calls
 * that reach the target or throw on null, and the ownership that bind and bindWeak take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "Probe.h"
#include "lang/Function.h"

using testing::StrEq;
using testing::ThrowsMessage;
using Action = lang::Function<void()>;

namespace {
// Shared by the whole process, so a test compares it with a value read beforehand rather than with
// a fixed number.
int s_plainCalls = 0;
void plainA() {
    ++s_plainCalls;
}
void plainB() {}
} // namespace

TEST(Function, IdentityIsTheFunctionOrTheMethodOfTheObject) {
    auto a = lang::make<probe::Motion>();
    auto b = lang::make<probe::Motion>();
    auto lambda = Action::fromCallable([] {});
    struct Row {
        const char* what;
        Action left;
        Action right;
        bool equal;
    };
    // A bound method is identified by object and method, whichever way it is held. A lambda gets
    // its identity when fromCallable wraps it: copies of that wrapper are equal, while two
    // separate wrappers never are, even for the same source text.
    const Row rows[] = {
        {"same plain function", Action(&plainA), Action(&plainA), true},
        {"other plain function", Action(&plainA), Action(&plainB), false},
        {"method bound again", Action::bind<&probe::Motion::bump>(a.get()), Action::bind<&probe::Motion::bump>(a.get()),
         true},
        {"weak and strong bindings", Action::bindWeak<&probe::Motion::bump>(a.get()),
         Action::bind<&probe::Motion::bump>(a.get()), true},
        {"same method, other object", Action::bind<&probe::Motion::bump>(a.get()),
         Action::bind<&probe::Motion::bump>(b.get()), false},
        {"copies of one lambda", lambda, lambda, true},
        {"two equal-looking lambdas", Action::fromCallable([] {}), Action::fromCallable([] {}), false},
        {"null and null", Action(), Action(nullptr), true},
        {"null and a function", Action(), Action(&plainA), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.left == row.right, row.equal);
    }
}

TEST(Function, CallsReachTheirTargetAndNullThrows) {
    auto a = lang::make<probe::Motion>();
    lang::Function<void(int)> add = lang::Function<void(int)>::bind<&probe::Motion::bumpBy>(a.get());
    add(4);
    EXPECT_EQ(a->calls, 4);
    int before = s_plainCalls;
    Action plain(&plainA);
    plain();
    EXPECT_EQ(s_plainCalls, before + 1);
    EXPECT_THAT([] { Action()(); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
}

TEST(Function, StrongBindingKeepsTheObjectAliveAndWeakDoesNot) {
    auto* raw = new probe::Motion();
    lang::Ref<probe::Motion> owner(raw);
    Action strong = Action::bind<&probe::Motion::bump>(raw);
    Action weak = Action::bindWeak<&probe::Motion::bump>(raw);
    // The owner and the strong binding count, the weak one does not. Clearing the owner therefore
    // leaves 1.
    EXPECT_EQ(raw->refCount(), 2);
    // From here the strong binding alone keeps raw valid for the reads below.
    owner = nullptr;
    strong(); // still alive through the binding
    EXPECT_EQ(raw->calls, 1);
    EXPECT_EQ(raw->refCount(), 1);
}
