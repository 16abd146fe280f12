#pragma once
// Reads list-view cell texts for the model selection dialog. No state.
#include <windows.h>

#include <string>

class CUIAPI {
public:
    CUIAPI() = default;
    virtual ~CUIAPI() = default;

    // The text of (row, column): LVM_GETITEMTEXTA into 512 characters,
    // asked again with twice the room while the text fills the buffer.
    std::string GetItemText(HWND list, int row, int column) const;
};
