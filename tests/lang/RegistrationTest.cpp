/*
 * Checks the conversions that registration puts between Dynamic values and typed C++ members.
 * Board supplies functions, lists, maps, objects held in place, class pointers, properties and
 * class data, while Box supplies a template whose instantiations share a name. The tests mostly
 * write through one side, by name or directly in C++, and read through the other, so a conversion
 * that loses identity or copies where it should refer is noticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "Probe.h"
#include "lang/Array.h"
#include "lang/Class.h"
#include "lang/Function.h"
#include "lang/Iterator.h"
#include "lang/Registration.h"
#include "lang/StringMap.h"

using lang::Dynamic;
using lang::DynamicFunction;
using testing::StrEq;
using testing::ThrowsMessage;

namespace probe {

// A holder of the member kinds that need conversions by name.
class Board : public lang::Object {
    LANG_CLASS(Board)
    using Listener = lang::Function<void(int32_t)>;

    // Holds no two equal entries as long as it is filled through add.
    std::vector<Listener> listeners;
    Listener onChange;
    std::vector<int32_t> frames;
    std::map<std::string, lang::Ref<Motion>> named;
    Motion held; // an object held in place
    // Points to a registered class without owning it; null means none is set.
    const lang::Class* kind = nullptr;
    static int32_t count;

    // Searches by Function equality and ignores a listener already present. This works by name
    // only if each conversion of the same Dynamic function yields an equal Listener.
    void add(const Listener& listener) {
        for (const Listener& known : listeners) {
            if (known == listener) {
                return;
            }
        }
        listeners.push_back(listener);
    }
    // Erases whatever compares equal, and does nothing when the listener is absent.
    void remove(const Listener& listener) { std::erase(listeners, listener); }
    void fire(int32_t value) {
        // Walks a copy, so a listener may add or remove entries while it runs without invalidating
        // the loop. Such changes take effect at the next fire.
        for (const Listener& listener : std::vector<Listener>(listeners)) {
            listener(value);
        }
    }
    // Has no default arguments in C++; the defaults for fps and loop come from its registration.
    std::string animate(const std::string& id, int32_t fps, bool loop) {
        return id + "/" + std::to_string(fps) + "/" + (loop ? "loop" : "once");
    }
    double speedOf(const Motion& motion) { return motion.speed; }
    bool isMotion(const lang::Class& type) { return &type == &Motion::staticClass(); }
    const std::string& get_title() const { return m_title; }
    // Returns the stored value, giving the setter the result of an assignment expression.
    std::string set_title(std::string value) { return m_title = std::move(value); }

private:
    std::string m_title = "board";
};

// One value for the whole process: the properties test expects 7 when it starts and leaves 8.
int32_t Board::count = 7;

// A class template whose instantiations share one registered class.
const lang::Class& boxClass() {
    // Declared once, on first use, and shared by every Box type. It carries the common name, while
    // members are registered on the variants.
    static const lang::Class& cls = lang::Class::declare("probe.Box", &lang::Object::staticClass());
    return cls;
}

// The value is brace-initialised, so a number starts at 0 and a string empty.
template <class T>
class Box final : public lang::Object {
    LANG_CLASS(Box)
    T value{};
};

template <class T>
const lang::Class& Box<T>::staticClass() {
    // Each instantiation has its own static here, so Box of int32_t and Box of std::string get
    // separate classes whose value fields convert to different types.
    static const lang::Class& cls = lang::detail::registerVariant<Box>(
        boxClass(), [](auto& c) { c.constructor().template field<&Box::value>("value"); });
    return cls;
}

} // namespace probe

namespace {

// A free function taking the object can serve as a getter. It is registered without a setter,
// which makes framedTitle read-only.
std::string boardTitle(const probe::Board& board) {
    return "[" + board.get_title() + "]";
}

} // namespace

LANG_REGISTER(probe::Board, "probe.Board", lang::Object, [](auto& c) {
    using probe::Board;
    // The values 16 and false after animate fill its last two parameters, fps and loop, leaving id
    // without a default.
    c.constructor()
        .template field<&Board::onChange>("onChange")
        .template field<&Board::frames>("frames")
        .template field<&Board::named>("named")
        .template field<&Board::held>("held")
        .template field<&Board::kind>("kind")
        .template staticField<&Board::count>("count")
        .template property<&Board::get_title, &Board::set_title>("title")
        .template property<&boardTitle>("framedTitle")
        .template method<&Board::add>("add")
        .template method<&Board::remove>("remove")
        .template method<&Board::fire>("fire")
        .template method<&Board::animate, 16, false>("animate")
        .template method<&Board::speedOf>("speedOf")
        .template method<&Board::isMotion>("isMotion");
})

namespace {

const lang::Class& board() {
    return probe::Board::staticClass();
}

// Looks the method up in the class of the actual object, so one helper serves Board as well as the
// map objects. The vector keeps the arguments alive for the duration of the call.
Dynamic call(lang::Object& target, const char* name, std::vector<Dynamic> args = {}) {
    return target.getClass().callMethod(&target, name, args);
}

} // namespace

TEST(Registration, AFunctionValueKeepsItsIdentityThroughTypedMembers) {
    auto sample = lang::make<probe::Board>();
    std::vector<Dynamic> seen;
    Dynamic listener(DynamicFunction::fromCallable([&](lang::DynamicArgs args) {
        seen.push_back(args[0]);
        return Dynamic();
    }));
    // Each call converts the Dynamic function to a typed Listener afresh, and the results must
    // still compare equal for the duplicate check and the later remove to work.
    call(*sample, "add", {listener});
    call(*sample, "add", {listener}); // the same value again: no second entry
    // The test stops here on any other count, since the single entry in seen below depends on it.
    ASSERT_EQ(sample->listeners.size(), 1u);
    sample->fire(5);
    EXPECT_EQ(seen, std::vector<Dynamic>{Dynamic(5)});
    call(*sample, "remove", {listener});
    EXPECT_TRUE(sample->listeners.empty());

    // A typed field reads as a function value and is written from one.
    int32_t direct = 0;
    sample->onChange = probe::Board::Listener::fromCallable([&](int32_t value) { direct = value; });
    const Dynamic one[] = {Dynamic(3)};
    // The typed listener is now called with Dynamic arguments, so 3 passes through the opposite
    // conversion to int32_t.
    board().getField(*sample, "onChange").asFunction()(one);
    EXPECT_EQ(direct, 3);
    board().setField(*sample, "onChange", listener);
    sample->onChange(9);
    // The field was written from the same function value as before, so calling the typed member
    // appends 9 to seen.
    EXPECT_EQ(seen.back(), Dynamic(9));
    board().setField(*sample, "onChange", Dynamic());
    EXPECT_TRUE(sample->onChange.isNull());
}

TEST(Registration, TrailingDefaultsFillMissingAndNullArguments) {
    auto sample = lang::make<probe::Board>();
    struct Row {
        std::vector<Dynamic> args;
        const char* result;
    };
    // A missing argument and a null one both take the default: walk, null, true gives 16 for fps
    // and loop for the last part. An explicit false is kept as a value.
    const Row rows[] = {
        {{Dynamic("walk")}, "walk/16/once"},
        {{Dynamic("walk"), Dynamic(), Dynamic(true)}, "walk/16/loop"},
        {{Dynamic("walk"), Dynamic(8), Dynamic(false)}, "walk/8/once"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        EXPECT_EQ(call(*sample, "animate", row.args), Dynamic(row.result));
    }
}

TEST(Registration, ListsMapsAndClassesConvertBothWays) {
    auto sample = lang::make<probe::Board>();
    sample->frames = {1, 2, 3};
    // The vector of integers is turned into an Array of Dynamic items.
    auto frames = board().getField(*sample, "frames").as<lang::Array>();
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->items, (std::vector<Dynamic>{Dynamic(1), Dynamic(2), Dynamic(3)}));
    EXPECT_EQ(frames->getClass().getField(*frames, "length"), Dynamic(3));
    // The double 4.0 becomes the integer 4, as the list is converted item by item.
    board().setField(*sample, "frames", lang::make<lang::Array>(std::vector<Dynamic>{Dynamic(4.0)}));
    EXPECT_EQ(sample->frames, std::vector<int32_t>{4});

    auto motion = lang::make<probe::Motion>();
    sample->named["a"] = motion;
    auto named = board().getField(*sample, "named").as<lang::StringMap>();
    ASSERT_TRUE(named);
    // The map returns the very Motion that was stored, not a copy.
    EXPECT_EQ(call(*named, "get", {Dynamic("a")}), Dynamic(motion));
    EXPECT_EQ(call(*named, "exists", {Dynamic("b")}), Dynamic(false));
    auto keys = call(*named, "keys").as<lang::Iterator>();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->next(), Dynamic("a"));
    // One key was stored, so the iterator is exhausted after one step.
    EXPECT_FALSE(keys->hasNext());

    // A class value by name is its dotted name.
    board().setField(*sample, "kind", Dynamic("probe.Motion"));
    EXPECT_EQ(sample->kind, &probe::Motion::staticClass());
    EXPECT_EQ(board().getField(*sample, "kind"), Dynamic("probe.Motion"));
    EXPECT_EQ(call(*sample, "isMotion", {Dynamic("probe.Motion")}), Dynamic(true));
    // A name that no class is registered under cannot be converted.
    EXPECT_THAT([&] { board().setField(*sample, "kind", Dynamic("probe.Missing")); },
                ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
    // The parameter is a reference, so null has nothing to bind to and is refused before the
    // method runs.
    EXPECT_THAT([&] { call(*sample, "isMotion", {Dynamic()}); }, ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
}

TEST(Registration, ObjectsHeldInPlaceAndPassedByReferenceAreTheObjectsThemselves) {
    auto sample = lang::make<probe::Board>();
    {
        Dynamic held = board().getField(*sample, "held");
        // The same address proves that no copy was made, so the write on the next line reaches the
        // member.
        EXPECT_EQ(held.asObject(), &sample->held);
        held.asObject()->getClass().setField(*held.asObject(), "speed", Dynamic(8.0));
    } // dropping the value must not destroy the member
    EXPECT_EQ(sample->held.speed, 8.0);
    // An object held in place can be changed through its own fields but not replaced, so the field
    // has no setter.
    EXPECT_EQ(board().findField("held")->set, nullptr);
    // The Dynamic passes the held object itself to a reference parameter, so the speed of 8 set
    // above is what comes back.
    EXPECT_EQ(call(*sample, "speedOf", {board().getField(*sample, "held")}), Dynamic(8.0));
    EXPECT_THAT([&] { call(*sample, "speedOf", {Dynamic()}); }, ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
}

TEST(Registration, PropertiesClassDataAndByNameForms) {
    auto sample = lang::make<probe::Board>();
    board().setField(*sample, "title", Dynamic("plan"));
    EXPECT_EQ(sample->get_title(), "plan");
    // The getter function wraps the title just written: plan becomes [plan].
    EXPECT_EQ(board().getField(*sample, "framedTitle"), Dynamic("[plan]"));
    EXPECT_EQ(board().findField("framedTitle")->set, nullptr);

    EXPECT_EQ(board().getStaticField("count"), Dynamic(7));
    board().setStaticField("count", Dynamic(8));
    EXPECT_EQ(probe::Board::count, 8);
    // Class data can also be read through an instance.
    EXPECT_EQ(board().getField(*sample, "count"), Dynamic(8));
    // The title belongs to an instance, so a lookup among the class data fails as for a missing
    // member.
    EXPECT_THAT([&] { board().getStaticField("title"); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
}

TEST(Registration, EachInstantiationOfATemplateHasItsMembersUnderTheSharedName) {
    auto number = lang::make<probe::Box<int32_t>>();
    auto text = lang::make<probe::Box<std::string>>();
    const lang::Class& numberClass = number->getClass();
    const lang::Class& textClass = text->getClass();
    EXPECT_NE(&numberClass, &textClass);
    // The variant answers with the shared name, yet resolving that name gives the common class
    // rather than a variant.
    EXPECT_EQ(numberClass.name(), "probe.Box");
    EXPECT_EQ(lang::Class::resolve("probe.Box"), &probe::boxClass());
    EXPECT_TRUE(probe::boxClass().isInstance(number.get()));
    EXPECT_FALSE(textClass.isInstance(number.get()));

    // The same field name converts by the type of the box: 4.9 truncates to 4 here, while the
    // other box takes text.
    numberClass.setField(*number, "value", Dynamic(4.9));
    textClass.setField(*text, "value", Dynamic("four"));
    EXPECT_EQ(number->value, 4);
    EXPECT_EQ(text->value, "four");
    // Sharing a name does not make the variants interchangeable, so the cast has to compare
    // classes.
    EXPECT_THAT([&] { Dynamic(number).as<probe::Box<std::string>>(); },
                ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
}
