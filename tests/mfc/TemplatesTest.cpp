// The collection templates: growth rules of CArray, inserting and removing, element helpers
// called for exactly the elements made and destroyed, list positions and searching, map
// hashing, iteration and removal, typed pointer wrappers, and archives against bytes written
// out by hand.
#include "afxtempl.h"
#include "ArchiveBytes.h"
#include "TestSupport.h"
#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

// Every member of the templates compiles for the usual element kinds.
template class CArray<int, int>;
template class CArray<CString, const CString&>;
template class CArray<CString, LPCTSTR>;
template class CList<CString, LPCTSTR>;
template class CList<CString, const CString&>;
template class CList<double, double>;
template class CMap<CString, LPCTSTR, int, int>;
template class CMap<CString, const CString&, CString, const CString&>;
template class CMap<int, int, CString, const CString&>;

// Element kinds whose helpers are specialised, as programs do for owned pointers or for
// elements that start with a value of their own.
struct COwned
{
    int id;
    // Ids in the order in which the helper below deleted their objects. It is static, so it
    // carries over from one test to the next, and a test has to clear it before relying on its
    // contents.
    static std::vector<int> s_deleted;
};
std::vector<int> COwned::s_deleted;

// Makes an array of COwned* the owner of its objects: removing a slot deletes what it points to.
// The specialisation has to be declared before anything instantiates the helper for COwned*, or
// the general version would already be chosen.
template <> void AFXAPI DestructElements<COwned*>(COwned** pElements, int nCount)
{
    for (; nCount > 0; nCount--, pElements++)
    {
        // A null slot is legal and owns nothing, but reading its id would crash, so the test
        // covers more than the delete.
        if (*pElements != nullptr)
        {
            // The id has to be read before the delete below ends the object.
            COwned::s_deleted.push_back((*pElements)->id);
            delete *pElements;
        }
    }
}

struct CSeeded
{
    int value;
};

// The start value 7 differs from zeroed memory, so a test can tell whether an element really went
// through this helper.
template <> void AFXAPI ConstructElements<CSeeded>(CSeeded* pElements, int nCount)
{
    for (; nCount > 0; nCount--, pElements++)
        pElements->value = 7;
}

// Counts its living instances: every element made must be destroyed exactly once.
struct CCounted
{
    // Shared by all tests that use this type. Each of them has to bring it back to 0 before it
    // ends, or the next one counts from the wrong start.
    static int s_live;
    int value = 0;
    CCounted()
    {
        ++s_live;
    }
    CCounted(int v) : value(v)
    {
        ++s_live;
    }
    // Written out because an implicit copy constructor would not count: each copy would then only
    // be subtracted by the destructor and the total would fall below zero.
    CCounted(const CCounted& other) : value(other.value)
    {
        ++s_live;
    }
    // Assignment overwrites an existing instance and makes none, so the count rightly stays as it
    // is.
    CCounted& operator=(const CCounted& other) = default;
    ~CCounted()
    {
        --s_live;
    }
    // Needed by CList::Find, which compares element values.
    bool operator==(const CCounted& other) const
    {
        return value == other.value;
    }
};
int CCounted::s_live = 0;

// A key type of its own, hashed by a specialisation.
struct CCell
{
    int row;
    int col;
    // The hash only picks a bucket; this comparison decides which key in the bucket is meant. Keys
    // that compare equal must also hash equal.
    bool operator==(const CCell& other) const
    {
        return row == other.row && col == other.col;
    }
};
// With columns 0 to 9 no two cells get the same hash: row 4, column 7 gives 4 * 31 + 7 = 131. In a
// table of 17 buckets that is bucket 131 % 17 = 12, which other cells share, so equality still
// matters.
template <> UINT AFXAPI HashKey<CCell>(CCell key)
{
    return (UINT)(key.row * 31 + key.col);
}

