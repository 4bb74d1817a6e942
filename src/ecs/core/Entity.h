// ecs/core/Entity.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "ecs/ClassMap.h"
#include "ecs/InlineVector.h"
#include "ecs/signals/Signal2.h"
#include "ecs/Slab.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class Engine;
class Node;

// A named bag of components, at most one per component class, that announces every change.
// The entity owns its components; its engine list links it through `previous` and `next`.
// Entities are shared by Ref (lang::make<Entity>()).
class Entity : public lang::Object {
    LANG_CLASS(Entity)
    ECS_SLAB_ALLOCATED
    using ComponentSignal = signals::Signal2<Entity*, const lang::Class&>;
    using NameSignal = signals::Signal2<Entity*, const std::string&>;

    // No name, or an empty one, takes the next automatic name, "_entity" and a counter.
    Entity();
    explicit Entity(std::string name);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() override;

    // An automatic name is spelled out on the first request only.
    const std::string& get_name() const {
        if (m_automatic && m_name.empty()) {
            spellName();
        }
        return m_name;
    }
    // The engine's name index follows through nameChanged.
    std::string set_name(std::string value);
    // Whether the name is still the automatic one; its counter value, spelled or not.
    bool hasAutomaticName() const { return m_automatic; }
    int32_t automaticNumber() const { return m_number; }
    // "_entity" + number, and back: the number of a name spelled exactly so.
    static std::string automaticName(int32_t number);
    static std::optional<int32_t> automaticNumberOf(std::string_view name);
    // Whether some counter value was given to two entities (nameCount was set back).
    static bool numbersRepeat() { return s_numbersRepeat; }

    // Held under the component's own class, or under the class given; replaces one of that class.
    Entity& add(const lang::Ref<lang::Object>& component);
    Entity& add(const lang::Ref<lang::Object>& component, const lang::Class& componentClass);
    // The removed component, or null.
    lang::Ref<lang::Object> remove(const lang::Class& componentClass);
    lang::Ref<lang::Object> get(const lang::Class& componentClass) const;
    // The component held under T's class, as a T ("Invalid Cast" if it is another class).
    template <class T>
    lang::Ref<T> get() const {
        const lang::Dynamic* value = components.find(T::staticClass());
        return value ? value->as<T>() : nullptr;
    }
    bool has(const lang::Class& componentClass) const { return components.exists(componentClass); }
    std::vector<lang::Ref<lang::Object>> getAll() const;

    // Automatic names given so far in this run.
    static int32_t nameCount;

    ComponentSignal componentAdded;
    ComponentSignal componentRemoved;
    NameSignal nameChanged;
    Entity* previous = nullptr;
    lang::Ref<Entity> next;
    ClassMap components;

private:
    friend class Engine;
    friend class ComponentMatchingFamily;
    friend class EntityNameIndex;
    void spellName() const;
    void takeAutomaticName();

    mutable std::string m_name; // empty until asked for while the name is automatic
    int32_t m_number = 0;
    bool m_automatic = false;
    // Its node in a family that has a member bit; `family` tells a family that since forgot it.
    struct FamilyNode {
        uint64_t bit;
        uint64_t family;
        Node* node;
    };

    // One for each bit of m_familyBits: the first few in place, so that most entities allocate none.
    FamilyNode* familyNode(uint64_t bit) {
        for (FamilyNode& held : m_familyNodes) {
            if (held.bit == bit) {
                return &held;
            }
        }
        return nullptr;
    }
    const FamilyNode* familyNode(uint64_t bit) const { return const_cast<Entity*>(this)->familyNode(bit); }
    void addFamilyNode(const FamilyNode& held) { m_familyNodes.emplace_back(held); }
    // The last one fills the gap.
    void removeFamilyNode(FamilyNode* held) {
        *held = m_familyNodes.back();
        m_familyNodes.pop_back();
    }

    Engine* m_engine = nullptr; // the engine whose list holds the entity
    uint64_t m_familyBits = 0;  // the member bits of the families that may hold it
    InlineVector<FamilyNode, 4> m_familyNodes;
    size_t m_nameSlot = SIZE_MAX; // its place among the arrivals of an engine's name index
    static int64_t s_highestNumber;
    static bool s_numbersRepeat;
};

} // namespace ecs::core
