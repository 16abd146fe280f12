/*
 * Finds and runs handlers in the message map chain. OnCmdMsg matches commands and notifications by
 * code and id range; DispatchMapMessage matches window messages by message and code, or by a
 * registered value. Both scan each map up to its null-dispatcher entry, then move to the base map.
 * CCmdTarget's own map is empty and has no base, which ends the chain.
 */
#include "CmdTarget.h"
#include "CmdUI.h"

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", (int)sizeof(CCmdTarget), nullptr,
                                                   RUNTIME_CLASS(CObject)};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // Only the end marker is here, so the scan of this map stops at once.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    UINT code = (UINT)nCode;
    // A notification arrives packed as MAKELONG(code, WM_NOTIFY): for example, MAKELONG(5,
    // WM_NOTIFY) becomes message WM_NOTIFY with code 5. CN_UPDATE_COMMAND_UI is checked first so
    // it is never taken apart this way.
    if (nCode != (int)CN_UPDATE_COMMAND_UI && HIWORD((UINT)nCode) == WM_NOTIFY) {
        message = WM_NOTIFY;
        code = LOWORD((UINT)nCode);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            // An entry covers ids nID through nLastID, both included.
            if (e->nMessage != message || e->nCode != code || nID < e->nID || nID > e->nLastID)
                continue;
            // A query only reports the first matching entry and does not run it.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pfn = e->pfn;
                return TRUE;
            }
            AFX_MSGCALL call;
            call.message = message;
            call.nID = nID;
            call.nCode = code;
            call.pExtra = pExtra;
            // An _EX handler may decline, and then routing goes on.
            if (e->pfn(this, call))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchMapMessage(UINT message, UINT code, WPARAM wParam, LPARAM lParam,
                                    LRESULT* result, UINT extra)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            // A registered entry compares against the value its pointer holds now. Message 0 never
            // matches, so an entry whose value is still zero catches nothing.
            bool match = e->pnRegistered ? (*e->pnRegistered == message && message != 0)
                                         : (e->nMessage == message && e->nCode == code);
            if (!match)
                continue;
            AFX_MSGCALL call;
            call.message = message;
            call.wParam = wParam;
            call.lParam = lParam;
            call.nCode = code;
            call.nID = extra;
            if (e->pfn(this, call)) {
                *result = call.result;
                return TRUE;
            }
        }
    }
    return FALSE;
}