namespace
{

// Shows the slots reserved, which the growth rules decide.
template <class TYPE, class ARG_TYPE> class CProbeArray : public CArray<TYPE, ARG_TYPE>
{
  public:
    // The member is protected, hence the derived class. The "this->" is required because the base
    // class depends on the template parameters and an unqualified name would not be looked up
    // there.
    int MaxSize() const
    {
        return this->m_nMaxSize;
    }
};

std::vector<int> Items(const CArray<int, int>& arr)
{
    // An empty array has a null data pointer; null plus 0 is still a valid empty range, so the
    // result is an empty vector.
    return std::vector<int>(arr.GetData(), arr.GetData() + arr.GetSize());
}

void Fill(CArray<int, int>& arr, std::initializer_list<int> values)
{
    // Emptying first lets a test fill the same array again with fresh contents.
    arr.RemoveAll();
    for (int v : values)
        arr.Add(v);
}

template <class LIST> std::vector<std::string> Items(const LIST& list)
{
    std::vector<std::string> items;
    // GetNext returns the value at pos and then moves pos on, which is why the loop header has no
    // step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back((LPCTSTR)list.GetNext(pos));
    return items;
}

// The index of a list position, -1 for NULL.
template <class LIST> int IndexOf(const LIST& list, POSITION target)
{
    if (target == nullptr)
        return -1;
    int index = 0;
    // The position is compared before GetNext moves it, so index and pos always belong to the same
    // node. The value GetNext returns is dropped.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos), index++)
        if (pos == target)
            return index;
    // Distinct from -1, so that a position which is not in the list cannot pass for a search that
    // found nothing.
    return -2;
}

} // namespace

TEST(CArrayGrowth, SetSizeReservesByTheGrowByRule)
{
    struct Case
    {
        int growBy;
        int first, maxAfterFirst;
        int second, maxAfterSecond;
    };
    // Worked from the first size: 1 / 8 is 0, raised to 4, so 1 + 4 = 5; 100 / 8 is 12, giving
    // 112; 10000 / 8 is 1250, giving 11250; 4000000 / 8 is 500000, cut to 262144. With a fixed
    // count of 10, the first request for 1 reserves 10 and the request for 11 reserves 10 + 10 =
    // 20.
    const Case cases[] = {
        {0, 1, 1, 2, 5},                                  // chosen growth: at least 4
        {0, 100, 100, 101, 112},                          // an eighth of the size
        {0, 10000, 10000, 10001, 11250},                  // also for large arrays
        {0, 4000000, 4000000, 4000001, 4000000 + 262144}, // a bounded step: at most 262,144
        {10, 1, 10, 11, 20},                              // the first allocation takes the grow-by count too
        {3, 5, 5, 6, 8},
        {3, 5, 5, 20, 20}, // a bigger request wins over the grow-by count
        {0, 8, 8, 2, 8},   // shrinking keeps the memory
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "growBy " << c.growBy << ", sizes " << c.first << ", " << c.second);
        CProbeArray<int, int> arr;
        arr.SetSize(c.first, c.growBy);
        EXPECT_EQ(c.first, arr.GetSize());
        EXPECT_EQ(c.maxAfterFirst, arr.MaxSize());
        // No grow-by count is passed here, so the one given in the first call has to stay in
        // force; the rows with 10 and 3 depend on it.
        arr.SetSize(c.second);
        EXPECT_EQ(c.second, arr.GetSize());
        EXPECT_EQ(c.second - 1, arr.GetUpperBound());
        EXPECT_EQ(c.maxAfterSecond, arr.MaxSize());
        // Drops the reserve but not the elements: in the shrinking row 8 reserved slots become 2.
        arr.FreeExtra();
        EXPECT_EQ(c.second, arr.MaxSize());
    }
}

TEST(CArrayGrowth, NewElementsStartAtZeroAndSetAtGrowFillsTheGap)
{
    CArray<int, int> arr;
    arr.SetSize(3);
    arr[0] = 5;
    arr[2] = 6;
    // Cutting to one element and growing again must not bring back the 6 stored at index 2; the
    // regrown elements start at zero.
    arr.SetSize(1);
    arr.SetSize(4);
    EXPECT_EQ((std::vector<int>{5, 0, 0, 0}), Items(arr));
    // Index 6 lies beyond the size of 4, so the size becomes 7 and the skipped indexes 4 and 5 are
    // zero.
    arr.SetAtGrow(6, 9);
    EXPECT_EQ((std::vector<int>{5, 0, 0, 0, 0, 0, 9}), Items(arr));
    // Add returns the index of the new element, which is the size before the call.
    EXPECT_EQ(7, arr.Add(1));
    EXPECT_EQ(8, arr.GetCount());
    arr.RemoveAll();
    EXPECT_EQ(0, arr.GetSize());
    // RemoveAll gives the memory back as well, rather than only setting the size to 0.
    EXPECT_EQ(nullptr, arr.GetData());
}

