/*
 * Reads a named stream out of a compound file and writes new files that hold a single stream. Open
 * maps the file, checks the header and loads the allocation table, the directory and the mini
 * stream into members; ReadStream relies on these and so needs an Open that answered ok. Both
 * follow sector chains through FindChain, which does the checks for loops and for sectors outside
 * the file. WriteNew uses none of that state: it works out the whole layout first and then writes
 * header, stream and tail in one pass.
 */
#include "ExcelCompoundFile.h"
#include "ExcelFileView.h"
#include "ExcelMemoryStream.h"
#include <algorithm>
#include <string.h>

namespace
{
// The first value ends a sector chain, the second stands for a missing link between directory
// entries.
const DWORD kEndOfChain = 0xFFFFFFFE;
const DWORD kNoEntry = 0xFFFFFFFF;
const size_t kEntrySize = 128;
const BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Larger files are left to the platform's storage.
const LONGLONG kMaxFileSize = 0x40000000;
// Header fields.
const size_t kSectorShift = 0x1E, kMiniShift = 0x20, kFatSectors = 0x2C, kFirstDirectory = 0x30,
             kMiniCutoff = 0x38, kFirstMiniFat = 0x3C, kMiniFatSectors = 0x40, kFirstDifat = 0x44,
             kDifatSectors = 0x48, kHeaderDifat = 0x4C;
// Directory entry fields.
const size_t kNameLength = 0x40, kType = 0x42, kLeft = 0x44, kRight = 0x48, kChild = 0x4C, kStart = 0x74,
             kSize = 0x78;
const BYTE kStreamEntry = 2, kRootEntry = 5;
// What a written file holds beyond the header and the stream.
const DWORD kFatSector = 0xFFFFFFFD, kDifatSector = 0xFFFFFFFC, kFreeSector = 0xFFFFFFFF;
// The header names 109 table sectors because 512 bytes less the 0x4C before that list leave 436,
// at 4 bytes each.
const DWORD kWriteSectorSize = 512, kWriteMiniCutoff = 4096, kHeaderDifatCount = 109;
const BYTE kBlack = 1;

void PutWord(BYTE* p, WORD n)
{
    p[0] = (BYTE)n;
    p[1] = (BYTE)(n >> 8);
}

void PutDWord(BYTE* p, DWORD n)
{
    PutWord(p, (WORD)n);
    PutWord(p + 2, (WORD)(n >> 16));
}

// A directory entry of the written file: no siblings; the root's child is entry 1.
void PutEntry(BYTE* p, LPCWSTR pszName, BYTE nType, DWORD nChild, DWORD nStart, DWORD nSize)
{
    size_t nName = wcslen(pszName);
    for (size_t i = 0; i < nName; i++)
        PutWord(p + 2 * i, (WORD)pszName[i]);
    // The length is in bytes and counts the closing zero: "Root Entry" has 10 characters and gives
    // 22. The zero itself is not written, so the entry must be zeroed beforehand.
    PutWord(p + kNameLength, (WORD)(2 * (nName + 1)));
    p[kType] = nType;
    p[kType + 1] = kBlack;
    PutDWord(p + kLeft, kNoEntry);
    PutDWord(p + kRight, kNoEntry);
    PutDWord(p + kChild, nChild);
    PutDWord(p + kStart, nStart);
    PutDWord(p + kSize, nSize);
}

BOOL WriteAll(HANDLE hFile, const BYTE* p, size_t n)
{
    DWORD nWritten = 0;
    // A write that stores fewer bytes than asked counts as failed.
    return n == 0 || (::WriteFile(hFile, p, (DWORD)n, &nWritten, NULL) && nWritten == n);
}

WCHAR Folded(WCHAR ch)
{
    return ch >= 'a' && ch <= 'z' ? (WCHAR)(ch - 'a' + 'A') : ch;
}
} // namespace

DWORD CGXExcelCompoundFile::DWordAt(size_t nOffset) const
{
    // There is no range check here: the caller must know that four bytes lie at the offset.
    const BYTE* p = m_pBytes + nOffset;
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24);
}

const BYTE* CGXExcelCompoundFile::Sector(DWORD n) const
{
    // The header takes the place of one sector, so sector 0 starts one sector size into the file;
    // with 512-byte sectors, sector 3 starts at 2048.
    size_t nOffset = ((size_t)n + 1) * m_nSectorSize;
    // Marker values from 0xFFFFFFFD up are not sectors, and a sector that the file holds only in
    // part gives NULL too.
    return n < kEndOfChain - 1 && nOffset + m_nSectorSize <= m_nBytes ? m_pBytes + nOffset : NULL;
}

