// CSV reader and writer.
#include "station/record/CSVFile.h"
#include "StationIds.h"
#include "FileReplacement.h"

// Writes and reads separated text records through one CFile, in one direction per Open. For
// writing, operator<< puts the separators, replaces characters that would break a field, and ends
// the record on NULL. For reading, ReadRecord calls operator>> until a record ends, which takes
// its bytes from a buffer through ReadByte and PeekByte. A writer must call Close itself to learn
// of a failure, because the destructor only aborts.
CCSVFile::CCSVFile(int mode, char separator, char decimal, char replacement, LPCSTR extraSpecial)
    : m_separator(separator), m_replacement(replacement), m_bOpen(FALSE), m_bRecordStart(TRUE), m_bRaw(FALSE),
      m_nRecord(0), m_bEndOfFile(FALSE), m_bEndOfRecord(FALSE), m_nReadPos(0), m_nReadLength(0)
{
    UNUSED(mode);
    UNUSED(decimal);
    if (extraSpecial != NULL)
        m_special = extraSpecial;
}

void CCSVFile::ReplaceBreaking(CString& text, char separator, char replacement)
{
    // Each character is replaced singly: "a\r\nb" with the replacement '_' becomes "a__b".
    for (char ch : {'\n', '\r', separator})
        text.Replace(ch, replacement);
}

CCSVFile::~CCSVFile()
{
    // Abort does not throw, which a destructor must not do.
    Abort();
}

BOOL CCSVFile::Open(LPCSTR path, BOOL forWriting, CFileException* pError)
{
    // A file still open is dropped without any report, so Close it first when its last bytes
    // matter.
    Abort();
    // A file being written is shut to everyone else; one being read may still be read by others,
    // but not written.
    UINT flags = forWriting ? CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive
                            : CFile::modeRead | CFile::shareDenyWrite;
    CFileException error;
    if (!m_file.Open(path, flags, &error))
    {
        error.m_strFileName = path;
        if (pError != NULL)
        {
            pError->m_cause = error.m_cause;
            pError->m_lOsError = error.m_lOsError;
            pError->m_strFileName = error.m_strFileName;
            return FALSE;
        }
        // The format's text, then the cause, which names the file.
        CString text;
        text.LoadString(forWriting ? IDS_CSV_CREATE_ERROR : IDS_CSV_OPEN_ERROR);
        const CString cause = CFileReplacement::FailureText(error, path);
        if (!cause.IsEmpty())
            text += "\n\n" + cause;
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_bOpen = TRUE;
    m_bRecordStart = TRUE;
    // Counts from 1 and rises at each record end, so it names the record now being read or
    // written.
    m_nRecord = 1;
    m_bEndOfFile = FALSE;
    m_bEndOfRecord = FALSE;
    m_nReadPos = m_nReadLength = 0;
    return TRUE;
}

void CCSVFile::Close()
{
    if (!m_bOpen)
        return;
    // Cleared before the file is closed: if Close throws, the destructor's Abort finds nothing
    // left to do.
    m_bOpen = FALSE;
    m_file.Close();
}

void CCSVFile::Abort()
{
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    m_file.Abort();
}

CCSVFile& CCSVFile::operator<<(const char* field)
{
    // NULL ends the record, while "" is an empty field.
    if (field == NULL)
    {
        m_file.Write("\r\n", 2);
        m_bRecordStart = TRUE;
        m_bRaw = FALSE;
        m_nRecord++;
        return *this;
    }
    // "a", "b", NULL with ';' writes "a;b" and CR LF: no separator before the first field or after
    // the last.
    if (!m_bRecordStart)
        m_file.Write(&m_separator, 1);
    CString text(field);
    if (!m_bRaw)
    {
        for (int i = 0; i < m_search.GetSize(); i++)
            text.Replace(m_search[i], m_replace[i]);
        // No quoting in this format: what would break a field or a record is replaced.
        ReplaceBreaking(text, m_separator, m_replacement);
        for (int i = 0; i < m_special.GetLength(); i++)
            text.Replace(m_special[i], m_replacement);
    }
    if (!text.IsEmpty())
        m_file.Write((LPCSTR)text, UINT(text.GetLength()));
    // Set for an empty field too, so "" followed by "b" gives ";b" and the columns stay in place.
    m_bRecordStart = FALSE;
    return *this;
}

int CCSVFile::PeekByte()
{
    // Refills only when the buffer is used up. Bytes come back as 0 to 255, so a 0xFF byte is not
    // mistaken for the -1 of the end.
    if (m_nReadPos >= m_nReadLength)
    {
        if (!m_bOpen)
            return -1;
        m_nReadLength = m_file.Read(m_readBuffer, sizeof(m_readBuffer));
        m_nReadPos = 0;
        if (m_nReadLength == 0)
            return -1;
    }
    return m_readBuffer[m_nReadPos];
}

int CCSVFile::ReadByte()
{
    int c = PeekByte();
    if (c >= 0)
        m_nReadPos++;
    return c;
}

CCSVFile& CCSVFile::operator>>(CString& field)
{
    field.Empty();
    m_bEndOfRecord = FALSE;
    // After the end each call gives an empty field with the end-of-record flag FALSE; a loop must
    // therefore watch IsEndOfFile as well.
    if (m_bEndOfFile)
        return *this;
    for (;;)
    {
        int c = ReadByte();
        if (c < 0)
        {
            // The end of the file also ends a last record that has no line break, without raising
            // the record number.
            m_bEndOfFile = TRUE;
            m_bEndOfRecord = TRUE;
            break;
        }
        if (c == m_separator)
            break;
        if (c == '\r' || c == '\n')
        {
            // Peeking may refill the buffer, so CR LF counts as one break even when the two bytes
            // fall into different blocks.
            if (c == '\r' && PeekByte() == '\n')
                ReadByte();
            m_bEndOfRecord = TRUE;
            m_nRecord++;
            break;
        }
        field += char(c);
    }
    return *this;
}

BOOL CCSVFile::ReadRecord(CStringArray& fields)
{
    fields.RemoveAll();
    for (;;)
    {
        // Looks ahead before reading, so a line break at the very end of the file yields no extra
        // empty record.
        if (m_bEndOfFile || PeekByte() < 0)
        {
            m_bEndOfFile = TRUE;
            return FALSE;
        }
        do
        {
            CString field;
            *this >> field;
            // Grow by the size already reached: a record of n fields costs n, not n squared.
            int nSize = (int)fields.GetSize();
            // n & (n - 1) is 0 just for powers of two: at 8 fields the growth step becomes 8, at
            // 16 it becomes 16, and at 9 nothing changes.
            if (nSize >= 8 && (nSize & (nSize - 1)) == 0)
                fields.SetSize(nSize, nSize);
            fields.Add(field);
        } while (!m_bEndOfRecord);
        // A line holding just ";" gives two empty fields and is a record. Skipped lines still
        // count in GetRecordNumber.
        if (fields.GetSize() == 1 && fields[0].IsEmpty())
        {
            fields.RemoveAll(); // an empty line
            continue;
        }
        return TRUE;
    }
}
