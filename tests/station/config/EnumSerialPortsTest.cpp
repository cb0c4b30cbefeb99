// COM-port enumeration through a system whose device lists the test hands in; the busy-port
// filter on the harness's real COM pairs; and what Wine itself lists.
#include "ProgramKey.h"
#include "station/config/EnumSerialPorts.h"
#include <setupapi.h>
#include <iostream>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// One row of the device list a test hands in. Its position in FakeSystem::devices is the index the
// walk asks for, and a NULL text makes GetProperty fail for that property, whereas "" is a
// property that exists but is empty.
struct FakeDevice
{
    const char* path;
    const char* friendlyName; // NULL: the property is missing
    const char* description;
    const char* location;
};

// A system with a Windows version, a setup library and a DOS device list chosen by the test.
class FakeSystem : public CSerialEnumSystem
{
  public:
    FakeSystem()
    {
        // The fake setup functions are plain static callbacks without an object, so they reach the
        // test's settings through this pointer. Keep one FakeSystem alive at a time: a second
        // would take over the callbacks of the first.
        s_pCurrent = this;
    }
    ~FakeSystem() override
    {
        s_pCurrent = NULL;
    }

    // The defaults lead to the setup library. Major version 4 on the NT platform leads to the DOS
    // device names instead, and version 4 with VER_PLATFORM_WIN32_WINDOWS to the hardware tree in
    // the registry.
    DWORD majorVersion = 10;
    DWORD platform = VER_PLATFORM_WIN32_NT;
    bool versionFails = false;
    bool loadFails = false;
    // Name of the one setup function GetDllEntry pretends not to find.
    std::string missingEntry;
    bool classDevsFails = false;
    std::vector<FakeDevice> devices;
    // Error left behind when the walk runs past the last device. ERROR_NO_MORE_ITEMS is the normal
    // end; another code plays a walk that breaks off after the listed devices.
    DWORD enumErrorAtEnd = ERROR_NO_MORE_ITEMS;
    // Index of the device whose detail call fails; -1 matches no index, so no call fails.
    int detailFailsAt = -1;
    std::string dosDevices; // names separated by '|'
    // Owned by the test, which must keep it open during the enumeration and close it itself.
    HKEY hardwareTree = NULL;
    // Full device paths such as \\.\COM5, not bare port names, since IsPortFree compares them
    // exactly.
    std::vector<std::string> busyPorts;
    // The counters run on over repeated calls with the same system, so a test has to read them
    // before it enumerates again. A refused load is not counted.
    int loads = 0, frees = 0, destroys = 0;
    DWORD detailCbSize = 0;

