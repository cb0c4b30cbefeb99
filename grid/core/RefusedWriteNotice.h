// CGXRefusedWriteNotice: one action the user asked for that writes cells (a paste, a cut, a
// clear, a fill, a Replace All), from its start to its end. A write of it that is refused notes
// why; when the action ends the user is told once, through the grid's warning text, with the
// clipboard closed again. A write made outside such an action (by code, by a table's own filler,
// by the way back of a failed store) is refused without a word.
#pragma once
#include "afx.h"

class CGXGridCore;

class CGXRefusedWriteNotice
{
  public:
    explicit CGXRefusedWriteNotice(CGXGridCore* pGrid);
    // Tells what was noted, unless an action around this one tells it or the action ends by an
    // exception, whose catcher says why.
    ~CGXRefusedWriteNotice();
    CGXRefusedWriteNotice(const CGXRefusedWriteNotice&) = delete;
    CGXRefusedWriteNotice& operator=(const CGXRefusedWriteNotice&) = delete;

    // Notes why a write of the open action was refused (a string id): the first reason is the one
    // told. Nothing while no action is open.
    static void Note(UINT nIDReason);

  private:
    void Tell();

    CGXGridCore* m_pGrid;
    BOOL m_bOutermost;
    int m_nExceptions;
    UINT m_nIDReason = 0;
    static CGXRefusedWriteNotice* s_pOpen;
};
