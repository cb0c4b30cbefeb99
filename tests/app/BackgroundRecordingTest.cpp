// Two recordings side by side: what happens to the one behind (its samples, its objects, its
// growing page) reaches its own page only, never the page of the recording in front; closing the
// program asks about each changed recording with that recording in front.
#include "FirstStart.h"
#include "AppIds.h"
#include "MessageSink.h"
#include "station/link/CommMessages.h"
#include "station/link/CommThreads.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
class BackgroundRecording : public FirstStart
{
  protected:
    // The live recording records behind a second one (offline: the only port is taken); both
    // are tiled, so that each page shows. The live recording no longer gets the station's ticks:
    // its samples come when the test sends them.
    void OpenTwo()
    {
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
        m_pBack = m_pView;
        m_pBackDoc = m_pDoc;
        ASSERT_TRUE(PumpUntil([&] { return m_pBack->IsRegisteredForTicks(); }, 10000));
        SetTimeBase(m_pBackDoc);
        m_pBack->SendMessage(WM_COMMAND, ID_RECORD);
        ASSERT_TRUE(m_pBack->IsRecording());
        m_pFront = OpenSecondRecording();
        ASSERT_TRUE(m_pFront != NULL);
        m_pFrame->MDITile(MDITILE_VERTICAL);
        UnregisterCommWindow(m_pBack->m_hWnd);
        PumpAsTheApplication(600);
        ASSERT_EQ(m_pFront, ActiveRecording(m_pFrame));
    }
    // Both pages painted: nothing left to repaint in either.
    void PaintBoth()
    {
        for (CWnd* pView : {(CWnd*)m_pFront, (CWnd*)m_pBack})
            pView->UpdateWindow();
    }
    static CRect UpdateRect(CWnd* pView)
    {
        CRect rect;
        if (!pView->GetUpdateRect(&rect, FALSE))
            rect.SetRectEmpty();
        return rect;
    }
    void StopRecording()
    {
        if (m_pBack != NULL && m_pBack->IsRecording())
            m_pBack->SendMessage(WM_COMMAND, ID_RECORD);
    }
    CIRControlView* m_pBack = NULL;
    CIRControlDoc* m_pBackDoc = NULL;
    CIRControlView* m_pFront = NULL;
};

// Samples of the recording behind, with its analysis cursor line following them, repaint its
// own page and leave the page in front as it is.
TEST_F(BackgroundRecording, SamplesRepaintOnlyTheirOwnPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwo());
    ASSERT_TRUE(m_pBackDoc->GetCursorLine() != NULL);
    for (int n = 0; n < 3; n++)
    {
        SCOPED_TRACE(n);
        PaintBoth();
        ASSERT_TRUE(UpdateRect(m_pFront).IsRectEmpty());
        ASSERT_TRUE(UpdateRect(m_pBack).IsRectEmpty());
        m_pBack->SendMessage(WM_COMM_SAMPLE);
        EXPECT_FALSE(UpdateRect(m_pBack).IsRectEmpty()) << "the new sample shows behind";
        EXPECT_TRUE(UpdateRect(m_pFront).IsRectEmpty()) << "nothing to repaint in front";
    }
    StopRecording();
}

