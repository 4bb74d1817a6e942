#include <gtest/gtest.h>
#include "game/common/GameConfig.h"
#include "lang/Class.h"
#include "lang/Error.h"

// The playfield is unset until the game class sizes it from the stage; made by name it is the same.
TEST(GameConfig, StartsWithAnEmptyPlayfield) {
    const lang::Class* cls = lang::Class::resolve("com.dravik.zantrovel.common.GameConfig");
    ASSERT_NE(cls, nullptr);
    auto config = cls->createInstance();
    EXPECT_EQ(cls->getField(*config, "width"), lang::Dynamic(0));
    EXPECT_EQ(cls->getField(*config, "height"), lang::Dynamic(0));
}

// The classes of named constants are known by name but have no instances and no members.
TEST(GameConstants, AreRegisteredByNameWithoutInstances) {
    for (const char* name : {"com.dravik.zantrovel.systems.SystemPriorities", "com.dravik.zantrovel.common.GameStates",
                             "com.dravik.zantrovel.common.DisplayDepths"}) {
        const lang::Class* cls = lang::Class::resolve(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->name(), name);
        EXPECT_EQ(cls->base(), &lang::Object::staticClass()) << name;
        EXPECT_TRUE(cls->fields().empty()) << name;
        EXPECT_THROW(cls->createInstance(), lang::Error) << name;
    }
}