    BOOL GetOsVersion(OSVERSIONINFOA& info) override
    {
        // The error code set here is 1, which is what the test for a failed version query expects
        // to see in the message.
        if (versionFails)
        {
            ::SetLastError(ERROR_INVALID_FUNCTION);
            return FALSE;
        }
        info.dwMajorVersion = majorVersion;
        info.dwPlatformId = platform;
        return TRUE;
    }
    HMODULE LoadDll(LPCSTR name) override
    {
        EXPECT_STREQ("SetupApi.dll", name);
        if (loadFails)
            return NULL;
        loads++;
        return kModule;
    }
    FARPROC GetDllEntry(HMODULE hModule, LPCSTR name) override
    {
        EXPECT_EQ(kModule, hModule);
        // The module still counts as loaded when an entry is missing, so the caller must free it
        // all the same.
        if (missingEntry == name)
            return NULL;
        // The functions have different signatures, so each is stored as a plain void function
        // pointer and cast to FARPROC on return. A name outside this table gives NULL, just like a
        // missing entry.
        const struct
        {
            const char* name;
            void (*proc)(void);
        } entries[] = {{"SetupDiDestroyDeviceInfoList", reinterpret_cast<void (*)(void)>(&Destroy)},
                       {"SetupDiGetClassDevsA", reinterpret_cast<void (*)(void)>(&GetClassDevs)},
                       {"SetupDiEnumDeviceInterfaces", reinterpret_cast<void (*)(void)>(&EnumInterfaces)},
                       {"SetupDiGetDeviceInterfaceDetailA", reinterpret_cast<void (*)(void)>(&GetDetail)},
                       {"SetupDiGetDeviceRegistryPropertyA", reinterpret_cast<void (*)(void)>(&GetProperty)}};
        for (const auto& e : entries)
            if (strcmp(e.name, name) == 0)
                return reinterpret_cast<FARPROC>(e.proc);
        return NULL;
    }
    void FreeDll(HMODULE hModule) override
    {
        EXPECT_EQ(kModule, hModule);
        frees++;
    }
    DWORD QueryDosDevices(LPSTR buffer, DWORD size) override
    {
        // Builds the double-terminated list of the Windows call: "COM7|LPT1|COM8" becomes COM7,
        // LPT1 and COM8, each ended by a NUL, plus one closing NUL, 16 bytes in all. An empty
        // setting still yields two NULs and the length 2, so it is not mistaken for a failure.
        std::string list = dosDevices;
        for (char& c : list)
            if (c == '|')
                c = '\0';
        list += '\0';
        list += '\0';
        // As with the Windows call, 0 means failure, here a buffer too small for the whole list;
        // nothing is copied then.
        if (list.size() > size)
            return 0;
        memcpy(buffer, list.data(), list.size());
        return DWORD(list.size());
    }
    // Ports named busy are held by "another program"; the rest are really opened. Wine lets a
    // serial port be opened twice without sharing, so a held port cannot stand in for one.
    BOOL IsPortFree(LPCSTR devicePath) override
    {
        for (const std::string& busy : busyPorts)
            if (busy == devicePath)
                return FALSE;
        // A port that is not named busy goes to the real check, so one that does not exist on the
        // machine is not reported as free.
        return CSerialEnumSystem::IsPortFree(devicePath);
    }
    LONG OpenHardwareTree(HKEY* phKey) override
    {
        if (hardwareTree == NULL)
            return ERROR_FILE_NOT_FOUND;
        // Opening with no subkey gives a second handle to the same key, so the caller can close
        // its handle without closing the test's.
        return ::RegOpenKeyExA(hardwareTree, NULL, 0, KEY_READ, phKey);
    }

  private:
    // Set by the constructor and cleared by the destructor; the callbacks below use it unchecked,
    // so they may run only while a FakeSystem exists.
    static inline FakeSystem* s_pCurrent = NULL;
    // Made-up handle values that are compared but never passed to Windows. They show that the code
    // under test hands back exactly the handles it was given.
    static inline const HMODULE kModule = reinterpret_cast<HMODULE>(0x5E7A0000);
    static inline const HDEVINFO kDevInfo = reinterpret_cast<HDEVINFO>(0x5EED);

