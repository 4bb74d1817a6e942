// Walks a table of members of one object by name: reads, writes and calls each.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "lang/Array.h"
#include "lang/Class.h"
#include "lang/StringMap.h"
#include "platform/geom/PointObject.h"

namespace bynamewalk {

enum class Access {
    Read,  // read only: an object held in place, a property, a constant
    Write, // read, write (the value given, else what was read) and read again
    Call,  // call with the arguments
};

struct Member {
    const char* name;
    Access access;
    std::vector<lang::Dynamic> args = {}; // Write: the one value to write; Call: the arguments
    std::optional<lang::Dynamic> result = std::nullopt;
};

// Lists, maps and points are read as new objects each time, so they compare by content.
inline bool same(const lang::Dynamic& a, const lang::Dynamic& b) {
    auto both = [&](const lang::Class& cls) { return cls.isInstance(a.asObject()) && cls.isInstance(b.asObject()); };
    if (a.kind() == lang::Dynamic::Kind::Object && b.kind() == lang::Dynamic::Kind::Object) {
        if (both(lang::Array::staticClass())) {
            const auto& left = a.as<lang::Array>()->items;
            const auto& right = b.as<lang::Array>()->items;
            return std::equal(left.begin(), left.end(), right.begin(), right.end(), same);
        }
        if (both(platform::geom::PointObject::staticClass())) {
            return a.as<platform::geom::PointObject>()->value() == b.as<platform::geom::PointObject>()->value();
        }
        if (both(lang::StringMap::staticClass())) {
            const auto& left = a.as<lang::StringMap>()->entries;
            const auto& right = b.as<lang::StringMap>()->entries;
            return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](const auto& l, const auto& r) {
                return l.first == r.first && same(l.second, r.second);
            });
        }
    }
    return a == b;
}

// target null: class-level members of cls.
inline void walk(const lang::Class& cls, lang::Object* target, const std::vector<Member>& members) {
    for (const Member& member : members) {
        SCOPED_TRACE(cls.name() + "." + member.name);
        auto read = [&] { return target ? cls.getField(*target, member.name) : cls.getStaticField(member.name); };
        switch (member.access) {
        case Access::Read:
            EXPECT_NO_THROW(read());
            break;
        case Access::Write: {
            lang::Dynamic value;
            ASSERT_NO_THROW(value = member.args.empty() ? read() : member.args[0]);
            if (target) {
                ASSERT_NO_THROW(cls.setField(*target, member.name, value));
            } else {
                ASSERT_NO_THROW(cls.setStaticField(member.name, value));
            }
            EXPECT_TRUE(same(read(), value)) << read().toString() << " after writing " << value.toString();
            break;
        }
        case Access::Call: {
            lang::Dynamic result;
            ASSERT_NO_THROW(result = cls.callMethod(target, member.name, member.args));
            if (member.result) {
                EXPECT_TRUE(same(result, *member.result)) << result.toString();
            }
            break;
        }
        }
    }
}

inline void walk(lang::Object& target, const std::vector<Member>& members) {
    walk(target.getClass(), &target, members);
}

} // namespace bynamewalk
