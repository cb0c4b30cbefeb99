// CGXRefusedWriteNotice: one action the user asked for that writes cells (a paste, a cut, a
// clear, a fill, a Replace All), from its start to its end. A write of it that is refused notes
// why; when the action ends the user is told once, in a warning box, with the clipboard closed
// again. A write made outside such an action (by code, by a table's own filler, by the way back
// of a failed store) or into a grid the action does not write is refused without a word.
#pragma once
#include "afx.h"

class CGXGridCore;
class CGXGridParam;

class CGXRefusedWriteNotice
{
  public:
    explicit CGXRefusedWriteNotice(CGXGridCore* pGrid);
    // Tells what was noted, unless an action around this one tells it or the action ends by an
    // exception, whose catcher says why.
    ~CGXRefusedWriteNotice();
    CGXRefusedWriteNotice(const CGXRefusedWriteNotice&) = delete;
    CGXRefusedWriteNotice& operator=(const CGXRefusedWriteNotice&) = delete;

    // Notes why a write into the grid was refused (a string id), when the open action writes
    // that grid: the first reason is the one told. Nothing while no action is open.
    static void Note(CGXGridCore* pGrid, UINT nIDReason);
    // The same with a text that says more (which cell, what is wrong there), told after it.
    static void Note(CGXGridCore* pGrid, UINT nIDReason, const CString& strDetail);
    // The open action writes this grid too (a paste that clears the source of a cut).
    static void AlsoWrites(CGXGridCore* pGrid);

    // Tells now what was noted, when this is the outermost notice (an action that ends by an
    // exception it raises itself tells first).
    void Tell();
    // Forgets what was noted: an action rolled back has nothing left standing to tell about.
    void Forget();

    // No action is open for the lifetime of a scope: a message loop inside the action (a
    // question, a box, the long operation's pump) runs code of other actions, whose refusals are
    // not this action's.
    class Suspended
    {
      public:
        Suspended();
        ~Suspended();
        Suspended(const Suspended&) = delete;
        Suspended& operator=(const Suspended&) = delete;

      private:
        CGXRefusedWriteNotice* m_pOpen;
    };

  private:
    BOOL Writes(CGXGridCore* pGrid) const;

    CGXGridCore* m_pGrid;
    CGXGridParam* m_pAlsoParam = NULL;
    BOOL m_bOutermost;
    int m_nExceptions;
    UINT m_nIDReason = 0;
    CString m_strDetail;
    static CGXRefusedWriteNotice* s_pOpen;
};
