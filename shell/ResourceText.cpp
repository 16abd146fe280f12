/*
 * Loads string resources from the set language module or, while none is set, from this module's
 * own image.
 */
#include "ResourceText.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE CResourceText::s_module = nullptr;

HINSTANCE CResourceText::Module()
{
    return s_module ? s_module : reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::string CResourceText::Load(UINT id)
{
    char text[1024] = {};
    // A miss retries this module; if both miss, the zeroed buffer gives an empty string.
    if (LoadStringA(Module(), id, text, sizeof text) <= 0)
        LoadStringA(reinterpret_cast<HINSTANCE>(&__ImageBase), id, text, sizeof text);
    return text;
}
