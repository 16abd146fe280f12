/*
 * Every menu-look hook is empty; the three that answer a message always return false.
 */
#include "MenuLook.h"

void InstallMenuLook() {}
void RemoveMenuLook() {}
void MenuLookAttach(CWnd*) {}
void MenuLookTakeOver(CWnd*) {}
void MenuLookInitPopup(CWnd*, CMenu*, UINT, BOOL) {}
bool MenuLookMeasure(LPMEASUREITEMSTRUCT) { return false; }
bool MenuLookDraw(LPDRAWITEMSTRUCT) { return false; }
bool MenuLookMenuChar(UINT, UINT, CMenu*, LRESULT*) { return false; }