    static BOOL WINAPI Destroy(HDEVINFO h)
    {
        EXPECT_EQ(kDevInfo, h);
        s_pCurrent->destroys++;
        return TRUE;
    }
    static HDEVINFO WINAPI GetClassDevs(const GUID* guid, PCSTR, HWND, DWORD flags)
    {
        // Only the first field of the GUID is compared. The flags must match exactly, so asking
        // for absent devices as well would fail the test.
        EXPECT_EQ(0x86e0d1e0u, guid->Data1);
        EXPECT_EQ(DWORD(DIGCF_PRESENT | DIGCF_DEVICEINTERFACE), flags);
        if (s_pCurrent->classDevsFails)
        {
            ::SetLastError(ERROR_ACCESS_DENIED);
            // Failure is INVALID_HANDLE_VALUE here, not NULL. No list exists then, so none may be
            // destroyed.
            return INVALID_HANDLE_VALUE;
        }
        return kDevInfo;
    }
    static BOOL WINAPI EnumInterfaces(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD index,
                                      PSP_DEVICE_INTERFACE_DATA data)
    {
        if (index >= s_pCurrent->devices.size())
        {
            ::SetLastError(s_pCurrent->enumErrorAtEnd);
            return FALSE;
        }
        // The index travels in the Reserved field to GetDetail, which passes it on in DevInst to
        // GetProperty. That is how the later calls find their row in devices, so the caller must
        // hand the same records on unchanged.
        data->Reserved = index;
        return TRUE;
    }
    static BOOL WINAPI GetDetail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data,
                                 PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD,
                                 PSP_DEVINFO_DATA devInfo)
    {
        // Noted before the failure check, so the announced size is known even when the detail call
        // fails.
        s_pCurrent->detailCbSize = detail->cbSize;
        if (int(data->Reserved) == s_pCurrent->detailFailsAt)
        {
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        const char* path = s_pCurrent->devices[data->Reserved].path;
        // The path starts after the cbSize field, and the strict comparison leaves room for the
        // terminating NUL. For the path "a" that is 1 + 4, so the size must be at least 6.
        EXPECT_LT(strlen(path) + offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath), size_t(size));
        strcpy(detail->DevicePath, path);
        devInfo->DevInst = DWORD(data->Reserved);
        return TRUE;
    }
    static BOOL WINAPI GetProperty(HDEVINFO, PSP_DEVINFO_DATA devInfo, DWORD property, PDWORD type,
                                   PBYTE buffer, DWORD size, PDWORD)
    {
        const FakeDevice& device = s_pCurrent->devices[devInfo->DevInst];
        const char* text = property == SPDRP_FRIENDLYNAME           ? device.friendlyName
                           : property == SPDRP_DEVICEDESC           ? device.description
                           : property == SPDRP_LOCATION_INFORMATION ? device.location
                                                                    : NULL;
        // Both a NULL text and a property other than these three end up here as a missing
        // property.
        if (text == NULL)
        {
            ::SetLastError(ERROR_INVALID_DATA);
            return FALSE;
        }
        *type = REG_SZ;
        // Cuts a text that is too long to size - 1 characters and still terminates it.
        lstrcpynA(reinterpret_cast<LPSTR>(buffer), text, int(size));
        return TRUE;
    }
};

// Writes one line per port: name, friendly name, description, "USB" or "-", and device path.
// Comparing the whole text checks the number of ports, their order and every field printed at
// once.
std::string Describe(const CSerInfoArray& ports)
{
    std::string text;
    for (int i = 0; i < ports.GetSize(); i++)
    {
        const SSerInfo& p = ports[i];
        text += std::string(p.strPortName) + "|" + std::string(p.strFriendlyName) + "|" +
                std::string(p.strPortDesc) + "|" + (p.bUsbDevice ? "USB" : "-") + "|" +
                std::string(p.strDevPath) + "\n";
    }
    return text;
}
} // namespace

// Six devices give four ports: a device lacking its friendly name or its description is dropped,
// while a missing location merely means "not USB". The location match is case-sensitive, so "USB
// Serial Converter" marks COM3 and "usb lower case" leaves COM12 unmarked.
TEST(EnumSerialPorts, SetupApiNamesDescriptionsAndUsbLocations)
{
    FakeSystem system;
    system.devices = {
        {"\\\\?\\acpi#pnp0501#1", "Communications Port (COM1)", "Communications Port", "serial bus"},
        {"\\\\?\\usb#vid_0403#a", "USB Serial Port (COM3)", "USB Serial Port", "USB Serial Converter"},
        {"\\\\?\\usb#vid_0403#b", "QM240D (COM12)", "QM240D", "usb lower case"},
        {"\\\\?\\usb#vid_0403#c", "Pendix2004 (COM7)", "Pendix2004", NULL},
        {"\\\\?\\no#friendly", NULL, "Communications Port", "USB"},
        {"\\\\?\\no#description", "Modem (COM9)", NULL, "USB"},
    };
    CSerInfoArray ports;
    CString error;
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_STREQ("", error);
    EXPECT_EQ("COM1|Communications Port (COM1)|Communications Port|-|\\\\?\\acpi#pnp0501#1\n"
              "COM3|USB Serial Port (COM3)|USB Serial Port|USB|\\\\?\\usb#vid_0403#a\n"
              "COM12|QM240D (COM12)|QM240D|-|\\\\?\\usb#vid_0403#b\n"
              "COM7|Pendix2004 (COM7)|Pendix2004|-|\\\\?\\usb#vid_0403#c\n",
              Describe(ports));
    EXPECT_EQ(1, system.loads);
    EXPECT_EQ(1, system.frees);
    EXPECT_EQ(1, system.destroys);
    // The detail record is announced with its size on this build.
    EXPECT_EQ(DWORD(sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)), system.detailCbSize);
