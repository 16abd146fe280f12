/*
 * Creates or opens the named page-file mapping of kKineticBlockSize bytes and maps a full view. If
 * either step fails, ok() is false, and the destructor releases only what was obtained.
 */
#include "KinTestBlock.h"

CKineticTestBlock::CKineticTestBlock()
{
    m_map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kKineticBlockSize,
                               kKineticBlockName);
    if (m_map)
        m_view = static_cast<KineticBlock*>(
            MapViewOfFile(m_map, FILE_MAP_ALL_ACCESS, 0, 0, kKineticBlockSize));
}

CKineticTestBlock::~CKineticTestBlock()
{
    if (m_view)
        UnmapViewOfFile(m_view);
    if (m_map)
        CloseHandle(m_map);
}
