// lang/Iterator.cpp
#include "lang/Iterator.h"

#include "lang/Registration.h"

// Registers the walk during static initialization, so callers can step it by name.
LANG_REGISTER(lang::Iterator, "Iterator", lang::Object, [](auto& c) {
    c.template method<&lang::Iterator::hasNext>("hasNext").template method<&lang::Iterator::next>("next");
})
