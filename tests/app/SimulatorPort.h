// The station simulator's port as the only one the program's user has in use.
#pragma once
#include "DeviceSimulator.h"
#include "station/config/Config.h"
#include <string>

// The simulator's port reads with time-outs a busy machine meets: the simulator answers late then,
// and late replies must not report the station as gone; a silent station still fails after about
// a second.
constexpr DWORD kSimulatorReadTimeout = 250;          // between two bytes, ms
constexpr DWORD kSimulatorReadTimeoutConstant = 1000; // added to each read, ms

// Every port the machine lists but the simulator's is switched off for the user; the simulator's
// port gets the time-outs above.
inline void OnlySimulatorPort()
{
    {
        CConfig user(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
        const std::string simulator = "COM" + std::to_string(StationSimulator::kPort);
        const CString section = CConfig::MakeSection("Interface", simulator.c_str());
        user.SetInt(section, "ReadTimeout", kSimulatorReadTimeout);
        user.SetInt(section, "ReadTimeOutConstant", kSimulatorReadTimeoutConstant);
    }
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return;
    char name[256], port[64];
    for (DWORD i = 0;; i++)
    {
        DWORD cchName = sizeof(name), cbPort = sizeof(port), type = 0;
        if (::RegEnumValueA(hKey, i, name, &cchName, NULL, &type, (BYTE*)port, &cbPort) != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || std::string(port) == "COM" + std::to_string(StationSimulator::kPort))
            continue;
        CConfig user(HELVON_REGISTRY_KEY, HKEY_CURRENT_USER, 0);
        user.SetInt(CConfig::MakeSection("Interface", port), "UseInterface", 0);
    }
    ::RegCloseKey(hKey);
}
