// ecs/core/NodeListIterator.h
#pragma once

#include "ecs/core/Node.h"
#include "ecs/core/NodeList.h"
#include "lang/Ref.h"

namespace ecs::core {

// A forward walk over a node list. It reads the `next` of the node it returned last only when
// asked, so a walk survives the removal of the node it stands on and goes on through that node's
// kept link. The list keeps what it drops alive while the walk is open, so the walk holds plain
// pointers and changes no count on its way.
class NodeListIterator {
public:
    explicit NodeListIterator(const NodeList& list)
        : m_list(list.beginWalk())
        , m_keep(list.refCount() > 0 ? lang::Ref<const NodeList>(&list) : nullptr)
        , m_start(list.head.get()) {}
    NodeListIterator(const NodeListIterator& other)
        : m_list(other.m_list->beginWalk())
        , m_keep(other.m_keep)
        , m_start(other.m_start)
        , m_current(other.m_current)
        , m_started(other.m_started) {}
    NodeListIterator& operator=(const NodeListIterator&) = delete;
    ~NodeListIterator() { m_list->endWalk(); }

    bool hasNext() const { return m_started ? m_current && m_current->next : m_start != nullptr; }
    // Null once the walk is over.
    Node* next() {
        if (!m_started) {
            m_started = true;
            m_current = m_start;
        } else if (m_current) {
            m_current = m_current->next.get();
        }
        return m_current;
    }

private:
    const NodeList* m_list;
    lang::Ref<const NodeList> m_keep; // the list, when something owns it
    Node* m_start;                    // the head when the walk began
    Node* m_current = nullptr;        // the node returned last
    bool m_started = false;
};

inline NodeListIterator NodeList::iterator() const {
    return NodeListIterator(*this);
}

} // namespace ecs::core