TEST(CArrayEdit, InsertAtAndRemoveAtFollowTheDocumentedRules)
{
    struct Case
    {
        const char* what;
        char op; // 'i' InsertAt(index, value, count), 'r' RemoveAt(index, count)
        int index, value, count;
        std::vector<int> expected;
    };
    // Each row starts from {0, 1, 2, 3, 4}. Inserting at 7 makes the size 8 and leaves zeros at 5
    // and 6. A negative index changes nothing, and removing 5 elements from index 3 is refused as
    // a whole instead of being cut to the two that exist.
    const Case cases[] = {
        {"insert two in the middle", 'i', 2, 9, 2, {0, 1, 9, 9, 2, 3, 4}},
        {"insert at the front", 'i', 0, 9, 1, {9, 0, 1, 2, 3, 4}},
        {"insert at the end", 'i', 5, 9, 1, {0, 1, 2, 3, 4, 9}},
        {"insert past the end grows", 'i', 7, 9, 1, {0, 1, 2, 3, 4, 0, 0, 9}},
        {"insert no element", 'i', 1, 9, 0, {0, 1, 2, 3, 4}},
        {"insert at a negative index", 'i', -1, 9, 1, {0, 1, 2, 3, 4}},
        {"remove two in the middle", 'r', 1, 0, 2, {0, 3, 4}},
        {"remove the last", 'r', 4, 0, 1, {0, 1, 2, 3}},
        {"remove all", 'r', 0, 0, 5, {}},
        {"remove past the end", 'r', 3, 0, 5, {0, 1, 2, 3, 4}},
        {"remove at a negative index", 'r', -1, 0, 1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CArray<int, int> arr;
        Fill(arr, {0, 1, 2, 3, 4});
        if (c.op == 'i')
            arr.InsertAt(c.index, c.value, c.count);
        else
            arr.RemoveAt(c.index, c.count);
        EXPECT_EQ(c.expected, Items(arr));
    }
}

TEST(CArrayEdit, ArraysAreInsertedAppendedAndCopiedIncludingThemselves)
{
    CArray<int, int> arr, other;
    Fill(arr, {1, 2, 3});
    Fill(other, {7, 8});
    arr.InsertAt(1, &other);
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3}), Items(arr));
    // Append returns the index at which the added elements begin, here the old size of 5.
    EXPECT_EQ(5, arr.Append(other));
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3, 7, 8}), Items(arr));

    Fill(arr, {1, 2});
    // Source and target are the same object, so the number of elements to copy has to be fixed
    // before the array grows; only the original two are added.
    arr.Append(arr);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2}), Items(arr));
    Fill(arr, {1, 2});
    // Opening the gap moves the 2 that still has to be copied. The result has to be the old
    // contents placed at index 1: 1, then 1 2, then 2.
    arr.InsertAt(1, &arr);
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2}), Items(arr));

    other.Copy(arr);
    EXPECT_EQ(Items(arr), Items(other));
    // Copying onto itself must not release the elements before they are read.
    other.Copy(other);
    EXPECT_EQ(Items(arr), Items(other));
}

TEST(CArrayEdit, AddingAnOwnElementSurvivesTheArrayMoving)
{
    CArray<CString, const CString&> arr;
    arr.Add(CString("first"));
    // The argument is a reference into the array's own memory. When Add has to grow, that memory
    // is replaced, so the value must still be readable when the new element is set.
    for (int i = 0; i < 200; i++)
        arr.Add(arr[arr.GetUpperBound()]);
    // The same danger for an insertion: the referenced element 100 lies behind the gap and is
    // moved. 1 + 200 elements plus these 50 make the 251 checked next.
    arr.InsertAt(0, arr[100], 50);
    ASSERT_EQ(251, arr.GetSize());
    for (int i = 0; i < arr.GetSize(); i++)
        ASSERT_STREQ("first", arr[i]) << i;
}

