/*
 * Logs panel-range messages and WM_COPYDATA records as windows of the calling thread receive them.
 * The hook handle and the log are file-wide, so every PanelHook shares them: constructing one
 * clears the log and replaces the handle, and destroying one unhooks.
 */
#include "PanelHook.h"

#include <cstring>

#include "AppMessages.h"

namespace {

HHOOK g_hook = nullptr;
std::vector<PanelMessage> g_log;

bool IsPanelMessage(UINT msg)
{
    return (msg >= WM_FRAME_NOTIFY && msg <= WM_GROUP_NOTIFY) || msg == WM_COPYDATA;
}

// WH_CALLWNDPROC sees sent messages before the target window handles them; posted messages never
// pass through it.
LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (IsPanelMessage(m->message)) {
            PanelMessage p{m->hwnd, m->message, static_cast<INT_PTR>(m->wParam), m->lParam};
            const COPYDATASTRUCT* cds = m->message == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(m->lParam)
                                                                  : nullptr;
            // Only a record of exactly CopyDataRecord's size is decoded. Any other WM_COPYDATA is
            // logged with channel 0, code 0 and empty text.
            if (cds && cds->cbData == sizeof(CopyDataRecord) && cds->lpData) {
                const auto* record = static_cast<const CopyDataRecord*>(cds->lpData);
                p.channel = cds->dwData;
                p.code = record->code;
                // strnlen stops at the array's end, so a text without its NUL is cut at the
                // array's size.
                p.text.assign(record->text, strnlen(record->text, sizeof record->text));
            }
            g_log.push_back(p);
        }
    }
    // Passing the call on leaves later hooks and the window's own handling unchanged.
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

float PanelMessage::Float() const
{
    return ParamToFloat(lParam);
}

PanelHook::PanelHook()
{
    g_log.clear();
    g_hook = SetWindowsHookExA(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId());
}

PanelHook::~PanelHook()
{
    if (g_hook)
        UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
}

const std::vector<PanelMessage>& PanelHook::All() const
{
    return g_log;
}

std::vector<PanelMessage> PanelHook::Of(UINT msg, HWND window, ULONG_PTR channel) const
{
    std::vector<PanelMessage> out;
    // The channel is compared only for WM_COPYDATA and is ignored for every other message.
    for (const PanelMessage& m : g_log)
        if (m.msg == msg && (!window || m.window == window) && (msg != WM_COPYDATA || m.channel == channel))
            out.push_back(m);
    return out;
}

void PanelHook::Clear()
{
    g_log.clear();
}
