#include <gtest/gtest.h>
#include "game/common/GameConfig.h"
#include "lang/Class.h"

// The playfield is unset until the game class sizes it from the stage; made by name it is the same.
TEST(GameConfig, StartsWithAnEmptyPlayfield) {
    const lang::Class* cls = lang::Class::resolve("com.dravik.zantrovel.common.GameConfig");
    ASSERT_NE(cls, nullptr);
    auto config = cls->createInstance();
    EXPECT_EQ(cls->getField(*config, "width"), lang::Dynamic(0));
    EXPECT_EQ(cls->getField(*config, "height"), lang::Dynamic(0));
}
