// The expert flag as the start-up sets it from the command line, for frames a test makes itself.
#pragma once
#include "app/IRControlApp.h"

struct ExpertSwitch : CIRControlApp
{
    static void Set(CIRControlApp& app, LPCTSTR lpszCommandLine)
    {
        static_cast<ExpertSwitch&>(app).m_bExpertMode = IsExpertCommandLine(lpszCommandLine);
    }
};
