#pragma once
#include <windows.h>

#include <string>

// The module's current resource module: the loaded language library, or
// this module's own resources while none is set. Message texts and menu
// texts are looked up here first.
class CResourceText {
public:
    static void SetModule(HINSTANCE module) { s_module = module; }
    static HINSTANCE Module();
    // The string `id` of the current resource module ("" when missing).
    static std::string Load(UINT id);

private:
    static HINSTANCE s_module;
};
