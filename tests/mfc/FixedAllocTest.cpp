// Fixed-size blocks: distinct, aligned and not overlapping, freed ones handed out again, and a
// class using them deletes its objects and those of a larger derived class through a base pointer.
#include "afx.h"
#include "FixedAlloc.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{
class CFixedSample : public CObject
{
    DECLARE_FIXED_ALLOC(CFixedSample)
  public:
    double m_d = 1.5;
    int m_n = 7;
};
IMPLEMENT_FIXED_ALLOC(CFixedSample, 4)

class CFixedSampleMore : public CFixedSample
{
  public:
    char m_more[100] = {};
};
} // namespace

TEST(FixedAlloc, BlocksAreDistinctAlignedAndFreedOnesComeBack)
{
    const size_t nSize = 20;
    CFixedAlloc alloc(nSize, 8, 16);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 100; i++)
    {
        auto* p = static_cast<unsigned char*>(alloc.Alloc());
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p) % 8);
        memset(p, i, nSize);
        blocks.push_back(p);
    }
    for (int i = 0; i < 100; i++)
        for (size_t b = 0; b < nSize; b++)
            ASSERT_EQ(i, blocks[i][b]) << "block " << i << " was overwritten";

    std::set<unsigned char*> freed;
    for (int i = 0; i < 100; i += 2)
    {
        alloc.Free(blocks[i]);
        freed.insert(blocks[i]);
    }
    for (int i = 0; i < 50; i++)
    {
        auto* p = static_cast<unsigned char*>(alloc.Alloc());
        EXPECT_EQ(1u, freed.erase(p)) << "a freed block is handed out again, once";
        blocks[2 * i] = p;
    }
    for (unsigned char* p : blocks)
        alloc.Free(p);
}

TEST(FixedAlloc, ObjectsOfTheClassAndOfALargerDerivedClassAreDeleted)
{
    std::vector<CObject*> objects;
    for (int i = 0; i < 30; i++)
        objects.push_back(i % 3 == 0 ? new CFixedSampleMore : new CFixedSample);
    for (CObject* pOb : objects)
    {
        auto* pSample = static_cast<CFixedSample*>(pOb);
        EXPECT_EQ(1.5, pSample->m_d);
        EXPECT_EQ(7, pSample->m_n);
    }
    for (size_t i = 0; i < objects.size(); i++)
        for (size_t j = i + 1; j < objects.size(); j++)
            EXPECT_NE(objects[i], objects[j]);
    for (CObject* pOb : objects)
        delete pOb;
    // Everything was given back: the next one starts a new chunk and works as before.
    CFixedSample* pAgain = new CFixedSample;
    EXPECT_EQ(7, pAgain->m_n);
    delete pAgain;
}