#ifdef _WIN64
    // The structure is a 4-byte size plus one character: 5 bytes when packed in a 32-bit build, 8
    // with the padding of a 64-bit build. The real library rejects other values.
    EXPECT_EQ(8u, system.detailCbSize);
#else
    EXPECT_EQ(5u, system.detailCbSize);
#endif
}

TEST(EnumSerialPorts, AMissingLibraryOrEntryPointIsShownAndGivesAnEmptyList)
{
    const char* entries[] = {"SetupDiDestroyDeviceInfoList", "SetupDiGetClassDevsA",
                             "SetupDiEnumDeviceInterfaces", "SetupDiGetDeviceInterfaceDetailA",
                             "SetupDiGetDeviceRegistryPropertyA"};
    for (const char* entry : entries)
    {
        FakeSystem system;
        system.devices = {{"p", "Communications Port (COM1)", "Communications Port", ""}};
        system.missingEntry = entry;
        MessageBoxes boxes;
        boxes.Expect(IDOK, "Es konnten nicht alle Einstiegspunkte in der SetupApi.dll gefunden werden.");
        CSerInfoArray ports;
        // Filled beforehand to show that the call clears an old text. The empty result tells the
        // caller that the message box has already reported the problem.
        CString error = "old";
        EXPECT_FALSE(EnumSerialPorts(ports, FALSE, error, system)) << entry;
        EXPECT_STREQ("", error);
        EXPECT_EQ(0, int(ports.GetSize()));
        // The library was loaded before the entry turned out to be missing, so it has to be
        // released on this path too.
        EXPECT_EQ(1, system.frees);
        ASSERT_EQ(1u, boxes.Shown().size());
        // The type also holds the button bits; the mask leaves just the icon for the comparison.
        EXPECT_EQ(UINT(MB_ICONERROR), boxes.Shown()[0].type & MB_ICONMASK);
    }
    FakeSystem system;
    system.loadFails = true;
    MessageBoxes boxes;
    boxes.Expect(
        IDOK, "Die SetupApi.dll konnte nicht geladen werden.\nWenden Sie sich an den Systemadministrator.");
    CSerInfoArray ports;
    CString error;
    EXPECT_FALSE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_EQ(0, int(ports.GetSize()));
    EXPECT_EQ(1u, boxes.Shown().size());
    // The throwing form has nothing to throw: the user has been told.
    boxes.Expect(IDOK, "SetupApi.dll");
    EXPECT_NO_THROW(EnumSerialPorts(ports, FALSE, system));
}

