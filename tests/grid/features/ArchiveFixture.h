// The fixture and helpers that the archive tests of styles and style arrays and those of grid
// documents share.
#pragma once
#include "ArchiveBytes.h"
#include "FeatureTestApp.h"
#include "MemoryUse.h"
#include "TestSupport.h"
#include "grid/core/AppData.h"
#include "grid/core/CompactData.h"
#include "grid/core/FontFaceTable.h"
#include "grid/core/GridParam.h"
#include "grid/core/PatternTable.h"
#include "grid/features/CoveredCellPool.h"
#include "grid/features/SpanCellPool.h"
#include "grid/features/SparseArchive.h"
#include "grid/features/StyleSerializeImp.h"
#include "grid/features/CollMapDWordToString.h"
#include "grid/features/DWordArrayPtrArray.h"
#include "grid/formula/FormulaSheet.h"
#include "GridIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

inline Bytes Long(LONG l)
{
    return DWord((DWORD)l);
}

// Equal bytes, or the first offset where they differ.
inline ::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& actual)
{
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        i++;
    if (i == expected.size() && i == actual.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "sizes " << expected.size() << " and " << actual.size() << ", first difference at offset " << i
           << ": " << (i < expected.size() ? (int)expected[i] : -1) << " against "
           << (i < actual.size() ? (int)actual[i] : -1);
}

// A style of schema 6 that includes only a value.
inline Bytes ValueStyle(const std::string& value)
{
    return Cat({Word(6), DWord(1u << CGXStyle::ibValue), Str(value), Word(0), NullObject(), {0}});
}

// What a load's archive takes at least for its own tables of the objects and classes it has read
// (they grow with the objects, which the bytes hold).
inline const size_t kArchiveTables = 8 * 1024;

// Loads the bytes through read, measuring what the load alone asks (the file and the archive made
// before): the largest block and the bytes in all. The archive exception's cause, kNoError for none.
struct AskedMemory
{
    size_t nLargest = 0;
    unsigned long long nAll = 0;
};
template <class Fn> inline int LoadMeasured(const Bytes& bytes, AskedMemory& asked, Fn read)
{
    CLoadFile file(bytes);
    return LoadCauseFromFile(file, [&](CArchive& ar) {
        TakeLargestBlockBytes();
        TakeAskedBytes();
        try
        {
            read(ar);
        }
        catch (...)
        {
            asked = {TakeLargestBlockBytes(), TakeAskedBytes()};
            throw;
        }
        asked = {TakeLargestBlockBytes(), TakeAskedBytes()};
    });
}

class ArchiveTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EnsureGridLibrary();
        m_map.CreateStandardStyles();
    }

    template <class T> Bytes StoreObject(T& object)
    {
        return Store([&](CArchive& ar) { object.Serialize(ar); });
    }

    template <class T> int LoadObject(const Bytes& bytes, T& object)
    {
        return LoadCause(bytes, [&](CArchive& ar) { object.Serialize(ar); });
    }

    Bytes StoreStyle(CGXStyle& style)
    {
        return Store([&](CArchive& ar) { style.SerializeStyle(ar, &m_map); });
    }

    int LoadStyle(const Bytes& bytes, CGXStyle& style)
    {
        return LoadCause(bytes, [&](CArchive& ar) { style.SerializeStyle(ar, &m_map); });
    }

    CGXStylesMap m_map;
};