// An object of the recording behind that changes repaints its place on that recording's page,
// and nothing on the page in front.
TEST_F(BackgroundRecording, ChangedObjectsRepaintTheirOwnPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwo());
    CIRControlDoc* pDoc = m_pBackDoc;
    ASSERT_FALSE(pDoc->GetTimeLabels().IsEmpty());
    CDrawText* pLabel = (CDrawText*)pDoc->GetTimeLabels().GetHead();
    CMeasureCurve* pCurve = pDoc->GetCurve(CIRControlDoc::IRSolder);
    ASSERT_TRUE(pCurve != NULL && pCurve->GetLegend() != NULL);
    CDrawLine* pCursor = pDoc->GetCursorLine();
    ASSERT_TRUE(pCursor != NULL);
    const struct
    {
        const char* name;
        CDrawObject* pObject; // NULL: not on the page (the cursor line is hidden behind)
        std::function<void()> change;
    } cases[] = {
        {"a time label's text", pLabel, [&] { pLabel->SetText("99 s"); }},
        {"a legend's font", pCurve->GetLegend(),
         [&] {
             LOGFONT font;
             pCurve->GetLegend()->GetFont(font);
             font.lfHeight++;
             pCurve->GetLegend()->SetFont(font, TRUE);
         }},
        {"a legend's colour", pCurve->GetLegend(),
         [&] { pCurve->GetLegend()->SetLineColor(RGB(0, 128, 255)); }},
        {"the hidden cursor line moved", NULL,
         [&] {
             CRect rect = pCursor->GetRect();
             rect.OffsetRect(40, 0);
             pCursor->MoveTo(rect);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PaintBoth();
        ASSERT_TRUE(UpdateRect(m_pFront).IsRectEmpty());
        c.change();
        EXPECT_TRUE(UpdateRect(m_pFront).IsRectEmpty()) << "nothing to repaint in front";
        if (c.pObject == NULL)
            continue;
        CRect place = c.pObject->GetRect();
        m_pBack->DocToClient(place);
        CRect client, shown, common;
        m_pBack->GetClientRect(&client);
        ASSERT_TRUE(shown.IntersectRect(&place, &client)) << "the object shows behind";
        const CRect update = UpdateRect(m_pBack);
        EXPECT_TRUE(common.IntersectRect(&update, &shown)) << "its place repaints behind";
    }
    StopRecording();
}

// Objects taken off the page of the recording behind, by the document's removal or by its
// forgetting an object, leave that page's selection, not the selection of the page in front.
TEST_F(BackgroundRecording, RemovedObjectsLeaveTheirOwnPagesSelection)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwo());
    CMeasureCurve* pCurve = m_pBackDoc->GetCurve(CIRControlDoc::IRSolder);
    ASSERT_TRUE(pCurve != NULL && pCurve->GetLegend() != NULL);
    CDrawText* pLegend = pCurve->GetLegend();
    const struct
    {
        const char* name;
        CDrawObject* pSelected;
        std::function<void()> remove;
    } cases[] = {
        {"a curve removed", pCurve, [&] { m_pBackDoc->RemoveObject(pCurve); }},
        {"a legend forgotten", pLegend, [&] { m_pBackDoc->ForgetObject(pLegend); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pBack->GetSelection().AddTail(c.pSelected);
        c.remove();
        EXPECT_EQ(nullptr, m_pBack->GetSelection().Find(c.pSelected)) << "still selected behind";
        // Whatever the outcome, the page behind gets its object back unselected.
        m_pBack->GetSelection().RemoveAll();
        m_pBackDoc->AddObject(c.pSelected);
    }
    StopRecording();
}

// Closing the program with both recordings changed asks about each; at each question the
// recording in front is the one its text names.
TEST_F(BackgroundRecording, ExitQuestionsNameTheRecordingInFront)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwo());
    StopRecording();
    m_pBackDoc->SetTitle("long1.hlv");
    m_pFront->GetDocument()->SetTitle("long1-copy.hlv");
    m_pBackDoc->SetModifiedFlag(TRUE);
    m_pFront->GetDocument()->SetModifiedFlag(TRUE);
    ASSERT_EQ(m_pFront, ActiveRecording(m_pFrame));

    // Every question answered No, with the title of the recording then in front.
    struct Questions : CMessageSink
    {
        CMainFrame* pFrame = NULL;
        CMessageSink* pPrevious = NULL;
        std::vector<std::pair<std::string, std::string>> asked; // text, recording in front
        int nIconic = 0;
        int Show(HWND, LPCSTR lpszText, LPCSTR, UINT, UINT) override
        {
            CIRControlView* pView = ActiveRecording(pFrame);
            asked.emplace_back(lpszText, pView != NULL ? (LPCSTR)pView->GetDocument()->GetTitle() : "");
            if (pView != NULL && pView->GetParentFrame()->IsIconic())
                ++nIconic;
            return IDNO;
        }
    } questions;
    questions.pFrame = m_pFrame;
    questions.pPrevious = AfxSetMessageSink(&questions);
    // The one behind is minimised: asked about, it is shown, not left as an icon.
    m_pBack->GetParentFrame()->ShowWindow(SW_MINIMIZE);
    m_pFrame->PostMessage(WM_COMMAND, ID_APP_EXIT);
    const bool bEnded =
        PumpAsTheApplicationUntil([] { return GetIRControlApp()->m_pMainWnd == NULL; }, 10000);
    AfxSetMessageSink(questions.pPrevious);
    EXPECT_TRUE(bEnded);
    ASSERT_EQ(2u, questions.asked.size());
    std::vector<std::string> names;
    for (const auto& q : questions.asked)
    {
        EXPECT_FALSE(q.second.empty()) << q.first << " asked with no recording in front";
        const std::string other = q.second == "long1.hlv" ? "long1-copy.hlv" : "long1.hlv";
        EXPECT_NE(std::string::npos, q.first.find(q.second))
            << q.first << " asked with " << q.second << " in front";
        EXPECT_EQ(std::string::npos, q.first.find(other))
            << q.first << " asked with " << q.second << " in front";
        names.push_back(q.second);
    }
    EXPECT_NE(names[0], names[1]) << "each recording asked about once";
    EXPECT_EQ(0, questions.nIconic) << "a recording asked about while shown as an icon";
}
} // namespace