BOOL CGXExcelCompoundFile::FindChain(const std::vector<DWORD>& table, DWORD nStart, size_t nSize, DWORD nUnit,
                                     BOOL bMini, Runs& runs)
{
    runs.clear();
    // A stream is no larger than what holds it: a damaged size reserves nothing.
    const size_t nHolder = bMini ? m_miniStream.size() : m_nBytes;
    if (nSize != kWholeChain && nSize > nHolder)
        return FALSE;
    size_t nTotal = 0;
    // Each unit belongs to one chain once: a unit met again closes a loop.
    std::vector<bool> seen(table.size());
    // A whole chain runs to its end mark. With a known size the walk stops once enough bytes are
    // found, whatever the table says next: 1000 bytes in units of 512 take 512 and then 488. Size
    // 0 succeeds with no runs.
    for (DWORD n = nStart; nSize == kWholeChain ? n != kEndOfChain : nTotal < nSize; n = table[n])
    {
        // The range test also catches the marker values, so a chain that ends before its size is
        // reached fails here. It must come before the lookup in seen.
        if (n >= table.size() || seen[n])
            return FALSE;
        seen[n] = true;
        const BYTE* p = NULL;
        if (bMini)
        {
            size_t nOffset = (size_t)n * nUnit;
            if (nOffset + nUnit <= m_miniStream.size())
                p = m_miniStream.data() + nOffset;
        }
        else
            p = Sector(n);
        if (p == NULL)
            return FALSE;
        size_t nTake = nSize == kWholeChain ? nUnit : std::min<size_t>(nUnit, nSize - nTotal);
        // Units that lie side by side grow into one run, which lets ReadStream use an unbroken
        // stream without copying. Runs of a mini chain point into m_miniStream and hold only as
        // long as that vector is unchanged.
        if (!runs.empty() && runs.back().first + runs.back().second == p)
            runs.back().second += nTake;
        else
            runs.emplace_back(p, nTake);
        nTotal += nTake;
    }
    return TRUE;
}

BOOL CGXExcelCompoundFile::ReadChain(const std::vector<DWORD>& table, DWORD nStart, size_t nSize, DWORD nUnit,
                                     BOOL bMini, std::vector<BYTE>& bytes)
{
    bytes.clear();
    Runs runs;
    if (!FindChain(table, nStart, nSize, nUnit, bMini, runs))
        return FALSE;
    Join(runs, bytes);
    return TRUE;
}

void CGXExcelCompoundFile::Join(const Runs& runs, std::vector<BYTE>& bytes)
{
    size_t nTotal = 0;
    for (const auto& run : runs)
        nTotal += run.second;
    // The runs are appended to what the vector already holds; ReadChain empties it first.
    bytes.reserve(bytes.size() + nTotal);
    for (const auto& run : runs)
        bytes.insert(bytes.end(), run.first, run.first + run.second);
}

