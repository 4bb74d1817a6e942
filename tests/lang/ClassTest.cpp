/*
 * Exercises access to registered classes by name, using the two probe classes. Class is looked up
 * by dotted name and then creates instances, reads and writes fields and converts values on the
 * way. CallSite does the same for one fixed member name on targets whose class may change. A
 * missing member raises the same error text by either route.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "Probe.h"
#include "lang/CallSite.h"
#include "lang/Class.h"

using lang::Dynamic;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Compared by address throughout, since a class is represented by one Class object.
const lang::Class& motion() {
    return probe::Motion::staticClass();
}
const lang::Class& fast() {
    return probe::FastMotion::staticClass();
}

} // namespace

TEST(Class, RegistryResolvesDottedNamesAndHonoursDerivation) {
    EXPECT_EQ(lang::Class::resolve("probe.Motion"), &motion());
    EXPECT_EQ(lang::Class::resolve("probe.FastMotion"), &fast());
    EXPECT_EQ(lang::Class::resolve("probe.Missing"), nullptr);
    EXPECT_EQ(fast().base(), &motion());

    auto instance = fast().createInstance();
    EXPECT_EQ(&instance->getClass(), &fast());
    // An instance of the derived class counts as one of the base, but not the reverse, and null is
    // an instance of nothing.
    EXPECT_TRUE(motion().isInstance(instance.get()));
    EXPECT_TRUE(fast().isInstance(instance.get()));
    EXPECT_FALSE(fast().isInstance(motion().createInstance().get()));
    EXPECT_FALSE(motion().isInstance(nullptr));
}

TEST(Class, GetLooksThroughBasesAndNamesWhatIsMissing) {
    struct Row {
        const char* member;
        // nullopt means that the lookup must throw. It differs from Dynamic(), which is a
        // successful read of a null value, as for the unset label.
        std::optional<Dynamic> value;
    };
    const Row rows[] = {
        {"boosted", Dynamic(false)}, // own member
        {"speed", Dynamic(3.0)},     // inherited from the base
        {"label", Dynamic()},        // an absent text reads as null
        {"sped", std::nullopt},      // missing
    };
    auto sample = fast().createInstance();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.member);
        if (!row.value) {
            EXPECT_THAT([&] { fast().getField(*sample, row.member); },
                        ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
        } else {
            EXPECT_EQ(fast().getField(*sample, row.member), *row.value);
        }
    }
}

TEST(Class, SetConvertsAndRejectsTheWrongClass) {
    auto a = motion().createInstance();
    // The integer 7 is converted to the double type of the field.
    motion().setField(*a, "speed", Dynamic(7));
    motion().setField(*a, "label", Dynamic("fast"));
    EXPECT_EQ(static_cast<probe::Motion&>(*a).speed, 7.0);
    EXPECT_EQ(static_cast<probe::Motion&>(*a).label, "fast");

    auto b = fast().createInstance();
    motion().setField(*a, "next", Dynamic(b)); // a derived object fits a field of the base class
    EXPECT_EQ(static_cast<probe::Motion&>(*a).next.get(), b.get());
    // Null is accepted for a reference field and clears it, whereas an object of an unrelated
    // class is refused below.
    motion().setField(*a, "next", Dynamic());
    EXPECT_EQ(static_cast<probe::Motion&>(*a).next, nullptr);

    auto plain = lang::make<lang::Object>();
    EXPECT_THAT([&] { motion().setField(*a, "next", Dynamic(plain)); },
                ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
    EXPECT_THAT([&] { motion().setField(*a, "nope", Dynamic(1)); },
                ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
}

// The calls counter is followed through the test: bump makes it 1, bumpBy(5) makes it 6,
// bumpBy(2.9) truncates to 2 and makes it 8, and the bound bump makes it 9.
TEST(Class, MethodsAreCalledByNameWithConvertedArguments) {
    auto object = fast().createInstance();
    // A view into the object, valid while the Ref above holds it. It lets the effects of calls by
    // name be read directly.
    auto& m = static_cast<probe::Motion&>(*object);
    lang::CallSite bump("bump");
    lang::CallSite bumpBy("bumpBy");
    lang::CallSite twice("twice");
    lang::CallSite answer("answer");
    lang::CallSite missing("missing");

    bump(object.get());
    bumpBy(object.get(), 5);
    EXPECT_EQ(m.calls, 6);
    EXPECT_EQ(twice(object.get(), 2.5), Dynamic(5.0));
    lang::CallSite rename("rename");
    rename(object.get(), std::string("quick")); // a const reference parameter gets a live value
    EXPECT_EQ(m.label, "quick");
    EXPECT_EQ(answer(object.get()), Dynamic(42));
    // Arguments of other types than the method's are converted as for a call with Dynamic values.
    EXPECT_EQ(twice(object.get(), 2), Dynamic(4.0));
    bumpBy(object.get(), 2.9);
    EXPECT_EQ(m.calls, 8);
    EXPECT_THAT([&] { missing(object.get()); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    // A null target gives the same error as a missing method instead of being dereferenced.
    EXPECT_THAT([&] { bump(nullptr); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));

    // A method read as a field is bound to its instance.
    Dynamic bound = fast().getField(*object, "bump");
    bound.asFunction()({});
    EXPECT_EQ(m.calls, 9);
}

// One site serves a Motion and then a FastMotion, so whatever it found for the first class must
// not be taken for the second. Finding boosted on b must likewise not make it available on a.
TEST(Class, CallSiteFollowsTheClassOfEachTarget) {
    auto a = motion().createInstance();
    auto b = fast().createInstance();
    lang::CallSite speed("speed");
    lang::CallSite boosted("boosted");
    EXPECT_EQ(speed.get(a.get()), Dynamic(3.0));
    EXPECT_EQ(speed.get(b.get()), Dynamic(3.0));
    EXPECT_EQ(boosted.get(b.get()), Dynamic(false));
    EXPECT_THAT([&] { boosted.get(a.get()); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
}
