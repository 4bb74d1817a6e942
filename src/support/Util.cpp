// support/Util.cpp
#include "support/Util.h"

#include <cmath>
#include <string_view>
#include "lang/Class.h"
#include "lang/ToInteger.h"
#include "platform/Random.h"
#include "lang/Array.h"
#include "lang/StringMap.h"

namespace com::dravik {

namespace {

// An empty part prints as the word null, so an assertion in a free function m reads "Assert in
// null::m".
std::string orNull(const std::string& part) {
    return part.empty() ? "null" : part;
}

// The class and method of a compiler-written signature such as "void ns::K::m(int)": the
// class comes out dotted ("ns.K"), as registered names are; a free function has none.
lang::PosInfos positionOf(const std::source_location& where) {
    std::string_view name = where.function_name();
    // The parameter list goes first because it may hold spaces and "::" of its own, which the
    // searches from the end below would hit. "void ns::K::m(int)" becomes "void ns::K::m", and the
    // last space then leaves "ns::K::m".
    name = name.substr(0, name.find('('));
    if (auto space = name.rfind(' '); space != std::string_view::npos) {
        name.remove_prefix(space + 1);
    }
    // The whole name is stored as the method with no class, which is already the answer for a free
    // function without a namespace.
    lang::PosInfos pos{lang::sourceName(where.file_name()), static_cast<int>(where.line()), "", std::string(name)};
    if (auto scope = name.rfind("::"); scope != std::string_view::npos) {
        pos.methodName = std::string(name.substr(scope + 2));
        for (std::string_view rest = name.substr(0, scope); !rest.empty();) {
            auto next = rest.find("::");
            pos.className.append(rest.substr(0, next));
            // With no further "::" the append above has copied the last segment, so the loop ends
            // before it would add a trailing dot: "ns::K" gives "ns.K".
            if (next == std::string_view::npos) {
                break;
            }
            pos.className.push_back('.');
            rest.remove_prefix(next + 2);
        }
    }
    return pos;
}

// Reads the byte count of a character from its first byte: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives
// 3. A stray continuation byte (0x80 to 0xBF) counts as 1, so a caller stepping by the result
// always moves on.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// By name every argument may be missing; the defaults then apply.
std::string dumpByName(const lang::Dynamic& value, const lang::Dynamic& depth, const lang::Dynamic& checkRecursion) {
    // These defaults repeat those in the declaration of Util::dump; change both together.
    return Util::dump(value, depth.isNull() ? 1 : depth.asInt(), checkRecursion.isNull() || checkRecursion.asBool());
}

} // namespace

int32_t Util::rnd(int32_t min, int32_t max) {
    // Counted in 64 bits so that a range wider than 2^31 is not wrapped to nothing.
    const int64_t count = int64_t{max} - min + 1;
    // For rnd(-2, 3) count is 6; a draw of 0.5 gives floor(3.0) = 3 and so 1, and a draw of 0.99
    // gives 5 and so 3.
    return static_cast<int32_t>(min + static_cast<int64_t>(std::floor(count * platform::Random::random())));
}

int32_t Util::abs(int32_t a) {
    // The negation is done unsigned because negating the most negative int32_t as a signed value
    // would overflow, which is undefined; unsigned it wraps back to the same bits.
    return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a;
}

int32_t Util::diff(int32_t a, int32_t b) {
    // The distance is taken in unsigned arithmetic, where wrapping is defined: diff(3, -4) is 7. A
    // distance above 2147483647 does not fit the result and comes back negative.
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    return static_cast<int32_t>(a > b ? ua - ub : ub - ua);
}

size_t Util::randomIndex(size_t count) {
    // Scales one draw to an index: with count 4 a draw of 0.6 gives floor(2.4) = 2. The count must
    // not be 0, since count - 1 below would wrap; anyOneOf returns early for an empty list and
    // shuffle passes at least 1.
    const auto index = lang::toInteger<size_t>(std::floor(static_cast<double>(count) * platform::Random::random()));
    // Keeps the index in the list even if the product rounds up to count itself.
    return index < count ? index : count - 1;
}

std::vector<std::string> Util::split(const std::optional<std::string>& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // Without this return an empty text would reach the final push and give one empty piece
    // instead of none.
    if (!text || text->empty()) {
        return pieces;
    }
    const std::string& source = *text;
    // An empty separator needs its own path: the search below would find it at start each time and
    // never advance.
    if (separator.empty()) {
        for (size_t at = 0; at < source.size();) {
            size_t length = utf8Length(static_cast<unsigned char>(source[at]));
            // A sequence cut off at the end of the text makes substr return just the bytes left,
            // while at passes the end; hence the loop tests with less-than.
            pieces.push_back(source.substr(at, length));
            at += length;
        }
        return pieces;
    }
    size_t start = 0;
    // "a,,b" split at "," gives "a" (found at 1), then an empty piece (found at 2), and the loop
    // ends with start at 3.
    for (size_t found; (found = source.find(separator, start)) != std::string::npos;) {
        pieces.push_back(source.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest after the last separator is a piece even when empty, so "a," gives "a" and "". Here
    // start is at most the size, which substr accepts.
    pieces.push_back(source.substr(start));
    return pieces;
}

void(Util::assert)(bool condition, const lang::PosInfos& pos) {
    if (condition) {
        return;
    }
    lang::trace("Assert in " + orNull(pos.className) + "::" + orNull(pos.methodName), pos);
}

void(Util::assert)(bool condition, std::source_location caller) {
    // The signature is taken apart only after a failure, so a condition that holds costs no string
    // work.
    if (!condition) {
        (assert)(false, positionOf(caller));
    }
}

std::string Util::dump(const lang::Dynamic& value, int32_t depth, bool checkRecursion) {
    // One list serves the whole dump and nothing is taken out of it, so an instance met again
    // shows as "<recursion>" even when it is a sibling field and not a cycle.
    std::vector<lang::Dynamic> visited;
    return internalDump(value, checkRecursion ? &visited : nullptr, depth);
}

std::string Util::internalDump(const lang::Dynamic& value, std::vector<lang::Dynamic>* visited, int32_t depth) {
    using Kind = lang::Dynamic::Kind;
    switch (value.kind()) {
    case Kind::Null:
        return "<null>";
    case Kind::Bool:
    case Kind::Int:
    case Kind::Float:
    case Kind::String:
        return value.toString();
    default:
        break;
    }
    // Plain values have returned by now, so two equal numbers are not mistaken for recursion.
    if (visited && find(*visited, value) != -1) {
        return "<recursion>";
    }
    if (value.kind() != Kind::Object) {
        return "<function>";
    }
    // Recorded before the depth test, so an instance cut off by the limit also counts as met.
    if (visited) {
        visited->push_back(value);
    }
    // With depth 1 the outer instance shows its fields, which are dumped at depth 0: plain ones
    // still print, since they return above, while a nested instance becomes "<limit>".
    if (depth == 0) {
        return "<limit>";
    }
    const lang::Object& object = *value.asObject();
    const lang::Class& cls = object.getClass();
    // Fields in declaration order, the base class's first.
    std::vector<const lang::Class*> chain;
    // Collected from the class up to its root, then walked backwards below to put the base first.
    for (const lang::Class* c = &cls; c; c = c->base()) {
        chain.push_back(c);
    }
    std::string text = cls.name() + ":{";
    bool first = true;
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        for (const lang::Class::Field& field : (*c)->fields()) {
            std::string shown = internalDump(field.get(object), visited, depth - 1);
            // The flag spans all classes of the chain, so a comma also separates the last base
            // field from the first derived one.
            text += first ? "" : ", ";
            text += field.name + ":" + shown;
            first = false;
        }
    }
    return text + "}";
}

} // namespace com::dravik

// By name a list is an Array, worked on in place; a null list is an empty one. A position is
// a map of fileName, lineNumber, className and methodName; without one it is unknown (empty).
namespace {

using com::dravik::Util;

// Returns the list's own vector, which lets shuffle change it in place. Null lists share one
// static vector, emptied at each call so that nothing left in it is seen by the next.
std::vector<lang::Dynamic>& itemsOf(const lang::Ref<lang::Array>& list) {
    static std::vector<lang::Dynamic> none;
    none.clear();
    return list ? list->items : none;
}

int32_t findByName(const lang::Ref<lang::Array>& list, const lang::Dynamic& item) {
    return Util::find(itemsOf(list), item);
}

bool containsByName(const lang::Ref<lang::Array>& list, const lang::Dynamic& item) {
    return Util::contains(itemsOf(list), item);
}

std::vector<int32_t> indexFilterByName(const lang::Ref<lang::Array>& list,
                                       const lang::Function<bool(int32_t)>& predicate) {
    return Util::indexFilter(itemsOf(list), predicate);
}

lang::Dynamic anyOneOfByName(const lang::Ref<lang::Array>& list) {
    return Util::anyOneOf(itemsOf(list));
}

void shuffleByName(const lang::Ref<lang::Array>& list) {
    Util::shuffle(itemsOf(list));
}

void assertByName(bool condition, const lang::Ref<lang::StringMap>& pos) {
    // A position is passed on even when it is empty; leaving it out would select the overload that
    // reports this wrapper as the caller.
    lang::PosInfos where;
    if (pos) {
        where = {pos->get("fileName").asString(), pos->get("lineNumber").asInt(), pos->get("className").asString(),
                 pos->get("methodName").asString()};
    }
    (Util::assert)(condition, where);
}

// The given array itself serves as the memory: instances already in it print as "<recursion>", and
// those met here are added to it for the caller to see.
std::string internalDumpByName(const lang::Dynamic& value, const lang::Ref<lang::Array>& visited, int32_t depth) {
    return Util::internalDump(value, visited ? &visited->items : nullptr, depth);
}

} // namespace

// The ByName functions stand in where a member is a template, is overloaded, has default arguments
// or takes a raw pointer; the others are registered directly.
LANG_REGISTER(com::dravik::Util, "com.dravik.Util", lang::Object, [](auto& c) {
    c.template staticMethod<&Util::rnd>("rnd")
        .template staticMethod<&Util::min>("min")
        .template staticMethod<&Util::max>("max")
        .template staticMethod<&Util::abs>("abs")
        .template staticMethod<&Util::sign>("sign")
        .template staticMethod<&Util::fsign>("fsign")
        .template staticMethod<&Util::diff>("diff")
        .template staticMethod<&findByName>("find")
        .template staticMethod<&containsByName>("contains")
        .template staticMethod<&indexFilterByName>("indexFilter")
        .template staticMethod<&Util::split>("split")
        .template staticMethod<&anyOneOfByName>("anyOneOf")
        .template staticMethod<&shuffleByName>("shuffle")
        .template staticMethod<&assertByName>("assert")
        .template staticMethod<&com::dravik::dumpByName>("dump")
        .template staticMethod<&internalDumpByName>("internalDump");
})
