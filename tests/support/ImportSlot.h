#pragma once
// Bends this test program's import of one system function to a stand-in while it lives, so that a
// test can make the system refuse, or count, a call the code under test makes.
#include <windows.h>

namespace testing_support
{
class ImportSlot
{
  public:
    ImportSlot(const char* pszModule, const char* pszFunction, UINT_PTR nStandIn)
    {
        BYTE* pBase = (BYTE*)::GetModuleHandle(NULL);
        IMAGE_NT_HEADERS* pNt = (IMAGE_NT_HEADERS*)(pBase + ((IMAGE_DOS_HEADER*)pBase)->e_lfanew);
        IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // Code addresses as numbers: the import slots hold them.
        const UINT_PTR nTarget = (UINT_PTR)::GetProcAddress(::GetModuleHandleA(pszModule), pszFunction);
        for (IMAGE_IMPORT_DESCRIPTOR* pDesc = (IMAGE_IMPORT_DESCRIPTOR*)(pBase + dir.VirtualAddress);
             pDesc->Name != 0 && m_pSlot == NULL; pDesc++)
            for (UINT_PTR* p = (UINT_PTR*)(pBase + pDesc->FirstThunk); *p != 0; p++)
                if (*p == nTarget)
                    m_pSlot = p;
        if (m_pSlot == NULL)
            return;
        DWORD dwOld;
        ::VirtualProtect(m_pSlot, sizeof(UINT_PTR), PAGE_READWRITE, &dwOld);
        m_nOriginal = *m_pSlot;
        *m_pSlot = nStandIn;
    }
    ~ImportSlot()
    {
        if (m_pSlot != NULL)
            *m_pSlot = m_nOriginal;
    }
    ImportSlot(const ImportSlot&) = delete;
    ImportSlot& operator=(const ImportSlot&) = delete;

    // FALSE when the program does not import the function: nothing is bent then.
    BOOL IsBent() const
    {
        return m_pSlot != NULL;
    }
    // The system's own function, for a stand-in that passes calls on.
    UINT_PTR Original() const
    {
        return m_nOriginal;
    }

  private:
    UINT_PTR* m_pSlot = NULL;
    UINT_PTR m_nOriginal = 0;
};
} // namespace testing_support
