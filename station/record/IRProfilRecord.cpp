// Profile table: load, save and the cell operations of the profile grid.
#include "station/record/IRProfilRecord.h"
#include "station/record/ApplicationValues.h"
#include "station/record/CSVFile.h"
#include "station/config/ProjektConfig.h"
#include "StationIds.h"
#include "mfc/FileReplacement.h"
#include <ctype.h>
#include <shlwapi.h>

namespace
{
// The table's message nID, then the cause (which names the file), then the note.
void ShowFileError(UINT nID, CFileException* pCause, const CString& note = CString(),
                   const std::function<void(const CString&)>& fnTell = nullptr)
{
    CString text;
    text.LoadString(nID);
    const CString cause =
        pCause != NULL ? CFileReplacement::FailureText(*pCause, pCause->m_strFileName) : CString();
    if (!cause.IsEmpty())
        text += "\n\n" + cause;
    if (!note.IsEmpty())
        text += "\n\n" + note;
    if (fnTell)
        fnTell(text);
    else
        AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// A line of separators, blanks and quotes only holds no profile: it is no set, however many
// such lines the file has.
bool AnyFieldFilled(const CStringArray& fields)
{
    for (INT_PTR i = 0; i < fields.GetSize(); i++)
        for (LPCTSTR p = fields[i]; *p != '\0'; p++)
            if (*p != '"' && !isspace((unsigned char)*p))
                return true;
    return false;
}
// Only a file absent from a folder that is there means a first start.
bool IsAbsentFromItsFolder(LPCSTR path)
{
    if (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD dwError = ::GetLastError();
    if (dwError != ERROR_FILE_NOT_FOUND && dwError != ERROR_PATH_NOT_FOUND)
        return false;
    char full[MAX_PATH];
    LPSTR name = NULL;
    DWORD nLength = ::GetFullPathNameA(path, MAX_PATH, full, &name);
    if (nLength == 0 || nLength >= MAX_PATH || name == NULL)
        return false;
    *name = '\0';
    const DWORD dwFolder = ::GetFileAttributesA(full);
    return dwFolder != INVALID_FILE_ATTRIBUTES && (dwFolder & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

CIRProfilRecord::CIRProfilRecord()
    : m_sets(10), m_nIdCounter(0), m_nColumnCount(CIRProfilSet::FieldCount), m_bMayWrite(TRUE)
{
    for (int n = 1; n <= CIRProfilSet::FieldCount; n++)
        m_strHeader[n].LoadString(CIRProfilSet::GetFieldInfo(n)->nTitleId);
    // A relative name belongs in the program's folder, whatever the current directory.
    m_strPath = CApplicationValues::GetProjektConfig().GetProfilFile();
    if (m_strPath.IsEmpty() || ::PathIsRelativeA(m_strPath))
        m_strPath = CConfig::GetModuleDirectory() + m_strPath;
    ReadProfileCsv();
}

CIRProfilRecord::~CIRProfilRecord()
{
    RemoveAllSets();
}

void CIRProfilRecord::RemoveAllSets()
{
    while (!m_sets.IsEmpty())
        delete m_sets.RemoveHead();
    m_nIdCounter = 0;
}

BOOL CIRProfilRecord::ReadProfileCsv()
{
    RemoveAllSets();
    if (IsAbsentFromItsFolder(m_strPath))
    {
        // First start: there is nothing to lose, so the table may make its file. Once that
        // failed, a file found there later was never read and is not written over either.
        m_bMayWrite = TRUE;
        m_bMayWrite = WriteProfileCsv();
        return m_bMayWrite;
    }
    CCSVFile csv(1, CIRProfilSet::FileSeparator, '.', CIRProfilSet::FileReplacement);
    CFileException error;
    // A folder that is not there (a network drive not yet connected, a stick) is no first start:
    // the file may be there again later, and is never written over before it was read.
    const BOOL bThere = ::GetFileAttributesA(m_strPath) != INVALID_FILE_ATTRIBUTES;
    if (!bThere)
    {
        error.m_lOsError = (LONG)::GetLastError();
        error.m_cause = CFileException::OsErrorToException(error.m_lOsError);
    }
    if (!bThere || !csv.Open(m_strPath, FALSE, &error))
    {
        m_bMayWrite = FALSE;
        error.m_strFileName = m_strPath;
        ShowFileError(IDS_CSV_OPEN_ERROR, &error, NotReadNote());
        return FALSE;
    }
    try
    {
        CStringArray fields;
        // The limits come from the registry once per load, not once per record.
        const CIRProfilSet limits(0, CApplicationValues::GetProjektConfig());
        while (csv.ReadRecord(fields))
        {
            if (!AnyFieldFilled(fields))
                continue;
            CIRProfilSet* pSet = AddSet(&limits);
            if (pSet == NULL)
                break;
            // A short record keeps a new set's values for what it lacks; extra fields are ignored.
            int count = fields.GetSize() < CIRProfilSet::FieldCount ? int(fields.GetSize())
                                                                    : CIRProfilSet::FieldCount;
            for (int n = 1; n <= count; n++)
            {
                CString text = fields[n - 1];
                if (n == 1 || n == CIRProfilSet::FieldCount)
                    text.Remove('"');
                if (n == CIRProfilSet::FieldCount)
                    pSet->SetField16Text(text);
                else
                    pSet->SetFieldText(n, text);
            }
        }
        csv.Close();
    }
    catch (CFileException* e)
    {
        e->m_strFileName = m_strPath;
        csv.Abort();
        RemoveAllSets();
        m_bMayWrite = FALSE;
        ShowFileError(IDS_CSV_OPEN_ERROR, e, NotReadNote());
        e->Delete();
        return FALSE;
    }
    m_bMayWrite = TRUE;
    return TRUE;
}

CString CIRProfilRecord::NotReadNote() const
{
    CString note;
    AfxFormatString1(note, IDS_CSV_NOT_READ, m_strPath);
    return note;
}

BOOL CIRProfilRecord::WriteProfileCsv()
{
    // A file that is there is not being created: its refusal is told as a change not saved.
    const UINT nIDError = ::GetFileAttributesA(m_strPath) != INVALID_FILE_ATTRIBUTES ? IDS_CSV_SAVE_ERROR
                                                                                     : IDS_CSV_CREATE_ERROR;
    if (!m_bMayWrite)
    {
        // The file on disk was never read: writing now would replace it with what is shown.
        ShowFileError(nIDError, NULL, NotReadNote(), m_fnTellError);
        return FALSE;
    }
    // Every failure names the table's file, or the folder that refused a new file.
    CFileReplacement replacement(m_strPath);
    CFileException error;
    BOOL bWritten = replacement.Begin(&error);
    CCSVFile csv(1, CIRProfilSet::FileSeparator, '.', CIRProfilSet::FileReplacement);
    if (bWritten && !csv.Open(replacement.GetTempName(), TRUE, &error))
    {
        error.m_strFileName = m_strPath;
        bWritten = FALSE;
    }
    if (bWritten)
    {
        try
        {
            for (POSITION pos = m_sets.GetHeadPosition(); pos != NULL;)
            {
                CIRProfilSet* pSet = m_sets.GetNext(pos);
                for (int n = 1; n < CIRProfilSet::FieldCount; n++)
                    csv << pSet->GetFieldText(n);
                csv << pSet->GetField16Text();
                csv << NULL;
            }
            csv.Close();
        }
        catch (CFileException* e)
        {
            error.m_cause = e->m_cause;
            error.m_lOsError = e->m_lOsError;
            error.m_strFileName = m_strPath;
            e->Delete();
            csv.Abort();
            bWritten = FALSE;
        }
    }
    // What was written must read back as the sets, before it replaces the file.
    if (bWritten && !ReadsBackAs(replacement.GetTempName()))
    {
        error.m_cause = CFileException::diskFull;
        error.m_lOsError = ERROR_HANDLE_DISK_FULL;
        error.m_strFileName = m_strPath;
        bWritten = FALSE;
    }
    if (bWritten)
        bWritten = replacement.Commit(&error);
    if (!bWritten)
    {
        replacement.Abort();
        ShowFileError(nIDError, &error, CString(), m_fnTellError);
    }
    return bWritten;
}

BOOL CIRProfilRecord::ReadsBackAs(LPCSTR path) const
{
    CCSVFile csv(1, CIRProfilSet::FileSeparator, '.', CIRProfilSet::FileReplacement);
    CFileException error;
    if (!csv.Open(path, FALSE, &error))
        return FALSE;
    try
    {
        CStringArray fields;
        POSITION pos = m_sets.GetHeadPosition();
        while (csv.ReadRecord(fields))
        {
            if (pos == NULL || fields.GetSize() != CIRProfilSet::FieldCount)
                return FALSE;
            const CIRProfilSet* pSet = m_sets.GetNext(pos);
            for (int n = 1; n < CIRProfilSet::FieldCount; n++)
            {
                CString text = pSet->GetFieldText(n);
                CCSVFile::ReplaceBreaking(text, CIRProfilSet::FileSeparator, CIRProfilSet::FileReplacement);
                if (fields[n - 1] != text)
                    return FALSE;
            }
            if (fields[CIRProfilSet::FieldCount - 1] != pSet->GetField16Text())
                return FALSE;
        }
        csv.Close();
        return pos == NULL;
    }
    catch (CFileException* e)
    {
        e->Delete();
        csv.Abort();
        return FALSE;
    }
}

BOOL CIRProfilRecord::GetColumnInfo(int n, CString& title, int& field, int& width, COLORREF& colour,
                                    BOOL& checkBox)
{
    const CIRProfilSet::SFieldInfo* info = CIRProfilSet::GetFieldInfo(n);
    if (info == NULL)
        return FALSE;
    title.LoadString(info->nTitleId);
    field = n;
    width = info->nWidth;
    colour = info->colour;
    checkBox = info->bCheckBox;
    return TRUE;
}

CString CIRProfilRecord::GetCellText(int id, int n)
{
    if (id == 0)
        return n >= 1 && n <= CIRProfilSet::FieldCount ? m_strHeader[n] : CString();
    CIRProfilSet* pSet = FindSet(id);
    return pSet != NULL ? pSet->GetFieldText(n) : CString();
}

BOOL CIRProfilRecord::SetCellText(int id, int n, LPCSTR text)
{
    if (id == 0)
    {
        if (n >= 1 && n <= CIRProfilSet::FieldCount)
            m_strHeader[n] = text;
        return TRUE;
    }
    BOOL written = TRUE;
    for (POSITION pos = m_sets.GetHeadPosition(); pos != NULL;)
    {
        CIRProfilSet* pSet = m_sets.GetNext(pos);
        if (pSet->GetId() != id)
            continue;
        // A change the file did not take is no change: the set keeps what the file holds.
        CIRProfilSet kept(id, *pSet);
        kept.CopyFieldsFrom(*pSet);
        pSet->SetFieldText(n, text);
        if (!WriteProfileCsv())
        {
            pSet->CopyFieldsFrom(kept);
            written = FALSE;
        }
    }
    return written;
}

CIRProfilSet* CIRProfilRecord::AddSet(const CIRProfilSet* pLimits)
{
    CIRProfilSet* pSet = NULL;
    try
    {
        pSet = pLimits != NULL ? new CIRProfilSet(m_nIdCounter + 1, *pLimits)
                               : new CIRProfilSet(m_nIdCounter + 1, CApplicationValues::GetProjektConfig());
        m_sets.AddTail(pSet);
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        delete pSet;
        return NULL;
    }
    m_nIdCounter++;
    return pSet;
}

BOOL CIRProfilRecord::DeleteSet(int id)
{
    for (POSITION pos = m_sets.GetHeadPosition(); pos != NULL;)
    {
        POSITION current = pos;
        CIRProfilSet* pSet = m_sets.GetNext(pos);
        if (pSet->GetId() != id)
            continue;
        m_sets.RemoveAt(current);
        Renumber();
        if (!WriteProfileCsv())
        {
            // The file still holds the set, and so does the table.
            if (pos != NULL)
                m_sets.InsertBefore(pos, pSet);
            else
                m_sets.AddTail(pSet);
            Renumber();
            return FALSE;
        }
        delete pSet;
        return TRUE;
    }
    return TRUE;
}

void CIRProfilRecord::Renumber()
{
    m_nIdCounter = 0;
    for (POSITION pos = m_sets.GetHeadPosition(); pos != NULL;)
        m_sets.GetNext(pos)->SetId(++m_nIdCounter);
}

void CIRProfilRecord::DropLastSet()
{
    if (m_sets.IsEmpty())
        return;
    delete m_sets.RemoveTail();
    m_nIdCounter--;
}

CIRProfilSet* CIRProfilRecord::FindSet(int id)
{
    for (POSITION pos = m_sets.GetHeadPosition(); pos != NULL;)
    {
        CIRProfilSet* pSet = m_sets.GetNext(pos);
        if (pSet->GetId() == id)
            return pSet;
    }
    return NULL;
}

BOOL CIRProfilRecord::PasteSet(const CIRProfilSet& set)
{
    if (m_sets.IsEmpty())
        return FALSE;
    CIRProfilSet* pLast = m_sets.GetTail();
    CIRProfilSet kept(pLast->GetId(), *pLast);
    kept.CopyFieldsFrom(*pLast);
    pLast->CopyFieldsFrom(set);
    if (WriteProfileCsv())
        return TRUE;
    pLast->CopyFieldsFrom(kept);
    return FALSE;
}
