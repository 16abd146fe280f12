#pragma once
// The owner-drawn (XP-look) menus of the frame, in one place: the frame
// and the application call these, and they call the menu kit. With [sys]
// noXPmenu=1 the frame does not call them and keeps plain system menus;
// command ids and texts are the same either way.
#include <windows.h>

class CWnd;
class CMenu;

void InstallMenuLook();      // the thread's menu hook, at the start
void RemoveMenuLook();       // at the exit
void MenuLookAttach(CWnd* frame);      // the frame's WM_CREATE
void MenuLookTakeOver(CWnd* frame);    // after LoadFrame
void MenuLookInitPopup(CWnd* frame, CMenu* popup, UINT index, BOOL sysMenu);
bool MenuLookMeasure(LPMEASUREITEMSTRUCT measure);
bool MenuLookDraw(LPDRAWITEMSTRUCT draw);
bool MenuLookMenuChar(UINT ch, UINT flags, CMenu* menu, LRESULT* result);
