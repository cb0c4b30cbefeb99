// The application object of the program under test, for the tests that drive it.
#pragma once
#include "app/IRControlApp.h"

inline CIRControlApp& App()
{
    return *GetIRControlApp();
}
