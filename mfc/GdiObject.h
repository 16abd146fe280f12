#pragma once
// CGdiObject: a GDI object handle; an object that owns its handle deletes it
// with itself. Pens, brushes, fonts, bitmaps and palettes derive from it.
#include <windows.h>
#include "Object.h"

class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    // Null also when called through a null pointer.
    HGDIOBJ GetSafeHandle() const;

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* buffer) const { return ::GetObjectA(m_hObject, size, buffer); }
    BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

    // A temporary object for a handle nobody here owns.
    static CGdiObject* FromHandle(HGDIOBJ object);
};

// Temporaries of the derived kinds share one map per kind.
template <class T>
T* AfxGdiFromHandle(HGDIOBJ object);
