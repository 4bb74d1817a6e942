// lang/Array.cpp
#include "lang/Array.h"

#include "lang/Registration.h"

// Makes Array reachable by name, with its constructor and length getter.
LANG_REGISTER(lang::Array, "Array", lang::Object,
              [](auto& c) { c.constructor().template property<&lang::Array::get_length>("length"); })
