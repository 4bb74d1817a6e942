#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ecs/InlineVector.h"

namespace {

// Long enough that a string's characters live on the heap and a lost move shows.
std::string text(int i) {
    return "element number " + std::to_string(i) + " of the vector, spelled out at length";
}

} // namespace

// Growing past the elements held in place, shrinking back, copying and assigning keep every
// element, in order, against a std::vector doing the same.
TEST(InlineVector, KeepsItsElementsInPlaceAndAfterGrowing) {
    ecs::InlineVector<std::string, 2> vector;
    std::vector<std::string> model;
    auto same = [&](const ecs::InlineVector<std::string, 2>& checked) {
        return std::vector<std::string>(checked.begin(), checked.end()) == model;
    };
    for (int i = 0; i < 9; ++i) {
        vector.emplace_back(text(i));
        model.push_back(text(i));
        ASSERT_TRUE(same(vector)) << i;
        ecs::InlineVector<std::string, 2> copy(vector);
        EXPECT_TRUE(same(copy)) << i;
    }
    vector[1] = std::move(vector.back());
    vector.pop_back();
    model[1] = model.back();
    model.pop_back();
    EXPECT_TRUE(same(vector));

    ecs::InlineVector<std::string, 2> assigned;
    assigned.emplace_back(text(100));
    assigned = vector;
    EXPECT_TRUE(same(assigned));
    while (!vector.empty()) {
        vector.pop_back();
        model.pop_back();
        ASSERT_TRUE(same(vector));
    }
    EXPECT_EQ(assigned.size(), 8u);
}
