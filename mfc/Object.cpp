/*
 * Runs the run-time class checks: IsKindOf walks the base-class chain through IsDerivedFrom, and
 * CreateObject calls the stored factory or yields null.
 */
#include "Object.h"
#include <cstring>

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return cls != nullptr && GetRuntimeClass()->IsDerivedFrom(cls);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // A name match counts too, so another module's copy of a class record still matches.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base || strcmp(c->m_lpszClassName, base->m_lpszClassName) == 0)
            return true;
    }
    return false;
}