TEST(CArrayElements, EveryElementMadeIsDestroyedOnceAndKeepsItsValue)
{
    {
        // The inner block ends the array's life before the last count, so the destructor's work is
        // included in the check for 0.
        CArray<CCounted, const CCounted&> arr;
        for (int i = 0; i < 20; i++)
            arr.Add(CCounted(i));
        arr.InsertAt(3, CCounted(100), 4);
        // The array now reads 0, 1, 2, four times 100, then 3 to 19. Indexes 10 to 14 hold 6 to
        // 10, so 11 follows directly after 5.
        arr.RemoveAt(10, 5);
        arr.SetSize(30);
        arr.SetSize(12);
        arr.FreeExtra();
        // The temporaries passed in above are gone at the end of their statements, so what is left
        // are the array's 12 elements. Slots that are reserved but not in use must not count.
        EXPECT_EQ(12, CCounted::s_live);
        std::vector<int> values;
        for (int i = 0; i < arr.GetSize(); i++)
            values.push_back(arr[i].value);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 100, 100, 100, 100, 3, 4, 5, 11, 12}), values);
    }
    EXPECT_EQ(0, CCounted::s_live);
}

TEST(CArrayElements, SpecialisedHelpersSeeExactlyTheElementsMadeAndRemoved)
{
    COwned::s_deleted.clear();
    {
        CArray<COwned*, COwned*> arr;
        for (int i = 0; i < 4; i++)
            arr.Add(new COwned{i});
        // The order is now 0, 10, 1, 2, 3. Making room moves the pointers, and a moved element
        // must not be treated as a removed one, or its object would be deleted while still in use.
        arr.InsertAt(1, new COwned{10});
        EXPECT_TRUE(COwned::s_deleted.empty());
        arr.RemoveAt(2); // the element with id 1
        EXPECT_EQ((std::vector<int>{1}), COwned::s_deleted);
        // Shrinking removes the elements at the end, so 2 and 3 are deleted in array order; 0 and
        // 10 stay until the array itself ends.
        arr.SetSize(2);
        EXPECT_EQ((std::vector<int>{1, 2, 3}), COwned::s_deleted);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 10}), COwned::s_deleted);

    CArray<CSeeded, const CSeeded&> seeded;
    seeded.SetSize(3);
    // The two inserted elements take the given value 1 in place of their start value 7, and the
    // two old elements behind them keep theirs.
    seeded.InsertAt(1, CSeeded{1}, 2);
    std::vector<int> values;
    for (int i = 0; i < seeded.GetSize(); i++)
        values.push_back(seeded[i].value);
    EXPECT_EQ((std::vector<int>{7, 1, 1, 7, 7}), values);
}

TEST(CListPositions, HeadTailInsertAndRemoveKeepTheLinks)
{
    CList<CString, LPCTSTR> list(2); // small blocks: nodes come from several of them
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail("b");
    list.AddHead("a");
    POSITION posC = list.AddTail("c");
    list.InsertBefore(posC, "b2");
    list.InsertAfter(posC, "d");
    // A null position stands for the outside of the list: InsertBefore then adds at the head, and
    // InsertAfter below adds at the tail.
    list.InsertBefore(nullptr, "0");
    list.InsertAfter(nullptr, "e");
    EXPECT_EQ((std::vector<std::string>{"0", "a", "b", "b2", "c", "d", "e"}), Items(list));
    EXPECT_STREQ("0", list.GetHead());
    EXPECT_STREQ("e", list.GetTail());

    // posC was taken before the four insertions; a position stays valid until its own node is
    // removed.
    list.RemoveAt(posC);
    EXPECT_STREQ("0", list.RemoveHead());
    EXPECT_STREQ("e", list.RemoveTail());
    list.SetAt(list.GetHeadPosition(), "A");
    EXPECT_EQ((std::vector<std::string>{"A", "b", "b2", "d"}), Items(list));

    // The forward walk reads only the links to the next node. This one checks the links back,
    // after removals in the middle and at both ends.
    std::vector<std::string> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back((LPCTSTR)list.GetPrev(pos));
    EXPECT_EQ((std::vector<std::string>{"d", "b2", "b", "A"}), backwards);

    // Emptying the list node by node has to reset both ends to null; a stale tail would make the
    // AddTail that follows link to a removed node.
    while (!list.IsEmpty())
        list.RemoveHead();
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddTail("again");
    EXPECT_EQ(1, list.GetCount());
}

