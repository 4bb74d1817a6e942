/*
 * Exercises the static helpers of Util: integer arithmetic, random draws, list searches,
 * splitting, shuffling, the assertion trace and the dump of objects as text. Many tests run a
 * table of rows through one helper, with SCOPED_TRACE naming the failing row. Random tests set a
 * seed first, which makes their draws repeatable, and then check bounds and rough frequencies. The
 * registered Sample class supplies objects with links, so that identity, depth limits and cycles
 * can be tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include "lang/Class.h"
#include "lang/Registration.h"
#include "platform/Random.h"
#include "support/Util.h"

using com::dravik::Util;
using lang::Dynamic;

namespace util_test {

// A registered class to dump: two plain fields and two links.
class Sample : public lang::Object {
    LANG_CLASS(Sample)
    int32_t x = 1;
    std::string y = "k";
    lang::Ref<Sample> left;
    lang::Ref<Sample> right;
};

// Asserts from a method of its own, so the default position names it.
struct Checker {
    // Holds the line number of the assert call, so the expected trace need not contain a fixed
    // number.
    int line = 0;
    void check() {
        // The assert call must stay directly below this statement, or the recorded number no
        // longer matches. Its name is in parentheses because assert is also a function-like macro,
        // which is not expanded that way.
        line = __LINE__ + 1;
        (Util::assert)(false);
    }
};

} // namespace util_test

// The dump prints this registered name, "a.B", and not the C++ name; its fields appear in the
// order x, y, left, right.
LANG_REGISTER(util_test::Sample, "a.B", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&util_test::Sample::x>("x")
        .template field<&util_test::Sample::y>("y")
        .template field<&util_test::Sample::left>("left")
        .template field<&util_test::Sample::right>("right");
})

namespace {

using util_test::Sample;

// A link to itself is a cycle; cut it so LeakSanitizer sees nothing left.
struct SelfLinked {
    lang::Ref<Sample> sample = lang::make<Sample>();
    SelfLinked() { sample->left = sample; }
    ~SelfLinked() { sample->left = nullptr; }
};

std::string captured(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Util, IntegerHelpersKeepThirtyTwoBitSemantics) {
    EXPECT_EQ(Util::min(3, -2), -2);
    EXPECT_EQ(Util::max(3, -2), 3);
    EXPECT_EQ(Util::diff(2, 7), 5);
    EXPECT_EQ(Util::diff(7, 2), 5);
    EXPECT_EQ(Util::abs(-5), 5);
    // The positive counterpart, 2147483648, does not fit in 32 bits, so the smallest value comes
    // back unchanged.
    EXPECT_EQ(Util::abs(INT32_MIN), INT32_MIN);
    struct Row {
        double x;
        int32_t sign;
    };
    // Both zeros and NaN have sign 0, while fractions count fully: -0.5 gives -1 and is not first
    // cut to 0.
    const Row rows[] = {{-0.5, -1}, {0.5, 1}, {0.0, 0}, {-0.0, 0}, {std::nan(""), 0}, {-INFINITY, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(Util::fsign(row.x), row.sign);
        // NaN and infinity have no int32_t value, so converting them would be undefined.
        // Multiplying by 4 keeps the fractions from being cut to zero: -0.5 becomes -2.
        if (!std::isnan(row.x) && std::isfinite(row.x)) {
            EXPECT_EQ(Util::sign(static_cast<int32_t>(row.x * 4)), row.sign);
        }
    }
}

TEST(Util, RndReachesEveryValueInItsBoundsAndNoOther) {
    platform::Random::setSeed(7);
    struct Row {
        int32_t min, max, lowest, highest;
    };
    // Both bounds are included, so 0 to 10 has 11 possible values.
    const Row rows[] = {
        {0, 10, 0, 10}, {3, 3, 3, 3}, {-4, 4, -4, 4}, {0, -1, 0, 0}, // an empty range gives min
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << ".." << row.max);
        std::map<int32_t, int> counts;
        const int draws = 11000;
        for (int i = 0; i < draws; ++i) {
            ++counts[Util::rnd(row.min, row.max)];
        }
        EXPECT_EQ(counts.begin()->first, row.lowest);
        EXPECT_EQ(counts.rbegin()->first, row.highest);
        const int values = row.highest - row.lowest + 1;
        // With the lowest and highest key already checked, this count shows that no value in
        // between was missed.
        EXPECT_EQ(static_cast<int>(counts.size()), values);
        for (const auto& [value, count] : counts) {
            // The tolerance is a fifth of the expected share: for 0 to 10 that is 1000 draws each,
            // give or take 200.
            EXPECT_NEAR(count, draws / values, draws / values / 5) << value;
        }
    }
}

// The range holds 2^32 values, more than a 32-bit width can express. Half of them are negative, so
// about 500 of the 1000 draws should be.
TEST(Util, RndOverTheWholeIntRangeIsNotWrapped) {
    platform::Random::setSeed(11);
    int negative = 0;
    for (int i = 0; i < 1000; ++i) {
        negative += Util::rnd(INT32_MIN, INT32_MAX) < 0;
    }
    EXPECT_GT(negative, 400);
    EXPECT_LT(negative, 600);
}

TEST(Util, FindComparesValuesAndObjectIdentity) {
    auto a = lang::make<Sample>();
    auto twin = lang::make<Sample>();
    const std::vector<Dynamic> mixed = {Dynamic(), Dynamic(std::string("walk")), Dynamic(a), Dynamic(1.0)};
    struct Row {
        const char* what;
        Dynamic item;
        int32_t index;
    };
    const Row rows[] = {
        {"null matches the null element", Dynamic(), 0},
        {"text by content", Dynamic(std::string("wa") + "lk"), 1},
        {"the same object", Dynamic(a), 2},
        {"an equal object is another one", Dynamic(twin), -1},
        {"an Int equals the Float of its value", Dynamic(1), 3},
        {"absent", Dynamic(false), -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Util::find(mixed, row.item), row.index);
        EXPECT_EQ(Util::contains(mixed, row.item), row.index != -1);
    }
    // With duplicates, the first index is returned.
    EXPECT_EQ(Util::find(std::vector<int32_t>{1, 2, 2}, 2), 1);
    EXPECT_EQ(Util::find(std::vector<Dynamic>{}, Dynamic()), -1);
    EXPECT_EQ(Util::find(std::vector<Dynamic>{Dynamic(0)}, Dynamic()), -1); // null matches only null
}

TEST(Util, IndexFilterHandsThePredicateIndicesNotElements) {
    const std::vector<std::string> list = {"x", "y", "z"};
    // The predicate looks at positions: for i = 0, 1, 2 it refuses only 1, so the result holds the
    // indices 0 and 2 and not "x" and "z".
    auto notOne = lang::Function<bool(int32_t)>::fromCallable([](int32_t i) { return i != 1; });
    EXPECT_EQ(Util::indexFilter(list, notOne), (std::vector<int32_t>{0, 2}));
    // An empty list never calls the predicate, so none is needed.
    EXPECT_TRUE(Util::indexFilter(std::vector<int>{}, nullptr).empty());
}

TEST(Util, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    struct Row {
        std::optional<std::string> text;
        std::string separator;
        Pieces pieces;
    };
    // Null and empty text give no pieces at all, but a separator at either end adds an empty
    // piece: ",a," gives three. With an empty separator the text is cut into UTF-8 characters, so
    // the two bytes C3 A9 stay together.
    const Row rows[] = {
        {std::nullopt, ",", {}},
        {"", ",", {}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"a--b--", "--", {"a", "b", ""}},
        {"abc", "x", {"abc"}},
        {"ab\xC3\xA9", "", {"a", "b", "\xC3\xA9"}}, // one piece per character, not per byte
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.value_or("<null>") + " / " + row.separator);
        EXPECT_EQ(Util::split(row.text, row.separator), row.pieces);
    }
}

TEST(Util, AnyOneOfDrawsEveryElementAndNullFromNothing) {
    platform::Random::setSeed(3);
    // An empty list yields null here, which a Dynamic element type can represent.
    EXPECT_TRUE(Util::anyOneOf(std::vector<Dynamic>{}).isNull());
    EXPECT_EQ(Util::anyOneOf(std::vector<Dynamic>{Dynamic(9)}), Dynamic(9));
    const std::vector<std::string> list = {"a", "b", "c", "d"};
    std::set<std::string> seen;
    // Each of the four elements is expected about 50 times in 200 draws, so one that stays absent
    // points to an index that is never drawn.
    for (int i = 0; i < 200; ++i) {
        seen.insert(Util::anyOneOf(list));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "d"}));
}

TEST(Util, ShuffleAlwaysMakesOneCycleAndReachesEveryCycle) {
    platform::Random::setSeed(5);
    std::vector<int> one = {7};
    Util::shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    for (int i = 0; i < 20; ++i) {
        // Two elements have one single cycle, the swap, so the result is the same in all 20
        // rounds. Three elements have two, and the original order is never among the results.
        std::vector<int> two = {0, 1};
        Util::shuffle(two);
        EXPECT_EQ(two, (std::vector<int>{1, 0}));
        std::vector<int> three = {0, 1, 2};
        Util::shuffle(three);
        EXPECT_TRUE(three == (std::vector<int>{1, 2, 0}) || three == (std::vector<int>{2, 0, 1}));
    }
    // Four elements: each of the 3! single cycles comes up, and nothing else.
    std::map<std::vector<int>, int> outcomes;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list = {0, 1, 2, 3};
        Util::shuffle(list);
        int length = 0;
        // Each value is read as the next index, starting at 0 until 0 comes round again; the test
        // for length 0 lets the first step happen. {1, 2, 3, 0} is one cycle of length 4, while
        // {1, 0, 3, 2} would return after 2.
        for (int at = 0; length == 0 || at != 0; at = list[at]) {
            ++length;
        }
        EXPECT_EQ(length, 4);
        ++outcomes[list];
    }
    EXPECT_EQ(outcomes.size(), 6u);
    for (const auto& [list, count] : outcomes) {
        // 6000 shuffles over 6 possible cycles give about 1000 each.
        EXPECT_NEAR(count, 1000, 200);
    }
}

TEST(Util, AssertTracesTheCallersPosition) {
    EXPECT_EQ(captured([] { (Util::assert)(true, {"K", 12, "K", "m"}); }), "");
    EXPECT_EQ(captured([] { (Util::assert)(false, {"K", 12, "K", "m"}); }), "K:12: Assert in K::m\n");
    // Empty class and method names are printed as null.
    EXPECT_EQ(captured([] { (Util::assert)(false, {"K", 3, "", ""}); }), "K:3: Assert in null::null\n");
    util_test::Checker checker;
    // No position is passed in check, so file, line, class and method in the trace come from the
    // place of the call itself.
    std::string out = captured([&] { checker.check(); });
    EXPECT_EQ(out, "UtilTest:" + std::to_string(checker.line) + ": Assert in util_test.Checker::check\n");
}

TEST(Util, DumpShowsFieldsDownToTheDepth) {
    auto b = lang::make<Sample>();
    b->left = lang::make<Sample>();
    auto shared = lang::make<Sample>();
    auto twice = lang::make<Sample>();
    // The same object hangs on both links without forming a cycle. Its second appearance is still
    // shown as <recursion>, because the dump remembers each object it has met and not just the
    // ones it is currently inside.
    twice->left = shared;
    twice->right = shared;
    SelfLinked self;
    struct Row {
        const char* what;
        Dynamic value;
        int32_t depth;
        bool checkRecursion;
        std::string text;
    };
    // Each level of nesting uses up one unit of depth: at depth 1 the fields of b are shown but
    // the object in left becomes <limit>. A null link prints <null> even there. Without the
    // recursion check, only the depth ends the walk through a self-linked object.
    const Row rows[] = {
        {"null", Dynamic(), 1, true, "<null>"},
        {"number", Dynamic(2.5), 1, true, "2.5"},
        {"text without quotes", Dynamic("k"), 1, true, "k"},
        {"function", Dynamic(lang::DynamicFunction::fromCallable([](lang::DynamicArgs) { return Dynamic(); })), 1, true,
         "<function>"},
        {"depth 0", Dynamic(b), 0, true, "<limit>"},
        {"an instance in a field stops at the limit", Dynamic(b), 1, true,
         "a.B:{x:1, y:k, left:<limit>, right:<null>}"},
        {"one level further", Dynamic(b), 2, true,
         "a.B:{x:1, y:k, left:a.B:{x:1, y:k, left:<null>, right:<null>}, right:<null>}"},
        {"itself at any depth", Dynamic(self.sample), 9, true, "a.B:{x:1, y:k, left:<recursion>, right:<null>}"},
        {"itself without the check", Dynamic(self.sample), 2, false,
         "a.B:{x:1, y:k, left:a.B:{x:1, y:k, left:<limit>, right:<null>}, right:<null>}"},
        {"met in a sibling field", Dynamic(twice), 2, true,
         "a.B:{x:1, y:k, left:a.B:{x:1, y:k, left:<null>, right:<null>}, right:<recursion>}"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Util::dump(row.value, row.depth, row.checkRecursion), row.text);
    }
}

TEST(Util, ReachableByNameWithItsDefaults) {
    const lang::Class* util = lang::Class::resolve("com.dravik.Util");
    ASSERT_NE(util, nullptr);
    const Dynamic bounds[] = {Dynamic(4), Dynamic(4)};
    EXPECT_EQ(util->callMethod(nullptr, "rnd", bounds), Dynamic(4));
    // Only the value is passed, so the call relies on the defaults for the depth and the recursion
    // check.
    const Dynamic value[] = {Dynamic(lang::make<Sample>())};
    EXPECT_EQ(util->callMethod(nullptr, "dump", value), Dynamic("a.B:{x:1, y:k, left:<null>, right:<null>}"));
}
