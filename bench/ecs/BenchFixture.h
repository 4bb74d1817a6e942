// Components and node classes for the entity framework benchmarks. Each benchmark program
// includes this once, so the registrations below live in exactly one translation unit.
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/Slab.h"
#include "ecs/core/Node.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace bench {

// An entity holding this and Motion matches MoveNode and PlaceNode at once. The walk benchmark
// adds Motion's values here on every pass, so x and y keep growing through a run.
class Position : public lang::Object {
    LANG_CLASS(Position)
    ECS_SLAB_ALLOCATED
    double x = 0;
    double y = 0;
};

class Motion : public lang::Object {
    LANG_CLASS(Motion)
    ECS_SLAB_ALLOCATED
    double vx = 1;
    double vy = 1;
};

// Plain components C to F, to give entities up to six.
#define BENCH_COMPONENT(Name)                                                                                          \
    class Name : public lang::Object {                                                                                 \
        LANG_CLASS(Name)                                                                                               \
        ECS_SLAB_ALLOCATED                                                                                             \
        int value = 0;                                                                                                 \
    };
BENCH_COMPONENT(C)
BENCH_COMPONENT(D)
BENCH_COMPONENT(E)
BENCH_COMPONENT(F)
#undef BENCH_COMPONENT

inline lang::Ref<ecs::ClassMap> componentMap(std::initializer_list<std::pair<const lang::Class*, const char*>> pairs) {
    // The class pointers are dereferenced as the pairs go in, so none may be null. An empty list
    // gives an empty map.
    auto map = lang::make<ecs::ClassMap>();
    for (auto [cls, field] : pairs) {
        map->set(*cls, lang::Dynamic(field));
    }
    return map;
}

// Position and Motion: the list the walk benchmark goes through.
class MoveNode : public ecs::core::Node {
    LANG_CLASS(MoveNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<Position> position;
    lang::Ref<Motion> motion;
    static lang::Ref<ecs::ClassMap> _getComponents() {
        // Built on the first call and kept in a function-local static, so later calls hand back
        // the same map without building it again. A change made through the result would therefore
        // show up for later callers too.
        static auto map = componentMap({{&Position::staticClass(), "position"}, {&Motion::staticClass(), "motion"}});
        return map;
    }
};

// Needs a subset of MoveNode's components: when an entity with both loses its Motion, MoveNode no
// longer fits it but PlaceNode still does.
class PlaceNode : public ecs::core::Node {
    LANG_CLASS(PlaceNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<Position> position;
    static lang::Ref<ecs::ClassMap> _getComponents() {
        static auto map = componentMap({{&Position::staticClass(), "position"}});
        return map;
    }
};

// Shares Motion with MoveNode. For an entity with Position, Motion and C, taking Motion away
// concerns just these two of the five families.
class MotionCNode : public ecs::core::Node {
    LANG_CLASS(MotionCNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<Motion> motion;
    lang::Ref<C> c;
    static lang::Ref<ecs::ClassMap> _getComponents() {
        static auto map = componentMap({{&Motion::staticClass(), "motion"}, {&C::staticClass(), "c"}});
        return map;
    }
};

// Shares nothing with Position, Motion and C, so an entity with just those never fills it. In the
// entity-life benchmark it fits the entities with six components and not those with two.
class DefNode : public ecs::core::Node {
    LANG_CLASS(DefNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<D> d;
    lang::Ref<E> e;
    lang::Ref<F> f;
    static lang::Ref<ecs::ClassMap> _getComponents() {
        static auto map = componentMap({{&D::staticClass(), "d"}, {&E::staticClass(), "e"}, {&F::staticClass(), "f"}});
        return map;
    }
};

// Takes one component from each of three other families. Position and C alone do not fill it,
// because E is needed as well.
class MixNode : public ecs::core::Node {
    LANG_CLASS(MixNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<Position> position;
    lang::Ref<C> c;
    lang::Ref<E> e;
    static lang::Ref<ecs::ClassMap> _getComponents() {
        static auto map =
            componentMap({{&Position::staticClass(), "position"}, {&C::staticClass(), "c"}, {&E::staticClass(), "e"}});
        return map;
    }
};

// A node with a sort key, filled by hand.
class KeyNode : public ecs::core::Node {
    // Defines no _getComponents of its own: the sort benchmark makes these nodes itself, adds them
    // to a bare NodeList and rewrites the keys between sorts. Keys there run from 0 to count - 1,
    // so the comparison can subtract two of them without overflow.
    LANG_CLASS(KeyNode)
    ECS_SLAB_ALLOCATED
    int key = 0;
};

} // namespace bench

LANG_REGISTER(bench::Position, "bench.Position", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::Motion, "bench.Motion", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::C, "bench.C", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::D, "bench.D", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::E, "bench.E", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::F, "bench.F", lang::Object, [](auto& c) { c.constructor(); })
LANG_REGISTER(bench::MoveNode, "bench.MoveNode", ecs::core::Node, [](auto& c) {
    // The type of c is deduced, so the word template is needed before field and staticMethod for
    // the angle brackets to parse. The names registered here are the strings the component map
    // holds: Position maps to "position" there and the field is "position" here, so rename both
    // together.
    c.constructor()
        .template field<&bench::MoveNode::position>("position")
        .template field<&bench::MoveNode::motion>("motion")
        .template staticMethod<&bench::MoveNode::_getComponents>("_getComponents");
})
LANG_REGISTER(bench::PlaceNode, "bench.PlaceNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&bench::PlaceNode::position>("position")
        .template staticMethod<&bench::PlaceNode::_getComponents>("_getComponents");
})
LANG_REGISTER(bench::MotionCNode, "bench.MotionCNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&bench::MotionCNode::motion>("motion")
        .template field<&bench::MotionCNode::c>("c")
        .template staticMethod<&bench::MotionCNode::_getComponents>("_getComponents");
})
LANG_REGISTER(bench::DefNode, "bench.DefNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&bench::DefNode::d>("d")
        .template field<&bench::DefNode::e>("e")
        .template field<&bench::DefNode::f>("f")
        .template staticMethod<&bench::DefNode::_getComponents>("_getComponents");
})
LANG_REGISTER(bench::MixNode, "bench.MixNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&bench::MixNode::position>("position")
        .template field<&bench::MixNode::c>("c")
        .template field<&bench::MixNode::e>("e")
        .template staticMethod<&bench::MixNode::_getComponents>("_getComponents");
})
LANG_REGISTER(bench::KeyNode, "bench.KeyNode", ecs::core::Node, [](auto& c) { c.constructor(); })