TEST(EnumSerialPorts, AFailureHalfWayKeepsThePortsFoundBefore)
{
    const FakeDevice two[] = {{"a", "Communications Port (COM1)", "Communications Port", ""},
                              {"b", "Communications Port (COM2)", "Communications Port", ""}};
    // Each case breaks another step, and kept follows from where it breaks: no list gives 0 ports,
    // a walk failing at index 2 gives both, a detail failing at index 1 gives the first. The codes
    // in the messages are hexadecimal, so 13 appears as d and 122 as 7a.
    struct
    {
        const char* what;
        bool classDevsFails;
        DWORD enumError;
        int detailFailsAt;
        size_t kept;
        const char* message;
    } cases[] = {
        {"device list", true, ERROR_NO_MORE_ITEMS, -1, 0, "SetupDiGetClassDevs failed. (err=5)"},
        {"walk", false, ERROR_INVALID_DATA, -1, 2, "SetupDiEnumDeviceInterfaces failed. (err=d)"},
        {"detail", false, ERROR_NO_MORE_ITEMS, 1, 1, "SetupDiGetDeviceInterfaceDetail failed. (err=7a)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeSystem system;
        system.devices.assign(std::begin(two), std::end(two));
        system.classDevsFails = c.classDevsFails;
        system.enumErrorAtEnd = c.enumError;
        system.detailFailsAt = c.detailFailsAt;
        CSerInfoArray ports;
        CString error;
        EXPECT_FALSE(EnumSerialPorts(ports, FALSE, error, system));
        EXPECT_STREQ(c.message, error);
        EXPECT_EQ(c.kept, size_t(ports.GetSize()));
        // Checked before the throwing form runs on the same system, because that call raises the
        // counters again.
        EXPECT_EQ(1, system.frees);
        // The list must be destroyed once if it was obtained, and not at all if obtaining it
        // failed.
        EXPECT_EQ(c.classDevsFails ? 0 : 1, system.destroys);

        // The throwing form throws the same text and keeps the same ports.
        CSerInfoArray thrownPorts;
        try
        {
            EnumSerialPorts(thrownPorts, FALSE, system);
            // Reached only if the call returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const CString& message)
        {
            EXPECT_STREQ(c.message, message);
        }
        EXPECT_EQ(c.kept, size_t(thrownPorts.GetSize()));
    }

    FakeSystem noVersion;
    noVersion.versionFails = true;
    CSerInfoArray ports;
    CString error;
    EXPECT_FALSE(EnumSerialPorts(ports, FALSE, error, noVersion));
    EXPECT_STREQ("Could not get OS version. (err=1)", error);
}

TEST(EnumSerialPorts, DosDeviceNamesBeforeWindows2000)
{
    FakeSystem system;
    system.majorVersion = 4;
    // Only COM followed by a number counts. "com12" is listed in upper case and "COM003" without
    // its leading zeros, while LPT1, COMx, COM and CON are skipped.
    system.dosDevices = "LPT1|COM1|com12|COMx|COM|CON|COM003";
    CSerInfoArray ports;
    CString error;
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_EQ("COM1|COM1|COM1|-|\\\\.\\COM1\n"
              "COM12|COM12|COM12|-|\\\\.\\COM12\n"
              "COM3|COM3|COM3|-|\\\\.\\COM3\n",
              Describe(ports));
    // The array still holds three ports from the first call, so this also shows that a new
    // enumeration empties it. Finding no port is a success, not an error.
    system.dosDevices = "";
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_EQ(0, int(ports.GetSize()));
}

// A setup library that ends without a port (as Wine's does) leaves the DOS device names to list
// them; a library that lists ports is not second-guessed.
TEST(EnumSerialPorts, DosDeviceNamesWhenTheSetupLibraryListsNone)
{
    FakeSystem system;
    system.dosDevices = "COM7|LPT1|COM8";
    CSerInfoArray ports;
    CString error;
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_EQ("COM7|COM7|COM7|-|\\\\.\\COM7\n"
              "COM8|COM8|COM8|-|\\\\.\\COM8\n",
              Describe(ports));
    EXPECT_EQ(1, system.frees);
    // The DOS names stay set, so COM7 and COM8 would show up again if the fallback ran although
    // the library had found COM1.
    system.devices = {{"a", "Communications Port (COM1)", "Communications Port", ""}};
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_EQ("COM1|Communications Port (COM1)|Communications Port|-|a\n", Describe(ports));
}

TEST_F(ProgramKeyTest, TheWindows9xHardwareTree)
{
    // The tree is built under the program's own key so the test cleans it up with the rest.
    const struct
    {
        const char* key;
        const char* portName;
        const char* friendlyName;
    } instances[] = {
        {"Tree\\Root\\*PNP0501\\0000", "COM1", "Communications Port (COM1)"},
        {"Tree\\Root\\*PNP0500\\0001", "COM2", NULL},
        {"Tree\\Root\\*PNP0400\\0000", "LPT1", "Printer Port (LPT1)"},
        {"Tree\\Root\\*PNP0501\\0002", NULL, "no port name"},
        {"Tree\\USBPORTS\\VID_0403\\0000", "COM5", "QM240D (COM5)"},
        {"Tree\\USBPORTS\\VID_0404\\0000", "COM1", "USB Serial Port (COM1) spare"},
    };
    for (const auto& i : instances)
    {
        WriteRawDword(HKEY_CURRENT_USER, i.key, "Marker", 0);
        if (i.portName)
            WriteRawText(HKEY_CURRENT_USER, i.key, "PORTNAME", i.portName);
        if (i.friendlyName)
            WriteRawText(HKEY_CURRENT_USER, i.key, "FRIENDLYNAME", i.friendlyName);
    }
    HKEY hTree = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, Path("Tree").c_str(), 0, KEY_READ, &hTree));
    FakeSystem system;
    system.majorVersion = 4;
    system.platform = VER_PLATFORM_WIN32_WINDOWS;
    system.hardwareTree = hTree;
    CSerInfoArray ports;
    CString error;
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_STREQ("", error);
    // Keys come in name order (*PNP0500 before *PNP0501); the USB port named COM1 replaces the
    // earlier COM1 in its place; a friendly name whose ")" is not last stays whole.
    EXPECT_EQ("COM2|COM2|COM2|-|\\\\.\\COM2\n"
              "COM1|USB Serial Port (COM1) spare|USB Serial Port (COM1) spare|USB|\\\\.\\COM1\n"
              "COM5|QM240D (COM5)|QM240D|USB|\\\\.\\COM5\n",
              Describe(ports));
    ::RegCloseKey(hTree);

    // The handle has just been closed, so it must not be used again. With NULL the open fails, and
    // the call must report that rather than an empty list.
    system.hardwareTree = NULL;
    EXPECT_FALSE(EnumSerialPorts(ports, FALSE, error, system));
    EXPECT_STREQ("Could not read from HKLM\\Enum", error);
}