CGXExcelCompoundFile::Status CGXExcelCompoundFile::Open(LPCTSTR pszPath)
{
    // Shared ownership, because ReadStream passes the view on to the stream that reads from it.
    m_pFile = std::make_shared<CGXExcelFileView>();
    BOOL bMapped = m_pFile->Open(pszPath, kMaxFileSize);
    m_pBytes = m_pFile->GetData();
    m_nBytes = m_pFile->GetSize();
    // A file that cannot be mapped or is too short for the signature is reported like one of
    // another format; damaged is kept for files that carry the signature. The mapping is tested
    // first, before the bytes are touched.
    if (!bMapped || m_nBytes < sizeof(kSignature) || memcmp(m_pBytes, kSignature, sizeof(kSignature)) != 0)
        return notCompound;
    // The header fields read below all lie within these 512 bytes.
    if (m_nBytes < 512)
        return damaged;
    WORD nSectorShift = (WORD)(m_pBytes[kSectorShift] | m_pBytes[kSectorShift + 1] << 8);
    WORD nMiniShift = (WORD)(m_pBytes[kMiniShift] | m_pBytes[kMiniShift + 1] << 8);
    // Shift 9 means sectors of 512 bytes, 12 means 4096, and 6 means mini units of 64.
    if ((nSectorShift != 9 && nSectorShift != 12) || nMiniShift != 6)
        return damaged;
    m_nSectorSize = 1u << nSectorShift;
    m_nMiniSize = 1u << nMiniShift;
    m_nMiniCutoff = DWordAt(kMiniCutoff);
    const size_t nFileSectors = m_nBytes / m_nSectorSize;

    // The sectors of the allocation table: 109 named in the header, the rest in a chain of
    // index sectors whose last entry names the next.
    const DWORD nFatSectors = DWordAt(kFatSectors);
    const DWORD nPerSector = m_nSectorSize / 4;
    // The table cannot have more sectors than the file. Checking this first keeps a damaged count
    // from driving the loops and the reserve below.
    if (nFatSectors > nFileSectors)
        return damaged;
    std::vector<DWORD> fatSectors;
    for (DWORD i = 0; i < 109 && fatSectors.size() < nFatSectors; i++)
        fatSectors.push_back(DWordAt(kHeaderDifat + 4 * i));
    DWORD nDifat = DWordAt(kFirstDifat);
    std::vector<bool> seenDifat(nFileSectors);
    // The header's count of index sectors limits the steps, and a sector met twice ends the walk
    // as damaged. Sector must answer before seenDifat is indexed, since only a sector inside the
    // file has a place there. With 512-byte sectors each index sector names 127 table sectors and
    // then the next index sector.
    for (DWORD nSteps = DWordAt(kDifatSectors); fatSectors.size() < nFatSectors; nSteps--)
    {
        const BYTE* p = Sector(nDifat);
        if (p == NULL || nSteps == 0 || seenDifat[nDifat])
            return damaged;
        seenDifat[nDifat] = true;
        size_t nBase = p - m_pBytes;
        for (DWORD i = 0; i + 1 < nPerSector && fatSectors.size() < nFatSectors; i++)
            fatSectors.push_back(DWordAt(nBase + 4 * i));
        nDifat = DWordAt(nBase + 4 * (nPerSector - 1));
    }
    m_fat.clear();
    m_fat.reserve((size_t)nFatSectors * nPerSector);
    // The table's sectors are joined into one array in which entry n names the sector that follows
    // sector n.
    for (DWORD n : fatSectors)
    {
        const BYTE* p = Sector(n);
        if (p == NULL)
            return damaged;
        size_t nBase = p - m_pBytes;
        for (DWORD i = 0; i < nPerSector; i++)
            m_fat.push_back(DWordAt(nBase + 4 * i));
    }

    // The directory is read up to its end mark, as no size is taken from the header. Its first
    // entry has to be the root, which the steps below depend on.
    if (!ReadChain(m_fat, DWordAt(kFirstDirectory), kWholeChain, m_nSectorSize, FALSE, m_directory) ||
        m_directory.size() < kEntrySize || m_directory[kType] != kRootEntry)
        return damaged;
    std::vector<BYTE> miniFat;
    DWORD nMiniFat = DWordAt(kFirstMiniFat);
    // A file without small streams has no mini table; that is no damage, and the table just stays
    // empty.
    if (nMiniFat != kEndOfChain &&
        !ReadChain(m_fat, nMiniFat, (size_t)DWordAt(kMiniFatSectors) * m_nSectorSize, m_nSectorSize, FALSE,
                   miniFat))
        return damaged;
    m_miniFat.resize(miniFat.size() / 4);
    memcpy(m_miniFat.data(), miniFat.data(), m_miniFat.size() * 4);
    const BYTE* pRoot = m_directory.data();
    DWORD nRootStart, nRootSize;
    memcpy(&nRootStart, pRoot + kStart, 4);
    memcpy(&nRootSize, pRoot + kSize, 4);
    m_miniStream.clear();
    // The root entry's start and size describe the mini stream, the container that small streams
    // are cut from. It is itself an ordinary chain of sectors.
    if (nRootSize != 0 && !ReadChain(m_fat, nRootStart, nRootSize, m_nSectorSize, FALSE, m_miniStream))
        return damaged;
    return ok;
}

