/*
 * Makes a language library the MFC resource module for one object's lifetime, else the executable,
 * then restores the saved module and hands the library back to LoadResourceLibrary.
 */
#include "PadLanguage.h"

#include "LinkExternal.h"

CPadLanguage::CPadLanguage(LANGID language)
    : m_saved(AfxGetResourceHandle()),
      m_library(CLinkExternal::LoadResourceLibrary(1, language, nullptr, "ProgramPad"))
{
    AfxSetResourceHandle(m_library != nullptr ? (HINSTANCE)m_library : AfxGetInstanceHandle());
}

CPadLanguage::~CPadLanguage()
{
    AfxSetResourceHandle(m_saved);
    CLinkExternal::LoadResourceLibrary(0, 0, m_library, "ProgramPad");
}
