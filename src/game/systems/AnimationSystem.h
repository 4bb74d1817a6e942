// game/systems/AnimationSystem.h
#pragma once

#include <array>
#include <cstddef>
#include "ecs/tools/ListIteratingSystem.h"
#include "game/nodes/AnimationNode.h"
#include "lang/CallSite.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// Advances every animated view by the frame time, through the view's own update called by name.
class AnimationSystem : public ecs::tools::ListIteratingSystem {
    LANG_CLASS(AnimationSystem)
    AnimationSystem();

    void update(double time) override;
    // node is a AnimationNode.
    virtual void updateNode(ecs::core::Node* node, double time);

private:
    static constexpr int kNodesAhead = 4;

    // Asks for the memory of the view of a node some places ahead.
    void fetch(const ecs::core::Node& ahead) const;
    // Calls the node's view's update by name.
    void animate(ecs::core::Node* node, double time);
    // Whether update by name on a view of this class is SpriteAnimation's own.
    bool updatesDirectly(const lang::Class& cls) const;
    // The same for a class not seen lately, kept for the next views of it.
    bool learn(const lang::Object& view, const lang::Class& cls);

    lang::CallSite m_update{"update"};
    // The view classes seen whose update by name is SpriteAnimation's: a view of one is updated
    // by a plain virtual call, the call the by-name one makes.
    std::array<const lang::Class*, 4> m_direct{};
    size_t m_nextDirect = 0;
    const lang::Class* m_other = nullptr; // the class learnt last that is not one of them
    // Where a sprite animation's update fields lie from its start: fetched ahead with its first line.
    ptrdiff_t m_fieldsOffset = 64;
};

} // namespace com::dravik::zantrovel::systems