TEST(CListPositions, ListsAreAddedInOrderAtHeadAndTailIncludingThemselves)
{
    CList<CString, LPCTSTR> list, other;
    list.AddTail("m");
    other.AddTail("x");
    other.AddTail("y");
    // The added list keeps its order at the head too: x, y, m and not y, x, m.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "m", "x", "y"}), Items(list));
    // The nodes to copy are limited to those present at the start. A loop that ran to the current
    // tail would keep meeting its own additions and never end.
    other.AddTail(&other);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "x", "y"}), Items(other));
    other.AddHead(&other);
    EXPECT_EQ(8, other.GetCount());
}

TEST(CListSearch, FindStartsAfterTheGivenPositionAndFindIndexCountsFromTheHead)
{
    CList<CString, LPCTSTR> list;
    for (const char* s : {"a", "b", "a", "c"})
        list.AddTail(s);

    struct FindCase
    {
        const char* value;
        int startAfter; // index, -1 for NULL
        int expected;   // index, -1 for not found
    };
    // The start itself is not examined: "a" after index 0 finds the one at 2, and "b" after index
    // 1, where the only "b" is, finds nothing.
    const FindCase finds[] = {
        {"a", -1, 0}, {"a", 0, 2}, {"a", 2, -1}, {"c", -1, 3}, {"c", 3, -1}, {"b", 1, -1}, {"x", -1, -1},
    };
    for (const FindCase& c : finds)
    {
        SCOPED_TRACE(testing::Message() << c.value << " after " << c.startAfter);
        // A null start makes Find begin at the head.
        POSITION start = c.startAfter < 0 ? nullptr : list.FindIndex(c.startAfter);
        EXPECT_EQ(c.expected, IndexOf(list, list.Find(c.value, start)));
    }

    // Indexes outside 0 to 3 give a null position, which IndexOf reports as -1.
    const struct
    {
        int index;
        int expected;
    } indexes[] = {{-1, -1}, {0, 0}, {3, 3}, {4, -1}, {100, -1}};
    for (const auto& c : indexes)
        EXPECT_EQ(c.expected, IndexOf(list, list.FindIndex(c.index))) << c.index;
}

TEST(CListElements, EveryNodeValueIsDestroyedOnce)
{
    {
        CList<CCounted, const CCounted&> list(3);
        for (int i = 0; i < 10; i++)
            list.AddTail(CCounted(i));
        list.RemoveAt(list.FindIndex(4));
        list.RemoveHead();
        // 10 added, less the value 4 and the head value 0, leaves 8. The remaining order 1, 2, 3,
        // 5 puts the value 3 at index 2 below.
        EXPECT_EQ(8, CCounted::s_live);
        EXPECT_EQ(2, IndexOf(list, list.Find(CCounted(3))));
    }
    EXPECT_EQ(0, CCounted::s_live);
}

