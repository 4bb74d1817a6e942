/*
 * Checks that a seed repeats its sequence and that the values spread evenly over the unit
 * interval, then checks point distances on a 3-4-5 triangle.
 */
#include <gtest/gtest.h>
#include <vector>
#include "platform/Random.h"
#include "platform/geom/Point.h"

using platform::Random;

TEST(Random, ASeedValueFixesTheSequenceInTheUnitInterval) {
    auto draw = [](uint64_t seedValue) {
        // Seeding inside the helper restarts the shared generator, so each draw is independent of
        // earlier ones.
        Random::setSeed(seedValue);
        std::vector<double> values;
        for (int i = 0; i < 10000; ++i) {
            values.push_back(Random::random());
        }
        return values;
    };
    const auto first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    double sum = 0;
    int buckets[10] = {};
    for (double v : first) {
        ASSERT_GE(v, 0.0);
        // This must stop the test: a value of 1.0 would index bucket 10, past the end.
        ASSERT_LT(v, 1.0);
        sum += v;
        ++buckets[static_cast<int>(v * 10)];
    }
    EXPECT_NEAR(sum / first.size(), 0.5, 0.02);
    for (int count : buckets) {
        // About 1000 of the 10000 values belong in each bucket, with a standard deviation of 30,
        // so 150 leaves five of them.
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(Point, DistanceAndLength) {
    using platform::geom::Point;
    EXPECT_DOUBLE_EQ(Point::distance(Point(1, 2), Point(4, 6)), 5);
    EXPECT_DOUBLE_EQ(Point::distance(Point(4, 6), Point(1, 2)), 5);
    EXPECT_DOUBLE_EQ(Point(-3, 4).get_length(), 5);
}
