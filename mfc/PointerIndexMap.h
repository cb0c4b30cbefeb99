// CPointerIndexMap: pointers to indexes in one flat table, for the archive's object maps. A
// recording has close to a million objects; a node-based map allocates and frees a node for each,
// and the heap then costs more than the reading and writing itself.
#pragma once
#include <cstddef>

class CPointerIndexMap
{
  public:
    CPointerIndexMap() = default;
    ~CPointerIndexMap();
    CPointerIndexMap(const CPointerIndexMap&) = delete;
    CPointerIndexMap& operator=(const CPointerIndexMap&) = delete;

    // The entry of the pointer, or NULL.
    const size_t* Find(const void* p) const;
    // Enters the pointer (not NULL) with its index; false when it is there already.
    bool Insert(const void* p, size_t nIndex);
    // Removes the pointer; false when it was not there.
    bool Erase(const void* p);
    size_t GetCount() const
    {
        return m_nCount;
    }
    // Forgets every entry and gives the table back.
    void Clear();

  private:
    struct Slot;
    size_t Home(const void* p) const;
    void Grow();

    Slot* m_pSlots = NULL;
    size_t m_nSize = 0; // slots, a power of two
    size_t m_nCount = 0;
};