TEST(EnumSerialPorts, AnEmptyDescriptionIsTakenFromTheFriendlyName)
{
    FakeSystem system;
    // The description is the friendly name without its closing "(COMn)" part. For " (COM2)"
    // nothing would be left, and in the third name the bracket is not at the end, so both stay
    // whole.
    system.devices = {
        {"a", "Communications Port (COM1)", "", ""},
        {"b", " (COM2)", "", ""},
        {"c", "Port (COM3) x", "", ""},
    };
    CSerInfoArray ports;
    CString error;
    EXPECT_TRUE(EnumSerialPorts(ports, FALSE, error, system));
    // The port name comes out of the friendly name all the same.
    EXPECT_EQ("COM1|Communications Port (COM1)|Communications Port|-|a\n"
              "COM2| (COM2)| (COM2)|-|b\n"
              "PortCOM3x|Port (COM3) x|Port (COM3) x|-|c\n",
              Describe(ports));
}

TEST(EnumSerialPorts, BusyPortsAreLeftOutOnlyWhenAsked)
{
    std::vector<ComPair> pairs = ComPairs();
    // The test needs a real pair: the free port is actually opened, and pairs[0] would be invalid
    // on an empty list.
    ASSERT_FALSE(pairs.empty());
    const std::string held = "COM" + std::to_string(pairs[0].a);
    const std::string free = "COM" + std::to_string(pairs[0].b);
    FakeSystem system;
    system.majorVersion = 4;
    // Version 4 takes the names from this list, so the outcome depends on it and not on what the
    // machine would enumerate. COM199 stands for a port that cannot be opened.
    system.dosDevices = held + "|" + free + "|COM199";
    system.busyPorts = {"\\\\.\\" + held};
    struct
    {
        BOOL ignoreBusy;
        std::string expected;
    } cases[] = {
        {FALSE, held + "|" + held + " " + free + "|" + free + " COM199|COM199 "},
        // the held port and the one that does not exist are left out; the entry after the held
        // one is finished as every other
        {TRUE, free + "|" + free + " "},
    };
    for (const auto& c : cases)
    {
        CSerInfoArray ports;
        CString error;
        EXPECT_TRUE(EnumSerialPorts(ports, c.ignoreBusy, error, system));
        std::string names;
        for (int i = 0; i < ports.GetSize(); i++)
            names += std::string(ports[i].strPortName) + "|" + std::string(ports[i].strFriendlyName) + " ";
        EXPECT_EQ(c.expected, names) << "ignoreBusy " << c.ignoreBusy;
    }
}

TEST(EnumSerialPorts, WhatWineItselfLists)
{
    CSerInfoArray ports;
    CString error;
    // Runs without a fake system. The result depends on the machine, so it is printed and recorded
    // in the test report instead of being checked.
    BOOL completed = EnumSerialPorts(ports, FALSE, error);
    std::cout << "Wine lists " << ports.GetSize() << " port(s)" << (completed ? "" : ", stopped: ")
              << (LPCSTR)error << "\n"
              << Describe(ports);
    RecordProperty("ports", int(ports.GetSize()));
}
