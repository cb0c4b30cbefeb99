// CGXExcelCompoundFile: reads one stream of a compound file (the published structured-storage
// format) from the file's bytes in memory, and writes a new file holding one stream. The
// platform's storage reads and writes a workbook sector by sector, a system call or more for
// each 512 bytes; here a workbook of a million cells is read whole and written in three calls.
// A file that is no compound file it leaves to the platform's storage; one whose sizes, tables or
// chains do not hold together it declares damaged, and the reader refuses it (the platform's
// storage hangs on some such files). No size read from the file is trusted beyond the file.
#pragma once
#include "mfc/AfxCore.h"
#include <memory>
#include <vector>

class CGXExcelFileView;
class CGXExcelMemoryStream;

class CGXExcelCompoundFile
{
  public:
    // Construction
    CGXExcelCompoundFile() = default;
    CGXExcelCompoundFile(const CGXExcelCompoundFile&) = delete;
    CGXExcelCompoundFile& operator=(const CGXExcelCompoundFile&) = delete;

    // What Open and ReadStream found.
    enum Status
    {
        ok,
        notCompound, // unreadable, too large for memory, or without the signature
        damaged,     // a compound file whose header, tables, chains or directory do not hold
        noStream     // a sound compound file without the stream asked for
    };

    // Operations
    // Maps the file and reads its tables.
    Status Open(LPCTSTR pszPath);
    // Gives the stream the bytes of the stream of that name (compared without case) directly in
    // the root storage. A stream whose sectors follow each other in the file is read from the
    // file's view, which the stream then keeps; another is copied.
    Status ReadStream(LPCWSTR pszName, CGXExcelMemoryStream& stream);
    // Whether WriteNew takes a stream of that many bytes: one of at least the mini-stream cutoff
    // (4,096 bytes) and below the size read here.
    static BOOL CanWriteNew(size_t nSize);
    // Replaces the file by a compound file whose root holds one stream of that name (1 to 31
    // characters) with the bytes; FALSE when the file cannot be written or CanWriteNew declines.
    static BOOL WriteNew(LPCTSTR pszPath, LPCWSTR pszName, const BYTE* pBytes, size_t nSize);

  private:
    DWORD DWordAt(size_t nOffset) const;
    // The bytes of regular sector n, or NULL when the file does not hold it.
    const BYTE* Sector(DWORD n) const;
    // Where the units of a chain lie, adjacent ones joined: (first byte, bytes).
    typedef std::vector<std::pair<const BYTE*, size_t>> Runs;
    // Follows a chain of the allocation table (nStart, then each next entry) and finds nSize
    // bytes (kWholeChain: up to the chain's end) of units of nUnit bytes, in the file's sectors
    // or in the mini stream; FALSE when the size passes what the file or the mini stream holds,
    // or on a broken or looping chain.
    BOOL FindChain(const std::vector<DWORD>& table, DWORD nStart, size_t nSize, DWORD nUnit, BOOL bMini,
                   Runs& runs);
    // Appends the runs' bytes.
    static void Join(const Runs& runs, std::vector<BYTE>& bytes);
    // FindChain, the bytes copied together.
    BOOL ReadChain(const std::vector<DWORD>& table, DWORD nStart, size_t nSize, DWORD nUnit, BOOL bMini,
                   std::vector<BYTE>& bytes);
    static const size_t kWholeChain = (size_t)-1;

    std::shared_ptr<CGXExcelFileView> m_pFile;
    const BYTE* m_pBytes = NULL; // the file's
    size_t m_nBytes = 0;
    DWORD m_nSectorSize = 512;
    DWORD m_nMiniSize = 64;
    DWORD m_nMiniCutoff = 4096;
    std::vector<DWORD> m_fat, m_miniFat;
    std::vector<BYTE> m_directory; // 128 bytes an entry
    std::vector<BYTE> m_miniStream;
};
