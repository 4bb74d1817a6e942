/*
 * Runs listeners that change the signal while it is calling them, and checks the order of calls,
 * the listener count and the list left behind. Script ties letters to listeners: setup adds them,
 * dispatch returns the letters in the order called, and a letter's action string runs the first
 * time it is called. A table of such scripts covers changes during a dispatch; the tests after it
 * cover changes between dispatches, bound methods, arguments, exceptions and a signal released by
 * its own listener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include "ecs/signals/Signal0.h"
#include "ecs/signals/Signal1.h"
#include "ecs/signals/Signal2.h"
#include "lang/Error.h"

using ecs::signals::Signal0;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Listeners named by letters, each logging its letter and, on its first call, running a small
// script against the signal: +X add X, oX addOnce X, -X remove X, * removeAll, ! dispatch again,
// # log numListeners.
class Script {
public:
    explicit Script(std::map<char, std::string> actions = {})
        : m_actions(std::move(actions)) {}

    // Upper case letters are added with add, lower case ones with addOnce.
    void setup(const std::string& letters) {
        // For "AbC" this adds A, then B for one call, then C; both kinds log the upper case
        // letter, so b shows as B.
        for (char letter : letters) {
            if (std::islower(static_cast<unsigned char>(letter))) {
                signal.addOnce(of(static_cast<char>(std::toupper(letter))));
            } else {
                signal.add(of(letter));
            }
        }
    }

    std::string dispatch() {
        log.clear();
        signal.dispatch();
        return log;
    }

    Signal0::Listener of(char letter) {
        // Keeps one listener per letter, so add, addOnce and remove hand the signal the same
        // listener whenever they name the same letter. The callable captures this, so the Script
        // must stay in place while its signal can call it.
        auto found = m_listeners.find(letter);
        if (found == m_listeners.end()) {
            found =
                m_listeners.emplace(letter, Signal0::Listener::fromCallable([this, letter] { call(letter); })).first;
        }
        return found->second;
    }

    Signal0 signal;
    std::string log;

private:
    void call(char letter) {
        log += letter;
        auto action = m_actions.find(letter);
        // The letter is marked done before its action runs, so a nested dispatch that reaches it
        // again just logs it instead of recursing without end. With ABC and A set to dispatch
        // again, A logs, the nested walk logs ABC and the outer one goes on with BC: AABCBC.
        if (action == m_actions.end() || !m_done.insert(letter).second) {
            return;
        }
        const std::string& ops = action->second;
        for (size_t i = 0; i < ops.size(); ++i) {
            switch (ops[i]) {
            case '+':
                // The increment moves on to the operand letter, so +, o and - take up two
                // characters of the string and must be followed by a letter.
                signal.add(of(ops[++i]));
                break;
            case 'o':
                signal.addOnce(of(ops[++i]));
                break;
            case '-':
                signal.remove(of(ops[++i]));
                break;
            case '*':
                signal.removeAll();
                break;
            case '!':
                signal.dispatch();
                break;
            case '#':
                log += std::to_string(signal.numListeners);
                break;
            }
        }
    }

    std::map<char, std::string> m_actions;
    std::map<char, Signal0::Listener> m_listeners;
    std::set<char> m_done;
};

struct Probe : lang::Object {
    int calls = 0;
    int total = 0;
    void hit() { ++calls; }
    void other() { ++calls; }
    void take(int value) { total += value; }
};

} // namespace

TEST(Signal, ListenersChangingTheListDuringADispatch) {
    struct Row {
        const char* name;
        const char* setup;
        std::map<char, std::string> actions;
        const char* first;  // calls of the first dispatch
        const char* second; // calls of the next one
        int listeners;      // numListeners after the first dispatch
    };
    // Two rows traced: with ABCD and +E-C+C on A, E waits, C leaves the live list and then waits
    // behind E, giving ABD now and ABDEC next. With ABC and -B! on B, the nested walk calls A and
    // C and frees B's entry when it ends, so the outer walk standing on that entry goes no
    // further: AB, then AC, and C is not called twice.
    const Row rows[] = {
        {"calls in order of addition", "ABC", {}, "ABC", "ABC", 3},
        {"an addition waits for the next dispatch but counts at once", "ABC", {{'A', "+D#"}}, "A4BC", "ABCD", 4},
        {"adding a live or pending listener again changes nothing", "ABC", {{'A', "+D+D+B+A"}}, "ABC", "ABCD", 4},
        {"added and removed in one dispatch is never called", "ABC", {{'A', "+D-D#"}}, "A3BC", "ABC", 3},
        {"a listener removing itself does not stop the walk", "ABC", {{'B', "-B"}}, "ABC", "AC", 2},
        {"a listener removed before its turn is not called", "ABC", {{'A', "-C"}}, "AB", "AB", 2},
        {"removed and re-added goes behind the pending ones", "ABCD", {{'A', "+E-C+C"}}, "ABD", "ABDEC", 5},
        {"removing itself and its follower calls neither again", "ABCD", {{'B', "-B-C"}}, "ABD", "AD", 2},
        {"a once listener is called once, the rest go on", "AbC", {}, "ABC", "AC", 2},
        {"a once listener removing itself is removed once", "AbC", {{'B', "-B#"}}, "AB2C", "AC", 2},
        {"a once listener adding itself is still removed", "AbC", {{'B', "+B"}}, "ABC", "AC", 2},
        {"removeAll ends the walk and drops pending listeners", "ABC", {{'A', "+D*#"}}, "A0", "", 0},
        {"additions after removeAll join the live list", "ABC", {{'B', "*+D+A"}}, "AB", "DA", 2},
        {"removeAll after removing itself ends the walk", "ABC", {{'B', "-B*"}}, "AB", "", 0},
        {"an addition after that removeAll still waits", "ABC", {{'B', "-B*+D"}}, "AB", "D", 1},
        {"a nested dispatch calls the live listeners", "ABC", {{'A', "!"}}, "AABCBC", "ABC", 3},
        {"a nested dispatch joins the pending ones for the outer walk", "ABC", {{'A', "+D!"}}, "AABCBCD", "ABCD", 4},
        {"an outer walk on an entry freed by a nested dispatch ends", "ABC", {{'B', "-B!"}}, "ABAC", "AC", 2},
        {"a once listener called by a nested dispatch is removed once", "ABc", {{'B', "!"}}, "ABABC", "AB", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Script script(row.actions);
        script.setup(row.setup);
        EXPECT_EQ(script.dispatch(), row.first);
        EXPECT_EQ(script.signal.numListeners, row.listeners);
        EXPECT_FALSE(script.signal.dispatching);
        EXPECT_EQ(script.dispatch(), row.second);
    }
}

TEST(Signal, AddAndRemoveOutsideADispatch) {
    Script script;
    EXPECT_EQ(script.dispatch(), "");
    EXPECT_EQ(script.signal.numListeners, 0);

    script.setup("ABCA");
    EXPECT_EQ(script.signal.numListeners, 3);
    script.signal.remove(script.of('A'));
    script.signal.add(script.of('A'));    // back at the end
    script.signal.remove(script.of('Z')); // never added: nothing happens
    EXPECT_EQ(script.dispatch(), "BCA");

    script.signal.addOnce(script.of('B')); // already present: stays an ordinary listener
    // Two dispatches are needed: a B turned into a once listener would still be called in the
    // first and be missing from the second.
    EXPECT_EQ(script.dispatch(), "BCA");
    EXPECT_EQ(script.dispatch(), "BCA");

    script.signal.removeAll();
    EXPECT_EQ(script.signal.numListeners, 0);
    EXPECT_EQ(script.dispatch(), "");
}

TEST(Signal, AnEntryReusedAfterAOnceListenerIsOrdinary) {
    Script script;
    script.setup("a");
    EXPECT_EQ(script.dispatch(), "A");
    // B may take over the entry that the once listener left; if the once mark came along, B would
    // be missing from the second dispatch.
    script.setup("B");
    EXPECT_EQ(script.dispatch(), "B");
    EXPECT_EQ(script.dispatch(), "B");
}

TEST(Signal, BoundMethodsAreOneListenerPerObjectAndMethod) {
    auto first = lang::make<Probe>();
    auto second = lang::make<Probe>();
    using Listener = Signal0::Listener;
    Signal0 signal;
    signal.add(Listener::bind<&Probe::hit>(first.get()));
    signal.add(Listener::bind<&Probe::hit>(first.get())); // formed again: the same listener
    signal.add(Listener::bindWeak<&Probe::hit>(first.get()));
    signal.add(Listener::bind<&Probe::other>(first.get()));
    signal.add(Listener::bind<&Probe::hit>(second.get()));
    // Three of the five adds name hit on first, through bind or bindWeak, and count as one; other
    // on first and hit on second make up the rest.
    EXPECT_EQ(signal.numListeners, 3);

    signal.dispatch();
    EXPECT_EQ(first->calls, 2);
    EXPECT_EQ(second->calls, 1);

    // The weak form removes the listener that was added through bind. That leaves first with other
    // alone, so the next dispatch adds one call, from 2 to 3.
    signal.remove(Listener::bindWeak<&Probe::hit>(first.get()));
    signal.dispatch();
    EXPECT_EQ(first->calls, 3);
    EXPECT_EQ(signal.numListeners, 2);
}

TEST(Signal, OneAndTwoArgumentSignalsHandTheirArgumentsOn) {
    auto probe = lang::make<Probe>();
    ecs::signals::Signal1<int> one;
    one.add(ecs::signals::Signal1<int>::Listener::bind<&Probe::take>(probe.get()));
    one.dispatch(5);
    one.dispatch(7);
    EXPECT_EQ(probe->total, 12);

    ecs::signals::Signal2<int, const std::string&> two;
    std::string seen;
    two.add(ecs::signals::Signal2<int, const std::string&>::Listener::fromCallable(
        [&](int number, const std::string& text) { seen += std::to_string(number) + text; }));
    two.dispatch(3, "x");
    EXPECT_EQ(seen, "3x");
}

TEST(Signal, ANullListenerOrAThrowingOneEndsTheDispatchAndLeavesTheSignalIdle) {
    Script script;
    script.setup("A");
    // Null is accepted and counted like a listener; the error comes when the walk reaches it,
    // after A and before B.
    script.signal.add(nullptr);
    script.signal.add(nullptr); // a second null is the same listener
    script.setup("B");
    EXPECT_EQ(script.signal.numListeners, 3);
    EXPECT_THAT([&] { script.signal.dispatch(); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    EXPECT_EQ(script.log, "A");
    EXPECT_FALSE(script.signal.dispatching);

    script.signal.remove(nullptr);
    auto thrower = Signal0::Listener::fromCallable([&] {
        script.setup("D"); // pending when the error leaves the dispatch
        throw lang::Error("boom");
    });
    // The live order becomes A, B, thrower, C, so the throw comes after AB and C is not reached in
    // that dispatch.
    script.signal.add(thrower);
    script.setup("C");
    EXPECT_THAT([&] { script.dispatch(); }, ThrowsMessage<lang::Error>(StrEq("boom")));
    EXPECT_EQ(script.log, "AB");
    EXPECT_FALSE(script.signal.dispatching);
    script.signal.remove(thrower);
    EXPECT_EQ(script.dispatch(), "ABCD"); // the pending listener joined when the error left
}

TEST(Signal, ASignalDroppedByItsOwnListenerFinishesItsDispatch) {
    auto signal = lang::make<Signal0>();
    int after = 0;
    signal->add(Signal0::Listener::fromCallable([&] { signal = nullptr; }));
    signal->add(Signal0::Listener::fromCallable([&] { ++after; }));
    // The call goes through a plain pointer because signal turns null partway. The dispatch itself
    // has to keep the signal alive until the second listener has run.
    Signal0* raw = signal.get();
    raw->dispatch();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(signal, nullptr);
}
