#pragma once
// CPtrArray: a growable array of untyped pointers (it owns none of them).
#include <windows.h>
#include <vector>

class CPtrArray {
public:
    INT_PTR GetSize() const { return (INT_PTR)m_items.size(); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(INT_PTR size) { m_items.resize(size > 0 ? (size_t)size : 0, nullptr); }

    void* GetAt(INT_PTR index) const { return m_items.at((size_t)index); }
    void SetAt(INT_PTR index, void* item) { m_items.at((size_t)index) = item; }
    void*& ElementAt(INT_PTR index) { return m_items.at((size_t)index); }
    void* operator[](INT_PTR index) const { return GetAt(index); }
    void*& operator[](INT_PTR index) { return ElementAt(index); }
    void** GetData() { return m_items.data(); }

    INT_PTR Add(void* item) { m_items.push_back(item); return GetUpperBound(); }
    // Sets the item, growing the array when the index lies past its end.
    void SetAtGrow(INT_PTR index, void* item);
    void InsertAt(INT_PTR index, void* item, INT_PTR count = 1);
    void RemoveAt(INT_PTR index, INT_PTR count = 1);
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<void*> m_items;
};
