#pragma once
// The named Kinetic block for a test, created the way ShmBlocks creates it
// (page-file mapping of 40492 bytes) and mapped into the test program; the
// block disappears when the object dies and no library holds it.
#include "KineticBlock.h"

#include <windows.h>

class CKineticTestBlock {
public:
    CKineticTestBlock();
    ~CKineticTestBlock();
    CKineticTestBlock(const CKineticTestBlock&) = delete;
    CKineticTestBlock& operator=(const CKineticTestBlock&) = delete;

    bool ok() const { return m_view != nullptr; }
    KineticBlock& block() const { return *m_view; }

private:
    HANDLE m_map = nullptr;
    KineticBlock* m_view = nullptr;
};
