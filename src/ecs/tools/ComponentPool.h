// ecs/tools/ComponentPool.h
#pragma once

#include <vector>
#include "ecs/ClassMap.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::tools {

// Class-level stacks of spare component instances, one per component class, shared by the whole
// program. Instances come back out with the field values they went in with.
class ComponentPool final : public lang::Object {
    LANG_CLASS(ComponentPool)
    using Pool = std::vector<lang::Ref<lang::Object>>;

    // The spare instance given back last, or a new one made with every constructor default.
    static lang::Ref<lang::Object> get(const lang::Class& componentClass);
    // To the pool of the instance's own run-time class; null is ignored.
    static void dispose(const lang::Ref<lang::Object>& component);
    static void empty();
    static Pool& getPool(const lang::Class& componentClass);

    static lang::Ref<ClassMap> pools; // component class to its pool
};

} // namespace ecs::tools
