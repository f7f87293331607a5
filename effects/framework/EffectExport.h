// Export marking of the effect classes and the check of their field layout.
#pragma once

#include <cstddef>

// Marks a class whose members, virtual table and type information the library exports.
#define QEL_IMGEFFECT_API __attribute__((visibility("default")))

// Fixes a field's offset in an effect object (vptr at 0, native pointer size), so the library
// and the program that uses it read the same bytes. offsetof on a class with virtual functions
// is conditionally supported; GCC and Clang give the ABI's answer.
#define QEL_EFFECT_FIELD_AT(Class, field, offset)                                                  \
    _Pragma("GCC diagnostic push")                                                                 \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") static_assert(                    \
            offsetof(Class, field) == (offset), #Class "::" #field " moved");                      \
    _Pragma("GCC diagnostic pop")
