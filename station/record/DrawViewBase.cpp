// The active drawing view, for what follows the page in front (the frame's panes and commands).
#include "station/record/DrawViewBase.h"

CDrawViewBase* GetActiveDrawView()
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == NULL || !pMain->IsFrameWnd())
        return NULL;
    CFrameWnd* pFrame = ((CFrameWnd*)pMain)->GetActiveFrame();
    if (pFrame == NULL)
        return NULL;
    CView* pView = pFrame->GetActiveView();
    return pView != NULL ? dynamic_cast<CDrawViewBase*>(pView) : NULL;
}
