// Whether a text shows whole where the program puts it: the extent it needs in the font its
// control paints with, against the room the control gives it.
#pragma once
#include "afxwin.h"
#include <gtest/gtest.h>
#include <string>

namespace testing_support
{

struct TextRoom
{
    CSize text; // what the text needs, wrapped where its control wraps it
    CSize room; // what the control gives it
    bool Fits() const
    {
        return text.cx <= room.cx && text.cy <= room.cy;
    }
};

// A static text control (left, centred, right, simple or not wrapped) as it paints its text: the
// parent's colour message may select a font, then the control selects its own when it has one.
TextRoom StaticTextRoom(HWND hStatic);
// A single-line edit control: its text in its font against its formatting rectangle.
TextRoom EditTextRoom(HWND hEdit);
// A push button's one-line text (its mnemonic's '&' taken out) against its client area less the
// edges of its frame.
TextRoom ButtonTextRoom(HWND hButton);
// A tool tip's text as it shows it, on one line, as wide as it draws, against its client area less
// its margins and the border the control keeps around its text.
TextRoom ToolTipTextRoom(HWND hTip);
// Success when the text fits its room; else what it needs and has.
::testing::AssertionResult FitsItsRoom(const TextRoom& fit, const std::string& text);
// Success when the text of a static or edit control fits it; else what it needs and has.
::testing::AssertionResult ShowsWhole(HWND hControl);

} // namespace testing_support
