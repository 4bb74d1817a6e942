// ecs/GenericListIterator.h
#pragma once

#include <utility>
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs {

const lang::Class& genericListIteratorClass();

// Forward walker over any of the framework's intrusive lists (elements with an owning `next`).
// It holds the element it returned last and reads that element's `next` only when asked, so a
// walk survives the removal of the element it stands on.
template <class T>
class GenericListIterator final : public lang::Object {
    LANG_CLASS(GenericListIterator)

    explicit GenericListIterator(lang::Ref<T> head)
        : m_start(std::move(head)) {}

    bool hasNext() const { return m_started ? previous && previous->next : static_cast<bool>(m_start); }
    // Null once the walk is over.
    T* next() {
        if (!m_started) {
            m_started = true;
            previous = std::move(m_start);
        } else if (previous) {
            previous = previous->next;
        }
        return previous.get();
    }

    lang::Ref<T> previous; // the element returned last

private:
    lang::Ref<T> m_start; // the start marker's link: the head given at construction
    bool m_started = false;
};

// Each element type has its own by-name members below the one class of every walker.
template <class T>
const lang::Class& GenericListIterator<T>::staticClass() {
    static const lang::Class& cls =
        lang::detail::registerVariant<GenericListIterator>(genericListIteratorClass(), [](auto& c) {
            c.template field<&GenericListIterator::previous>("previous")
                .template method<&GenericListIterator::next>("next")
                .template method<&GenericListIterator::hasNext>("hasNext");
        });
    return cls;
}

} // namespace ecs
