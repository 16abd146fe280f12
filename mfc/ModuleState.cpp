/*
 * Keeps one module state per linked copy, created on first use with both the instance and resource
 * handles set to this module's image. Resource lookups try the current resource handle first and
 * then the module's own instance. AfxLoadString applies the same order to string tables, which it
 * reads directly. CAfxResourceScope saves and restores the resource handle, and
 * AfxRegisterWndClass caches one registered class name per set of values.
 */
#include "ModuleState.h"
#include <cstdio>
#include <map>
#include <tuple>

// The image base of the module this copy of the library is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

AFX_MODULE_STATE& ModuleState()
{
    static AFX_MODULE_STATE state = [] {
        AFX_MODULE_STATE s;
        // The address of this module's own image header is its HINSTANCE.
        s.m_hCurrentInstanceHandle = reinterpret_cast<HINSTANCE>(&__ImageBase);
        s.m_hCurrentResourceHandle = s.m_hCurrentInstanceHandle;
        return s;
    }();
    return state;
}

bool LoadStringFrom(HINSTANCE module, UINT id, std::string& textOut)
{
    // A string table block holds 16 counted UTF-16 strings; read it directly
    // so an empty or missing entry is told apart from an empty string.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCE(id / 16 + 1), (LPCSTR)RT_STRING);
    if (found == nullptr)
        return false;
    HGLOBAL loaded = LoadResource(module, found);
    const WCHAR* p = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (p == nullptr)
        return false;
    // Each entry is a length word followed by that many characters, so stepping past one moves 1 +
    // length words.
    for (UINT i = 0; i < (id & 15); ++i)
        p += 1 + *p;
    int length = *p;
    // A zero length counts as missing, so AfxLoadString goes on to the module's own instance.
    if (length == 0)
        return false;
    // The first call sizes the result and the second converts into a string of exactly that size.
    int bytes = WideCharToMultiByte(CP_ACP, 0, p + 1, length, nullptr, 0, nullptr, nullptr);
    textOut.assign((size_t)bytes, '\0');
    WideCharToMultiByte(CP_ACP, 0, p + 1, length, &textOut[0], bytes, nullptr, nullptr);
    return true;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() { return &ModuleState(); }
AFX_MODULE_STATE* AfxGetStaticModuleState() { return &ModuleState(); }
HINSTANCE AfxGetInstanceHandle() { return ModuleState().m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return ModuleState().m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE resource)
{
    // Null resets the handle to the module's own instance.
    ModuleState().m_hCurrentResourceHandle = resource ? resource : AfxGetInstanceHandle();
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
    HINSTANCE resource = AfxGetResourceHandle();
    if (FindResourceA(resource, name, type) != nullptr)
        return resource;
    HINSTANCE own = AfxGetInstanceHandle();
    if (own != resource && FindResourceA(own, name, type) != nullptr)
        return own;
    // When neither module holds the resource, the resource handle is returned and the caller's
    // load fails there.
    return resource;
}

bool AfxLoadString(UINT id, std::string& textOut)
{
    HINSTANCE resource = AfxGetResourceHandle();
    if (LoadStringFrom(resource, id, textOut))
        return true;
    HINSTANCE own = AfxGetInstanceHandle();
    return own != resource && LoadStringFrom(own, id, textOut);
}

int AfxLoadString(UINT id, char* buffer, int bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    std::string text;
    if (!AfxLoadString(id, text)) {
        buffer[0] = '\0';
        return 0;
    }
    // At most bufferSize-1 bytes are copied and the result is always terminated: a 10-byte string
    // in an 8-byte buffer copies 7 and returns 7.
    int n = (int)std::min<size_t>(text.size(), (size_t)bufferSize - 1);
    memcpy(buffer, text.data(), (size_t)n);
    buffer[n] = '\0';
    return n;
}

CAfxResourceScope::CAfxResourceScope() : m_saved(AfxGetResourceHandle()) {}

CAfxResourceScope::CAfxResourceScope(HINSTANCE resource) : m_saved(AfxGetResourceHandle())
{
    AfxSetResourceHandle(resource);
}

CAfxResourceScope::~CAfxResourceScope()
{
    AfxSetResourceHandle(m_saved);
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One class per distinct set of values, named after them like MFC does,
    // registered for this module's instance.
    static std::map<std::tuple<UINT, HCURSOR, HBRUSH, HICON>, std::string> names;
    auto key = std::make_tuple(classStyle, cursor, background, icon);
    auto it = names.find(key);
    // Repeated values return the cached name, whose pointer stays valid as long as the static map
    // keeps its node.
    if (it != names.end())
        return it->second.c_str();
    char name[96];
    snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), classStyle,
             (void*)cursor, (void*)background, (void*)icon);
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    WNDCLASSA existing;
    // A class already registered under this name for the instance is accepted as it is. If
    // registration fails, null is returned and nothing is cached.
    if (!GetClassInfoA(wc.hInstance, name, &existing) && !RegisterClassA(&wc))
        return nullptr;
    return names.emplace(key, name).first->second.c_str();
}