CGXExcelCompoundFile::Status CGXExcelCompoundFile::ReadStream(LPCWSTR pszName, CGXExcelMemoryStream& stream)
{
    const size_t nEntries = m_directory.size() / kEntrySize;
    const size_t nName = wcslen(pszName);
    auto field = [&](size_t nEntry, size_t nOffset) {
        DWORD d;
        memcpy(&d, m_directory.data() + nEntry * kEntrySize + nOffset, 4);
        return d;
    };
    // The root's children form a tree through their left and right links; an entry met twice
    // closes a loop.
    std::vector<bool> seen(nEntries);
    // A list of entries still to visit takes the place of recursion, so a long, one-sided tree
    // costs no call stack. Only the root's child link is followed, so streams inside nested
    // storages are not found.
    std::vector<DWORD> pending;
    pending.push_back(nEntries > 0 ? field(0, kChild) : kNoEntry);
    while (!pending.empty())
    {
        DWORD n = pending.back();
        pending.pop_back();
        if (n == kNoEntry)
            continue;
        // One bad link makes the directory damaged, even if the wanted stream might be found
        // elsewhere in the tree.
        if (n >= nEntries || seen[n])
            return damaged;
        seen[n] = true;
        pending.push_back(field(n, kLeft));
        pending.push_back(field(n, kRight));
        const BYTE* pEntry = m_directory.data() + n * kEntrySize;
        WORD nLength = (WORD)(pEntry[kNameLength] | pEntry[kNameLength + 1] << 8);
        // The stored length counts the closing zero in bytes, so a name of 8 characters must show
        // 18. Comparing lengths first rules out names that merely begin alike.
        if (pEntry[kType] != kStreamEntry || nLength != 2 * (nName + 1))
            continue;
        BOOL bSame = TRUE;
        for (size_t i = 0; i < nName && bSame; i++)
            bSame = Folded((WCHAR)(pEntry[2 * i] | pEntry[2 * i + 1] << 8)) == Folded(pszName[i]);
        if (!bSame)
            continue;
        DWORD nStart = field(n, kStart), nSize = field(n, kSize);
        // The size alone decides where a stream lies: with a cutoff of 4096, one of 4095 bytes is
        // in mini units and one of 4096 in sectors.
        const BOOL bMini = nSize < m_nMiniCutoff;
        Runs runs;
        if (!FindChain(bMini ? m_miniFat : m_fat, nStart, nSize, bMini ? m_nMiniSize : m_nSectorSize, bMini,
                       runs))
            return damaged;
        // A stream in one run of the file is read where it lies.
        if (!bMini && runs.size() == 1)
        {
            stream.AssignView(m_pFile, runs[0].first, (ULONG)runs[0].second);
            return ok;
        }
        // Scattered streams are gathered into one block. Mini streams are copied even when
        // unbroken, because their bytes belong to this object's m_miniStream and not to the shared
        // file view.
        std::vector<BYTE> bytes;
        Join(runs, bytes);
        stream.Assign(bytes);
        return ok;
    }
    return noStream;
}

BOOL CGXExcelCompoundFile::CanWriteNew(size_t nSize)
{
    // The written file has no mini stream, and a reader would look for anything below the cutoff
    // there, so smaller streams are refused. The upper bound of half the read limit leaves room
    // for the tables and keeps sizes within a DWORD.
    return nSize >= kWriteMiniCutoff && nSize < (size_t)kMaxFileSize / 2;
}

