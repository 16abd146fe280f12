#pragma once
// What a frame needs to create its view (CFrameWnd::CreateView).
#include "Object.h"

class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;  // dynamically creatable view class
    CView* m_pLastView = nullptr;
    void* m_pCurrentDoc = nullptr;             // no documents in this layer
};
