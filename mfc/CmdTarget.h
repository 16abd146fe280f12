#pragma once
// CCmdTarget: message maps and command routing.
//
// A message map is a static table of entries, one per handled message or
// command; each entry holds a small type-safe dispatcher made from the
// handler's member pointer (see MsgMacros.h). Maps chain to the base class's
// map, so a class sees its own entries first and then its bases'.
#include "AfxDefs.h"
#include "Object.h"

class CCmdTarget;

// One dispatch: the message and, for commands and notifications, the id,
// code and extra data; the dispatcher stores the message result.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    UINT nCode = 0;
    void* pExtra = nullptr;
    LRESULT result = 0;
};

// A dispatcher returns TRUE when the message counts as handled.
typedef BOOL (*AFX_PMSGFN)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;             // window message, WM_COMMAND, WM_NOTIFY (0 ends the map)
    UINT nCode;                // command or notification code
    UINT nID;                  // first id of the range
    UINT nLastID;              // last id of the range
    const UINT* pnRegistered;  // for ON_REGISTERED_MESSAGE: the registered message
    AFX_PMSGFN pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSGFN pfn;
};

// pExtra of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                       \
protected:                                          \
    static const AFX_MSGMAP* GetThisMessageMap();   \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                     \
    {                                                                                   \
        typedef theClass ThisClass;                                                     \
        typedef baseClass TheBaseClass;                                                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                               \
        {0, 0, 0, 0, nullptr, nullptr}};                                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,         \
                                              &_messageEntries[0]};                     \
        (void)sizeof(ThisClass*);                                                       \
        return &messageMap;                                                             \
    }

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND or a control notification code),
    // a command-UI update (CN_UPDATE_COMMAND_UI, pExtra = CCmdUI*) or a
    // notification (MAKELONG(code, WM_NOTIFY), pExtra = AFX_NOTIFY*) to the
    // handler in this object's map. With pHandlerInfo it only tells whether
    // a handler exists. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Dispatches a window message through the map chain; TRUE when an entry
    // handled it (its result in *result).
    // `extra` reaches the dispatcher as call.nID (the control kind of
    // WM_CTLCOLOR).
    BOOL DispatchMapMessage(UINT message, UINT code, WPARAM wParam, LPARAM lParam,
                            LRESULT* result, UINT extra = 0);
};
