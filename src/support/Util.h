// support/Util.h
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>
#include "lang/Dynamic.h"
#include "lang/Function.h"
#include "lang/Object.h"
#include "lang/Registration.h"
#include "lang/Trace.h"

namespace com::dravik {

// Class-level helpers: random integers and picks, integer helpers, list searches, a text split,
// a tracing assertion and a readable dump of any value. Lists are vectors of any element type;
// every random draw takes one number from the platform's shared source.
class Util final : public lang::Object {
    LANG_CLASS(Util)
    Util() = delete;

    // min + floor((max - min + 1) * r): every integer from min to max, both included.
    static int32_t rnd(int32_t min, int32_t max);
    static int32_t min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t max(int32_t a, int32_t b) { return a > b ? a : b; }
    static int32_t abs(int32_t a); // the most negative value stays as it is
    static int32_t sign(int32_t a) { return a < 0 ? -1 : (a > 0 ? 1 : 0); }
    static int32_t fsign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); } // 0 for -0.0 and NaN
    static int32_t diff(int32_t a, int32_t b);

    // The first index whose element equals item (Dynamic: numbers by value, texts by content,
    // objects and functions by identity), else -1.
    template <class T, class U>
    static int32_t find(const std::vector<T>& list, const U& item);
    template <class T, class U>
    static bool contains(const std::vector<T>& list, const U& item) {
        return find(list, item) != -1;
    }

    // The indices for which predicate(index) holds; the list gives only its length.
    template <class T>
    static std::vector<int32_t> indexFilter(const std::vector<T>& list, const lang::Function<bool(int32_t)>& predicate);

    // Pieces between the separators, empty ones kept; one per character for an empty separator.
    // A null or empty text gives no pieces.
    static std::vector<std::string> split(const std::optional<std::string>& text, const std::string& separator);

    // A random element, or T{} (null for Dynamic, Ref and optional) for an empty list.
    template <class T>
    static T anyOneOf(const std::vector<T>& list);

    // Reorders in place into a single cycle: with two or more elements none keeps its index.
    template <class T>
    static void shuffle(std::vector<T>& list);

    // A false condition traces "Assert in " + class + "::" + method at the given position; without
    // one, at the caller's. Called as (Util::assert)(...), since <cassert> defines a macro of that name.
    static void(assert)(bool condition, const lang::PosInfos& pos);
    static void(assert)(bool condition, std::source_location caller = std::source_location::current());

    // Readable text of a value: instances as "a.B:{x:1, y:k}" down to depth levels.
    static std::string dump(const lang::Dynamic& value, int32_t depth = 1, bool checkRecursion = true);
    // visited remembers the instances met; null turns the recursion check off.
    static std::string internalDump(const lang::Dynamic& value, std::vector<lang::Dynamic>* visited, int32_t depth);

private:
    static size_t randomIndex(size_t count);
};

template <class T, class U>
int32_t Util::find(const std::vector<T>& list, const U& item) {
    const size_t length = list.size();
    for (size_t i = 0; i < length; ++i) {
        if (list[i] == item) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

template <class T>
std::vector<int32_t> Util::indexFilter(const std::vector<T>& list, const lang::Function<bool(int32_t)>& predicate) {
    std::vector<int32_t> result;
    const auto length = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < length; ++i) {
        if (predicate(i)) {
            result.push_back(i);
        }
    }
    return result;
}

template <class T>
T Util::anyOneOf(const std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    return list[randomIndex(list.size())];
}

template <class T>
void Util::shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n-- > 1;) {
        // The partner is drawn below n, never n itself: that makes the single cycle.
        using std::swap;
        swap(list[n], list[randomIndex(n)]);
    }
}

} // namespace com::dravik
