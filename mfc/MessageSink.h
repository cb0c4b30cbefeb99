// Every message box of the program goes through one replaceable sink: the default shows a real
// box, tests install one that answers and records. Owned by whoever installs it.
//
// Differences from MFC:
// - AfxMessageBox has no owner window here yet; the window layer supplies one through
//   AfxSetMessageOwnerProvider. Its box belongs to the frame also while a floating bar was last
//   active; a modal or modeless dialog keeps its boxes.
// - While a box is up every other window of the thread takes no input (CModalLock), not only its
//   owner, which the box disables and enables itself.
// - AfxShowNotice: a box nobody waits to answer, held while another box is open.
#pragma once
#include "AfxCore.h"

class CMessageSink
{
  public:
    virtual ~CMessageSink() = default;
    // Returns the button the user chose (IDOK, IDYES, ...).
    virtual int Show(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp) = 0;
};

// Installs pSink (NULL restores the real box) and returns the previous one.
CMessageSink* AFXAPI AfxSetMessageSink(CMessageSink* pSink);
CMessageSink* AFXAPI AfxGetMessageSink();

// The window that owns a box shown without an explicit owner.
typedef HWND(AFXAPI* AFX_OWNER_PROVIDER)();
void AFXAPI AfxSetMessageOwnerProvider(AFX_OWNER_PROVIDER pfn);

// The caption of the program's boxes (the application's title once there is one).
void AFXAPI AfxSetMessageBoxCaption(LPCSTR lpszCaption);
LPCSTR AFXAPI AfxGetMessageBoxCaption();

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// A box with an explicit owner, for windows that show their own messages.
int AFXAPI AfxShowMessage(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType, UINT nIDHelp = 0);
// A message whose answer nobody waits for (a failure told from a posted message): shown at once
// when no box of this thread is open, else once the last open box is closed, so that it never
// stands over the buttons of a question still to be answered. The same message already waiting,
// or standing in its open box (shown at once or after waiting), is not held again.
void AFXAPI AfxShowNotice(LPCSTR lpszText, UINT nType = MB_OK);
void AFXAPI AfxShowNotice(UINT nIDPrompt, UINT nType = MB_OK);