BOOL CGXExcelCompoundFile::WriteNew(LPCTSTR pszPath, LPCWSTR pszName, const BYTE* pBytes, size_t nSize)
{
    const size_t nName = wcslen(pszName);
    // 31 characters and the closing zero fill the 64 bytes of the name field.
    if (!CanWriteNew(nSize) || nName == 0 || nName > 31)
        return FALSE;
    // Sectors: the stream's, one for the directory, then the allocation table and the index
    // sectors of its sectors beyond the 109 the header names. The table covers itself too.
    const DWORD nPerSector = kWriteSectorSize / 4;
    const DWORD nData = (DWORD)((nSize + kWriteSectorSize - 1) / kWriteSectorSize);
    // The table's size depends on the sector count, which includes the table, so both counts are
    // raised until they agree. For 100000 bytes there are 196 data sectors: 196 + 1 + 1 = 198 need
    // 2 table sectors, and the new total of 199 still needs 2.
    DWORD nFat = 1, nDifat = 0;
    for (;;)
    {
        DWORD nTotal = nData + 1 + nFat + nDifat;
        DWORD nNeedFat = (nTotal + nPerSector - 1) / nPerSector;
        DWORD nNeedDifat = nNeedFat > kHeaderDifatCount
                               ? (nNeedFat - kHeaderDifatCount + nPerSector - 2) / (nPerSector - 1)
                               : 0;
        if (nNeedFat == nFat && nNeedDifat == nDifat)
            break;
        nFat = nNeedFat;
        nDifat = nNeedDifat;
    }
    // Sectors are numbered in the order they are written: stream from 0, directory, allocation
    // table, index sectors. The tail below must be laid out in the same order.
    const DWORD nDirectory = nData, nFirstFat = nData + 1, nFirstDifat = nFirstFat + nFat;

    std::vector<BYTE> header(kWriteSectorSize, 0);
    memcpy(header.data(), kSignature, sizeof(kSignature));
    PutWord(&header[0x18], 0x3E);   // minor version
    PutWord(&header[0x1A], 3);      // major version: 512-byte sectors
    PutWord(&header[0x1C], 0xFFFE); // little-endian
    PutWord(&header[kSectorShift], 9);
    PutWord(&header[kMiniShift], 6);
    PutDWord(&header[kFatSectors], nFat);
    PutDWord(&header[kFirstDirectory], nDirectory);
    PutDWord(&header[kMiniCutoff], kWriteMiniCutoff);
    // Marks that there is no mini table, in keeping with the lower size limit in CanWriteNew.
    PutDWord(&header[kFirstMiniFat], kEndOfChain);
    PutDWord(&header[kFirstDifat], nDifat > 0 ? nFirstDifat : kEndOfChain);
    PutDWord(&header[kDifatSectors], nDifat);
    for (DWORD i = 0; i < kHeaderDifatCount; i++)
        PutDWord(&header[kHeaderDifat + 4 * i], i < nFat ? nFirstFat + i : kFreeSector);

    // After the stream: its last sector's padding, the directory, the table, the index sectors.
    const size_t nPadding = (size_t)nData * kWriteSectorSize - nSize;
    std::vector<BYTE> tail(nPadding + (size_t)(1 + nFat + nDifat) * kWriteSectorSize, 0);
    BYTE* pDirectory = tail.data() + nPadding;
    PutEntry(pDirectory, L"Root Entry", kRootEntry, 1, kEndOfChain, 0);
    PutEntry(pDirectory + kEntrySize, pszName, kStreamEntry, kNoEntry, 0, (DWORD)nSize);
    // A directory sector has four entries, two of them unused. Their links need the explicit mark,
    // since a zero would name entry 0, the root.
    for (size_t i = 2; i < kWriteSectorSize / kEntrySize; i++)
    {
        BYTE* pEmpty = pDirectory + i * kEntrySize;
        PutDWord(pEmpty + kLeft, kNoEntry);
        PutDWord(pEmpty + kRight, kNoEntry);
        PutDWord(pEmpty + kChild, kNoEntry);
    }
    BYTE* pFat = pDirectory + kWriteSectorSize;
    const DWORD nEntries = nFat * nPerSector;
    // For the 100000 bytes above, entries 0-194 name their successor, 195 and 196 end the stream
    // and the directory, 197 and 198 mark the table's own sectors, and the rest up to 255 stay
    // free.
    for (DWORD n = 0; n < nEntries; n++)
    {
        DWORD nNext = kFreeSector;
        if (n + 1 < nData)
            nNext = n + 1;
        else if (n + 1 == nData || n == nDirectory)
            nNext = kEndOfChain;
        else if (n >= nFirstFat && n < nFirstDifat)
            nNext = kFatSector;
        else if (n >= nFirstDifat && n < nFirstDifat + nDifat)
            nNext = kDifatSector;
        PutDWord(pFat + 4 * n, nNext);
    }
    BYTE* pDifat = pFat + (size_t)nFat * kWriteSectorSize;
    for (DWORD d = 0; d < nDifat; d++)
    {
        BYTE* p = pDifat + (size_t)d * kWriteSectorSize;
        for (DWORD i = 0; i + 1 < nPerSector; i++)
        {
            // Index sector 0 goes on at table sector 109, where the header's list stops, and
            // sector 1 at 109 + 127 = 236.
            DWORD nIndex = kHeaderDifatCount + d * (nPerSector - 1) + i;
            PutDWord(p + 4 * i, nIndex < nFat ? nFirstFat + nIndex : kFreeSector);
        }
        // The last place links to the next index sector, the way Open follows them.
        PutDWord(p + 4 * (nPerSector - 1), d + 1 < nDifat ? nFirstDifat + d + 1 : kEndOfChain);
    }

    // An existing file at the path is replaced, and nobody else can open it while it is being
    // written.
    HANDLE hFile = ::CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bWritten = WriteAll(hFile, header.data(), header.size()) && WriteAll(hFile, pBytes, nSize) &&
                    WriteAll(hFile, tail.data(), tail.size());
    // The handle is closed before bWritten is looked at, so it is released after a failed write
    // too, and a failing close also counts as failure.
    return ::CloseHandle(hFile) && bWritten;
}
