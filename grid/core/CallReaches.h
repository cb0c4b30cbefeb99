// Whether a call of pObject->Function() reaches Class::Function itself and no override of it, so
// that a walk over many cells may do what that function would. GCC answers: a pointer to a member
// function bound to an object converts to the function a call reaches (an override in a second
// base's place reaches a thunk, which differs as well). It resolves only an &Class::Function
// converted where it is written, hence a macro, with the conversion's warning silenced there.
#pragma once

typedef void (*GXFunctionAddress)();

// clang-format off
#define GX_CALL_REACHES(pObject, Class, Function)                                                  \
    [&]() -> bool {                                                                                \
        _Pragma("GCC diagnostic push")                                                             \
        _Pragma("GCC diagnostic ignored \"-Wpmf-conversions\"")                                    \
        return (GXFunctionAddress)((pObject)->*(&Class::Function)) ==                              \
               (GXFunctionAddress)(&Class::Function);                                              \
        _Pragma("GCC diagnostic pop")                                                              \
    }()
// clang-format on
