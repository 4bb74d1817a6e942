// Small registered components and node classes that the ecs tests work on.
#pragma once

#include <string>
#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace fixture {

class Position : public lang::Object {
    LANG_CLASS(Position)
    double x = 0;
    double y = 0;
};

class Motion : public lang::Object {
    LANG_CLASS(Motion)
    double speed = 1;
};

class Health : public lang::Object {
    LANG_CLASS(Health)
    int value = 100;
};

class FastMotion : public Motion {
    LANG_CLASS(FastMotion)
};

// Position and Motion.
class MoveNode : public ecs::core::Node {
    LANG_CLASS(MoveNode)
    lang::Ref<Position> position;
    lang::Ref<Motion> motion;
    static lang::Ref<ecs::ClassMap> _getComponents();
};

// Position alone.
class PlaceNode : public ecs::core::Node {
    LANG_CLASS(PlaceNode)
    lang::Ref<Position> position;
    static lang::Ref<ecs::ClassMap> _getComponents();
};

// Health alone.
class HealthNode : public ecs::core::Node {
    LANG_CLASS(HealthNode)
    lang::Ref<Health> health;
    static lang::Ref<ecs::ClassMap> _getComponents();
};

// No components: every entity matches.
class AnyNode : public ecs::core::Node {
    LANG_CLASS(AnyNode)
    static lang::Ref<ecs::ClassMap> _getComponents();
};

// Position and Motion, under whatever component map a test puts in `components`.
class LateNode : public ecs::core::Node {
    LANG_CLASS(LateNode)
    lang::Ref<Position> position;
    lang::Ref<Motion> motion;
    static lang::Ref<ecs::ClassMap> components;
    static lang::Ref<ecs::ClassMap> _getComponents() { return components; }
};

// A node class without _getComponents.
class BareNode : public ecs::core::Node {
    LANG_CLASS(BareNode)
};

// A node for sorting tests: a key and a label, set by hand.
class KeyNode : public ecs::core::Node {
    LANG_CLASS(KeyNode)
    int key = 0;
    std::string label;
};

} // namespace fixture
