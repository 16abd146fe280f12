#pragma once
// The one kinematics library a caller asked KinBridge to keep loaded
// (kio_keepLibrary). A call naming it by the same text uses the kept module
// and its exports, looked up once, instead of loading the library for the
// call: under Wine a load, block mapping and free cost about 8 ms, the kept
// call well under a microsecond. The library maps the block when it is
// loaded, so the keeper must keep it only while the block lives (the
// simulator: from a robot's first kinematics call until the robot is
// unloaded or the simulator exits).
//
// Module-wide state behind a slim reader/writer lock: calls use the kept
// library under the shared lock, Keep swaps it under the exclusive one, so a
// library is never freed while another thread is inside it. A kinematics
// library must not call kio_keepLibrary from one of its exports.
#include "KinExports.h"
#include "KineticBlock.h"

#include <windows.h>

class CKeptKinLibrary {
public:
    // Keeps the library `name` loaded, freeing the one kept before (loaded
    // first, so the same file kept again under another name stays mapped).
    // Null or empty frees the kept library. False when `name` cannot be
    // loaded; nothing is kept then.
    static bool Keep(const char* name);

    // The kept library's exports while the object lives, when `name` names
    // it; no match otherwise.
    class CUse {
    public:
        explicit CUse(const char* name);
        ~CUse();
        CUse(const CUse&) = delete;
        CUse& operator=(const CUse&) = delete;

        bool matches() const { return m_matches; }
        template <typename Fn>
        Fn Export(KinExportId which) const
        {
            return reinterpret_cast<Fn>(ExportAddress(which));
        }

    private:
        static void* ExportAddress(KinExportId which);
        bool m_matches = false;
    };
};
