/*
 * Edits the pointer vector; negative indexes or non-positive counts do nothing, and gaps opened by
 * growth hold null.
 */
#include "PtrArray.h"
#include <algorithm>

void CPtrArray::SetAtGrow(INT_PTR index, void* item)
{
    if (index < 0)
        return;
    if ((size_t)index >= m_items.size())
        m_items.resize((size_t)index + 1, nullptr);
    m_items[(size_t)index] = item;
}

void CPtrArray::InsertAt(INT_PTR index, void* item, INT_PTR count)
{
    if (index < 0 || count <= 0)
        return;
    // Inserting at 5 into 3 items first pads indexes 3 and 4 with null.
    if ((size_t)index > m_items.size())
        m_items.resize((size_t)index, nullptr);
    m_items.insert(m_items.begin() + index, (size_t)count, item);
}

void CPtrArray::RemoveAt(INT_PTR index, INT_PTR count)
{
    if (index < 0 || count <= 0 || (size_t)index >= m_items.size())
        return;
    // The end is clamped, so a count past the end removes only up to it.
    size_t end = std::min(m_items.size(), (size_t)(index + count));
    m_items.erase(m_items.begin() + index, m_items.begin() + (ptrdiff_t)end);
}
