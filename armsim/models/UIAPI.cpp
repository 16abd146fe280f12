/*
 * Reads one list-view cell, doubling its buffer until the text fits.
 */
#include "UIAPI.h"

#include <commctrl.h>

#include <vector>

namespace {
// A cell longer than this is no model name: stop doubling there.
constexpr int kMaxCellText = 1 << 16;
}

std::string CUIAPI::GetItemText(HWND list, int row, int column) const
{
    for (int room = 512;; room *= 2) {
        std::vector<char> buffer(room, '\0');
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = room;
        const int length = static_cast<int>(
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
        // A length of room - 1 means the text may have been cut, so the loop doubles the room.
        // From 64K characters on, it returns what it got.
        if (length < room - 1 || room >= kMaxCellText)
            return std::string(buffer.data());
    }
}