TEST(CMapHashing, TableSizeDefaultsTo17AndCanBeChosen)
{
    CMap<int, int, int, int> map;
    EXPECT_EQ(17u, map.GetHashTableSize());
    // FALSE puts off allocating the table, yet the chosen size is already reported and has to be
    // the one used when the first key is inserted.
    map.InitHashTable(101, FALSE);
    EXPECT_EQ(101u, map.GetHashTableSize());
    map[5] = 50;
    EXPECT_EQ(101u, map.GetHashTableSize());
    // Removing everything keeps the chosen size; it does not fall back to 17.
    map.RemoveAll();
    EXPECT_EQ(101u, map.GetHashTableSize());
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(CMapHashing, IterationRunsBucketByBucketNewestFirstInABucket)
{
    // Integers hash to key >> 4: 1, 2 and 3 share bucket 0; 16 is in bucket 1, 32 in bucket 2.
    struct Case
    {
        std::vector<int> inserted;
        std::vector<int> iterated;
    };
    // In {16, 1, 2, 32}, bucket 0 holds 1 and 2 and gives the newer 2 first, then come 16 and 32.
    // In the last row 272 >> 4 is 17, which wraps round to bucket 0, so 1 comes first merely
    // because it is newer.
    const Case cases[] = {
        {{1, 2, 3}, {3, 2, 1}},
        {{32, 16, 1}, {1, 16, 32}},
        {{16, 1, 2, 32}, {2, 1, 16, 32}},
        {{16 * 17, 1}, {1, 16 * 17}}, // bucket 17 % 17 = 0, added first
    };
    for (const Case& c : cases)
    {
        CMap<int, int, int, int> map;
        for (int key : c.inserted)
            map.SetAt(key, key * 10);
        std::vector<int> keys;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        {
            int key, value;
            map.GetNextAssoc(pos, key, value);
            EXPECT_EQ(key * 10, value);
            keys.push_back(key);
        }
        EXPECT_EQ(c.iterated, keys);
    }
}

TEST(CMapHashing, IterationReturnsEveryEntryOnceAlsoAfterRehashing)
{
    CMap<CString, LPCTSTR, int, int> map(4);
    std::set<std::string> expected;
    for (int i = 0; i < 500; i++)
    {
        CString key;
        key.Format("key%d", i);
        map[key] = i;
        expected.insert((LPCTSTR)key);
    }
    // The default size, then a single bucket that chains all 500 entries, then more buckets than
    // entries, so that many are empty and have to be skipped.
    for (UINT size : {17u, 1u, 997u})
    {
        // The map is already filled, so each entry has to move to the bucket that the new size
        // gives it; the lookup of "key321" would miss if one stayed behind.
        map.InitHashTable(size);
        EXPECT_EQ(size, map.GetHashTableSize());
        std::set<std::string> seen;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
        {
            CString key;
            int value;
            map.GetNextAssoc(pos, key, value);
            // insert reports false for a key seen before, so this catches duplicates, while the
            // comparison after the loop catches missing keys.
            EXPECT_TRUE(seen.insert((LPCTSTR)key).second);
        }
        EXPECT_EQ(expected, seen);
        int value = -1;
        EXPECT_TRUE(map.Lookup("key321", value));
        EXPECT_EQ(321, value);
    }
}

TEST(CMapEdit, LookupSetAtIndexAndRemoveKey)
{
    CMap<CString, const CString&, CString, const CString&> map;
    CString value("unchanged");
    EXPECT_FALSE(map.Lookup(CString("a"), value));
    // A failed lookup leaves the output variable as it was.
    EXPECT_STREQ("unchanged", value);
    EXPECT_FALSE(map.RemoveKey(CString("a")));

    map.SetAt(CString("a"), CString("1"));
    map[CString("b")] = CString("2");
    // The key exists already, so its value is replaced and the count stays at 2.
    map.SetAt(CString("a"), CString("3"));
    EXPECT_EQ(2, map.GetCount());
    EXPECT_TRUE(map.Lookup(CString("a"), value));
    EXPECT_STREQ("3", value);
    // Even reading through operator[] adds a missing key, with an empty value; the count goes to
    // 3. Lookup is the way to ask without adding.
    EXPECT_STREQ("", map[CString("new")]);
    EXPECT_EQ(3, map.GetCount());

    EXPECT_TRUE(map.RemoveKey(CString("a")));
    EXPECT_FALSE(map.RemoveKey(CString("a")));
    EXPECT_FALSE(map.Lookup(CString("a"), value));
    EXPECT_TRUE(map.RemoveKey(CString("b")));
    EXPECT_TRUE(map.RemoveKey(CString("new")));
    EXPECT_TRUE(map.IsEmpty());
    map[CString("after")] = CString("x");
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapEdit, KeysOfTheirOwnUseTheirHashKeySpecialisation)
{
    {
        CMap<CCell, CCell, CCounted, const CCounted&> map;
        for (int r = 0; r < 10; r++)
            for (int c = 0; c < 10; c++)
                map.SetAt(CCell{r, c}, CCounted(r * 100 + c));
        CCounted value;
        // The stored value encodes its key: 4 * 100 + 7 = 407. Finding another cell of the same
        // bucket would show up as a different number.
        EXPECT_TRUE(map.Lookup(CCell{4, 7}, value));
        EXPECT_EQ(407, value.value);
        EXPECT_TRUE(map.RemoveKey(CCell{4, 7}));
        EXPECT_FALSE(map.Lookup(CCell{4, 7}, value));
        EXPECT_EQ(99, map.GetCount());
    }
    EXPECT_EQ(0, CCounted::s_live);
}

TEST(StringHash, IsHashTimes33PlusCharacterForEveryStringForm)
{
    const char* text = "ab\xE4";
    UINT expected = 0;
    // Where char is signed, 0xE4 is -28 and the cast extends the sign before adding. For "ab" the
    // sum is 97 * 33 + 98 = 3299, and the third step gives 3299 * 33 - 28 = 108839.
    for (const char* p = text; *p; p++)
        expected = expected * 33 + (UINT)*p;
    EXPECT_EQ(expected, HashKey<LPCSTR>(text));
    EXPECT_EQ(expected, HashKey<CString>(CString(text)));
    EXPECT_EQ((UINT)(('a' * 33) + 'b'), HashKey<LPCWSTR>(L"ab"));
    // Integer keys just lose their lowest four bits: 0x1234 becomes 0x123.
    EXPECT_EQ(0x1234u >> 4, HashKey<WORD>(0x1234));
}

// Derives from CObject because CObArray and CMapStringToOb store CObject pointers.
class CTyItem : public CObject
{
  public:
    explicit CTyItem(int n) : m_n(n)
    {
    }
    int m_n;
};

TEST(TypedPointers, WrappersHandOutTheirOwnPointerType)
{
    // These live on the stack, so the containers below may hold their addresses but must never
    // delete them.
    CTyItem one(1), two(2), three(3);

    CTypedPtrArray<CObArray, CTyItem*> arr;
    arr.Add(&one);
    arr.InsertAt(0, &two);
    arr.SetAtGrow(2, &three);
    // ElementAt gives a reference to the slot itself, typed as CTyItem*, so the assignment changes
    // the array from two, one, three to two, three, three.
    CTyItem*& slot = arr.ElementAt(1);
    slot = &three;
    EXPECT_EQ(2, arr[0]->m_n);
    EXPECT_EQ(3, arr.GetAt(1)->m_n);
    CTypedPtrArray<CObArray, CTyItem*> copy;
    copy.Copy(arr);
    copy.Append(arr);
    EXPECT_EQ(6, copy.GetSize());

    CTypedPtrList<CPtrList, CTyItem*> list;
    list.AddTail(&one);
    list.AddHead(&two);
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(2, list.GetNext(pos)->m_n);
    EXPECT_EQ(1, list.GetNext(pos)->m_n);
    EXPECT_EQ(1, IndexOf(list, list.Find(&one)));
    EXPECT_EQ(2, list.RemoveHead()->m_n);

    CTypedPtrMap<CMapStringToOb, CString, CTyItem*> map;
    map.SetAt("one", &one);
    map["two"] = &two;
    CTyItem* found = nullptr;
    EXPECT_TRUE(map.Lookup("two", found));
    EXPECT_EQ(&two, found);
    // The order of iteration depends on the hash of the keys, so the loop checks each value by its
    // key and counts the entries instead of expecting a sequence.
    pos = map.GetStartPosition();
    int seen = 0;
    while (pos != nullptr)
    {
        CString key;
        CTyItem* item = nullptr;
        map.GetNextAssoc(pos, key, item);
        EXPECT_EQ(key == "one" ? 1 : 2, item->m_n);
        seen++;
    }
    EXPECT_EQ(2, seen);
    EXPECT_TRUE(map.RemoveKey("one"));

    CTypedPtrMap<CMapPtrToPtr, CTyItem*, CTyItem*> links;
    links[&one] = &two;
    EXPECT_TRUE(links.Lookup(&one, found));
    EXPECT_EQ(&two, found);
}

TEST(TemplateArchive, CArrayOfIntIsTheCountThenTheRawElements)
{
    // A 16-bit count of 3, then three 32-bit elements with the low byte first: 1, -2 as FE FF FF
    // FF, and 0x01020304 as 04 03 02 01.
    const Bytes golden = {0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};
    CArray<int, int> arr;
    Fill(arr, {1, -2, 0x01020304});
    EXPECT_EQ(golden, Store([&](CArchive& ar) { arr.Serialize(ar); }));

    CArray<int, int> loaded;
    // Five elements beforehand show that loading replaces the contents and also shrinks the array
    // to the stored count.
    Fill(loaded, {9, 9, 9, 9, 9});
    EXPECT_EQ(kNoError, LoadCause(golden, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(Items(arr), Items(loaded));

    Bytes truncated(golden.begin(), golden.end() - 1);
    EXPECT_EQ(CArchiveException::endOfFile,
              LoadCause(truncated, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(TemplateArchive, LargeAndDamagedCountsOfArrays)
{
    CArray<DWORD, DWORD> big;
    // 70000 does not fit the 16-bit count, so the archive holds FF FF and then a 32-bit count:
    // 0x00011170, stored as 70 11 01 00. That makes 6 bytes ahead of the elements.
    big.SetSize(70000);
    for (int i = 0; i < big.GetSize(); i++)
        big[i] = (DWORD)i * 3;
    Bytes bytes = Store([&](CArchive& ar) { big.Serialize(ar); });
    ASSERT_EQ(6u + 70000u * 4u, bytes.size());
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}), Bytes(bytes.begin(), bytes.begin() + 6));
    CArray<DWORD, DWORD> loaded;
    EXPECT_EQ(kNoError, LoadCause(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    ASSERT_EQ(70000, loaded.GetSize());
    EXPECT_EQ(0, memcmp(big.GetData(), loaded.GetData(), 70000 * sizeof(DWORD)));

    // A count far beyond the data ends at the end of the archive, not in an allocation.
    const Bytes damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(CArchiveException::endOfFile, LoadCause(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }));
    // This count of 0xFFFFFFFF does not fit a signed int, unlike the 0x7FFFFFFF above, and is
    // reported with a different cause.
    const Bytes tooMany = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(CArchiveException::generic, LoadCause(tooMany, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(TemplateArchive, ListsAndMapsRoundTripThroughTheirElementHelpers)
{
    CList<CString, LPCTSTR> list;
    list.AddTail("one");
    list.AddTail("two");
    const Bytes listBytes = Cat({{0x02, 0x00}, Str("one"), Str("two")});
    EXPECT_EQ(listBytes, Store([&](CArchive& ar) { list.Serialize(ar); }));
    CList<CString, LPCTSTR> loadedList;
    // Unlike CArray, a list keeps what it has and adds the loaded elements at its tail.
    loadedList.AddTail("kept");
    EXPECT_EQ(kNoError, LoadCause(listBytes, [&](CArchive& ar) { loadedList.Serialize(ar); }));
    EXPECT_EQ((std::vector<std::string>{"kept", "one", "two"}), Items(loadedList));

    CMap<WORD, WORD, CString, LPCTSTR> map;
    map.SetAt(0x10, "x"); // bucket 1
    map.SetAt(0x01, "y"); // bucket 0
    // Entries are written in iteration order, so key 0x01 from bucket 0 comes before 0x10 although
    // it was added later.
    const Bytes mapBytes = Cat({{0x02, 0x00, 0x01, 0x00}, Str("y"), {0x10, 0x00}, Str("x")});
    EXPECT_EQ(mapBytes, Store([&](CArchive& ar) { map.Serialize(ar); }));
    CMap<WORD, WORD, CString, LPCTSTR> loadedMap;
    EXPECT_EQ(kNoError, LoadCause(mapBytes, [&](CArchive& ar) { loadedMap.Serialize(ar); }));
    CString value;
    EXPECT_TRUE(loadedMap.Lookup(0x10, value));
    EXPECT_STREQ("x", value);
    EXPECT_EQ(2, loadedMap.GetCount());

    // Cuts into the last value, so the failure comes after the first entry has been read.
    Bytes truncated(mapBytes.begin(), mapBytes.end() - 1);
    EXPECT_EQ(CArchiveException::endOfFile,
              LoadCause(truncated, [&](CArchive& ar) { loadedMap.Serialize(ar); }));
}
