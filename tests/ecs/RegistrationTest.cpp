/*
 * Checks the class registry against a table of dotted names and the name of the base each class
 * should have. It needs no objects: a name is resolved to its class, and that class is asked for
 * its base.
 */
#include <gtest/gtest.h>
#include "lang/Class.h"

// The framework's classes are found by their dotted names, below the right bases.
TEST(Registration, EveryFrameworkClassResolvesByItsDottedName) {
    struct Row {
        const char* name;
        const char* base;
    };
    // The base given is the direct one, not just some ancestor: ecs.tools.ListIteratingSystem must
    // name ecs.core.System, although Object lies further up.
    const Row rows[] = {
        {"ecs.ClassMap", "Object"},
        {"ecs.GenericListIterator", "Object"},
        {"ecs.signals.ListenerNode", "Object"},
        {"ecs.signals.ListenerNodePool", "Object"},
        {"ecs.signals.SignalBase", "Object"},
        {"ecs.signals.Signal0", "ecs.signals.SignalBase"},
        {"ecs.signals.Signal1", "ecs.signals.SignalBase"},
        {"ecs.signals.Signal2", "ecs.signals.SignalBase"},
        {"ecs.core.System", "Object"},
        {"ecs.core.SystemList", "Object"},
        {"ecs.core.Engine", "Object"},
        {"ecs.core.Entity", "Object"},
        {"ecs.core.EntityList", "Object"},
        {"ecs.core.Node", "Object"},
        {"ecs.core.NodeList", "Object"},
        {"ecs.core.NodePool", "Object"},
        {"ecs.core.IFamily", "Object"},
        {"ecs.core.ComponentMatchingFamily", "ecs.core.IFamily"},
        {"ecs.tick.ITickProvider", "Object"},
        {"ecs.tick.FrameTickProvider", "ecs.tick.ITickProvider"},
        {"ecs.tools.ListIteratingSystem", "ecs.core.System"},
        {"ecs.tools.ComponentPool", "Object"},
        {"ecs.fsm.EntityStateMachine", "Object"},
        {"ecs.fsm.EntityState", "Object"},
        {"ecs.fsm.StateComponentMapping", "Object"},
        {"ecs.fsm.IComponentProvider", "Object"},
        {"ecs.fsm.ComponentInstanceProvider", "ecs.fsm.IComponentProvider"},
        {"ecs.fsm.ComponentTypeProvider", "ecs.fsm.IComponentProvider"},
        {"ecs.fsm.ComponentSingletonProvider", "ecs.fsm.IComponentProvider"},
        {"ecs.fsm.DynamicComponentProvider", "ecs.fsm.IComponentProvider"},
    };
    for (const Row& row : rows) {
        // Adds the class name to a failure message, since the checks below share the same lines
        // for the whole table.
        SCOPED_TRACE(row.name);
        const lang::Class* cls = lang::Class::resolve(row.name);
        // The pointers are used right after, so a null must end the test here; a wrong base name
        // only fails its row and lets the loop go on.
        ASSERT_NE(cls, nullptr);
        ASSERT_NE(cls->base(), nullptr);
        EXPECT_EQ(cls->base()->name(), row.base);
    }
}
