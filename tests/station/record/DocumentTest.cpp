// The recording's tables: smoothing, slopes, scales and texts of curves, bar states, reference
// line points, legend placement, profile texts, analysis points; the drawing settings in the
// registry and the page size from the printer.
#include "RecordTestView.h"
#include "TestSupport.h"
#include "tests/station/config/ProgramKey.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawConfig.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValue.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ProcessStateValues.h"
#include "station/record/ReferenceLine.h"
#include "station/config/ProjektConfig.h"
#include "StationIds.h"
#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

using namespace testing_support;

namespace
{

// Fetches expected labels and units from the string table, so that a reworded resource doesn't
// break the comparisons built with it.
CString Text(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

// Counts from the oldest value, starting at 0. The index must exist, since the position found is
// used without a test.
CMeasureValue* ValueAt(CMeasureCurve& curve, int n)
{
    return (CMeasureValue*)curve.GetValues().GetAt(curve.GetValues().FindIndex(n));
}

// Every test starts from an empty program key and the application's values unset.
class RecordingTables : public ProgramKeyTest
{
  protected:
    void SetUp() override
    {
        // The base class comes first: the two configuration objects below must find the key
        // already emptied.
        ProgramKeyTest::SetUp();
        CApplicationValues::Reset();
        // FALSE makes them writable; DrawingSettingsComeFromTheRegistry changes the grid through
        // this one.
        m_pDraw.reset(new CDrawConfig(FALSE));
        m_pProjekt.reset(new CProjektConfig(FALSE));
        // Only the raw pointers are handed over. The fixture stays the owner and must outlast
        // their use.
        CApplicationValues::SetDrawConfig(m_pDraw.get());
        CApplicationValues::SetProjektConfig(m_pProjekt.get());
    }
    void TearDown() override
    {
        // Takes the pointers back before the objects are deleted, so that the application's values
        // never point to freed ones.
        CApplicationValues::Reset();
        m_pDraw.reset();
        m_pProjekt.reset();
        ProgramKeyTest::TearDown();
    }
    // Builds a new curve that reads its settings under "Drawing\TE-Solder" as it is made, so a
    // test must write registry values before calling this. With bScale TRUE the newest factor
    // applies to all values, otherwise each keeps its own.
    std::unique_ptr<CMeasureCurve> Curve(BOOL bScale = TRUE)
    {
        return std::unique_ptr<CMeasureCurve>(new CMeasureCurve(CRect(0, 0, 1, -1), IDS_REC_CURVE_TESOLDER,
                                                                "TE-Solder", 0x00FF00, 2, TRUE, bScale));
    }

    std::unique_ptr<CDrawConfig> m_pDraw;
    std::unique_ptr<CProjektConfig> m_pProjekt;
};

} // namespace

TEST_F(RecordingTables, SamplesAreSmoothedAndTheirSlopeSpansThreeIntervals)
{
    auto curve = Curve();
    // The jump to 106 is stored as 103, halfway from 100. Its slope reaches back three intervals:
    // (103 - 100) / (3 - 0) = 1.0 per second.
    const double samples[] = {100, 100, 100, 106};
    for (int i = 0; i < 4; i++)
        curve->AddValue(i + 1, i, samples[i], 1.0f, FALSE, NULL);
    const double stored[] = {100, 100, 100, 103}, slopes[] = {0, 0, 0, 1.0};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(stored[i], ValueAt(*curve, i)->GetStoredValue()) << i;
        EXPECT_EQ(slopes[i], ValueAt(*curve, i)->GetSlope()) << i;
    }
    // A second sample at the same time as the oldest of the history has no interval: slope 0.
    auto same = Curve();
    // Both samples carry time 5, so the slope's divisor would be 0 despite the jump to 130.
    same->AddValue(1, 5, 100, 1.0f, FALSE, NULL);
    same->AddValue(2, 5, 130, 1.0f, FALSE, NULL);
    EXPECT_EQ(0.0, ValueAt(*same, 1)->GetSlope());

    // After clearing, old times do not enter the slope.
    curve->ClearValues(NULL);
    EXPECT_TRUE(curve->IsFirstSample());
    curve->AddValue(1, 0, 100, 1.0f, FALSE, NULL);
    // Only one interval exists since the clearing, so the slope is (103 - 100) / 1 = 3.0. An old
    // time left in the history would give another figure.
    curve->AddValue(2, 1, 106, 1.0f, FALSE, NULL);
    EXPECT_EQ(103.0f, ValueAt(*curve, 1)->GetStoredValue());
    EXPECT_EQ(3.0, ValueAt(*curve, 1)->GetSlope());

    // Fahrenheit samples smooth and slope in stored degrees: the slope stays in K/s.
    auto fahrenheit = Curve();
    fahrenheit->AddValue(1, 0, 100, 1.0f, TRUE, NULL);
    fahrenheit->AddValue(2, 1, 106, 1.0f, TRUE, NULL);
    EXPECT_EQ(103.0f, ValueAt(*fahrenheit, 1)->GetStoredValue());
    EXPECT_EQ(3.0, ValueAt(*fahrenheit, 1)->GetSlope());
    EXPECT_STREQ("3.00 K/s", ValueAt(*fahrenheit, 1)->GetSlopeText(TRUE));
    // The unit matters only on reading: the stored 103 becomes 103 * 1.8 + 32 = 217.4.
    EXPECT_DOUBLE_EQ(103 * 1.8 + 32, ValueAt(*fahrenheit, 1)->GetValue());
}

TEST_F(RecordingTables, ScalesAndTextsInCelsiusAndFahrenheit)
{
    auto scaled = Curve(TRUE), plain = Curve(FALSE);
    for (auto* pCurve : {scaled.get(), plain.get()})
    {
        pCurve->AddValue(1, 0, 100, 1.0f, FALSE, NULL);
        // The second factor, 2, is what tells the two curves apart: the scaled one now reads its
        // first value as 200, the plain one still as 100.
        pCurve->AddValue(2, 1, 100, 2.0f, FALSE, NULL);
    }
    EXPECT_DOUBLE_EQ(100, ValueAt(*scaled, 0)->GetValue() / 2); // every value takes the new factor
    EXPECT_DOUBLE_EQ(100, ValueAt(*plain, 0)->GetValue());      // only new values carry it
    EXPECT_EQ(2.0f, ValueAt(*plain, 1)->GetScale());

    // The same stored 200 is shown as 200.0 or as 200 * 1.8 + 32 = 392.0.
    CMeasureValue celsius(1, 0, 200.0f, 1.0f, FALSE), fahrenheit(1, 0, 200.0f, 1.0f, TRUE);
    EXPECT_EQ(CString("200.0") + Text(IDS_STATION_UNIT_CELSIUS), celsius.GetValueText(TRUE));
    EXPECT_EQ(CString("392.0") + Text(IDS_STATION_UNIT_FAHRENHEIT), fahrenheit.GetValueText(TRUE));
    EXPECT_STREQ("200.0", celsius.GetValueText(FALSE));

    CString text;
    // Nothing was recorded at 50, so the label stands alone.
    scaled->GetValueTextAt(text, 50);
    EXPECT_STREQ("TE-Sensor: ", text);
    plain->GetValueTextAt(text, 1);
    EXPECT_EQ(CString("TE-Sensor: ") + ValueAt(*plain, 1)->GetValueText(TRUE) + " / " +
                  ValueAt(*plain, 1)->GetSlopeText(TRUE),
              text);

    // A state other than 0 counts as on, not just 1. The blanks around the words belong to the
    // texts.
    for (int state : {1, 7})
        EXPECT_STREQ(" EIN ", CProcessStateValues(1, 0, state).GetStateText());
    EXPECT_STREQ(" AUS", CProcessStateValues(1, 0, 0).GetStateText());

    EXPECT_EQ(482, CIRControlDoc::CelsiusToFahrenheit(250));
    // -18 * 1.8 + 32 = -0.4, which as a whole number must come out as 0.
    EXPECT_EQ(0, CIRControlDoc::CelsiusToFahrenheit(-18));
}

TEST_F(RecordingTables, ProfileTextsFollowTheUnit)
{
    CIRControlDoc doc;
    // The unit text in this call decides whether the document counts as Fahrenheit; the
    // temperatures are given in Celsius either way.
    doc.SetProfileValues(3, 200, 210, 220, 45, 183, 7, Text(IDS_STATION_SENSOR_IR),
                         Text(IDS_STATION_UNIT_CELSIUS), NULL);
    EXPECT_FALSE(doc.IsFahrenheit());
    // FALSE asks for the text with its label, TRUE for the bare value and unit.
    EXPECT_EQ(Text(IDS_REC_T1) + "200" + Text(IDS_STATION_UNIT_CELSIUS), doc.GetT1Text(FALSE));
    EXPECT_EQ(CString("200") + Text(IDS_STATION_UNIT_CELSIUS), doc.GetT1Text(TRUE));
    EXPECT_STREQ("Programm: 3", doc.GetProgramText());
    EXPECT_STREQ("Energie = 7", doc.GetEnergyText(FALSE));
    EXPECT_STREQ("time = 45 s", doc.GetTimeText(FALSE));
    EXPECT_STREQ("Sensor = IR-Sensor", doc.GetSensorText(FALSE));
    EXPECT_TRUE(CIRControlDoc::IsIRSensorText(doc.GetSensorText(TRUE)));

    doc.SetProfileValues(3, 200, 210, 220, 45, 183, 7, "", Text(IDS_STATION_UNIT_FAHRENHEIT), NULL);
    EXPECT_TRUE(doc.IsFahrenheit());
    // The 200 passed in appears converted, 200 * 1.8 + 32 = 392. The 30 of the next check is not
    // among the arguments and stays as it is.
    EXPECT_EQ(Text(IDS_REC_T1) + "392" + Text(IDS_STATION_UNIT_FAHRENHEIT), doc.GetT1Text(FALSE));
    EXPECT_EQ(Text(IDS_REC_TINIT) + "30" + Text(IDS_STATION_UNIT_FAHRENHEIT),
              doc.GetTinitText(FALSE)); // never converted
}

// A bar rebuilt for a view holds a point at the time and state of each entry, the last included.
TEST_F(RecordingTables, ARebuiltBarHoldsAPointForEachEntry)
{
    CIRControlDoc doc;
    // The layout must be set before the view is made and used, because TimeToX and TempToY place
    // points by it.
    doc.SetLayout(1, TRUE, 0xFFFFFF, 0xD20000, 300, 20, 250, 25);
    CViewOfDocument shown(&doc);
    CTestDrawView* pView = shown.View();
    CProcessStateCurve bar(CRect(0, 0, 1, -1), IDS_REC_BAR_FAN, "ProcessFan", 0xEE2A11, 10, TRUE);
    // Adds entries at 0, 10 and 20 s with states 0, 1 and 0. No view is passed, so the points are
    // left for RebuildPoints to make.
    for (int i = 0; i < 3; i++)
        bar.AddValue(i + 1, 10 * i, i % 2, NULL);
    bar.RebuildPoints(pView);
    ASSERT_EQ(3, bar.GetPointCount());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(pView->TimeToX(10 * i), bar.GetPoint(i).x) << i;
        // The y of a point holds the state itself, not a screen position.
        EXPECT_EQ(i % 2, bar.GetPoint(i).y) << i;
    }
}

TEST_F(RecordingTables, ReferenceLinesSpanEveryPageAndLegendsStack)
{
    CIRControlDoc doc;
    doc.SetLayout(1, TRUE, 0xFFFFFF, 0xD20000, 300, 20, 250, 25);
    CViewOfDocument shown(&doc);
    CTestDrawView* pView = shown.View();
    pView->m_nPages = 2;
    CReferenceLine line(CRect(0, 0, 1, -1), IDS_REC_REFLINE_T1, "Parameter T1", 0xD20000, 2, FALSE);
    line.SetValue(150, pView);
    ASSERT_EQ(4, line.GetPointCount());
    // With 300 s to a page, the line has a first and a last point on each of the two: 0 and 299,
    // then 300 and 599.
    const int times[] = {0, 299, 300, 599};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(pView->TimeToX(times[i]), line.GetPoint(i).x) << times[i];
        EXPECT_EQ(pView->TempToY(150), line.GetPoint(i).y);
    }
    CDrawText* pLegend = line.GetLegend();
    // Setting the value again must replace the four points instead of adding four more, and keep
    // the legend object, to which others may hold a pointer.
    line.SetValue(150, pView);
    EXPECT_EQ(pLegend, line.GetLegend());
    EXPECT_EQ(4, line.GetPointCount());
    EXPECT_EQ(CRect(0, pView->TempToY(150) - 15, 50, pView->TempToY(150)), pLegend->GetRect());

    // A fresh document lays out what is visible: only "IRS-Solder" of the curves.
    pView->m_nPages = 1;
    doc.CreateDrawObjects(pView);
    CRect plot = pView->GetPlotRect();
    CMeasureCurve* pIRS = doc.GetCurve(CIRControlDoc::IRSolder);
    EXPECT_TRUE(doc.GetObjects().Find(pIRS) != NULL);
    EXPECT_TRUE(doc.GetObjects().Find(doc.GetCurve(CIRControlDoc::TESolder)) == NULL);
    EXPECT_EQ(CRect(plot.left, plot.top, plot.left + 100, plot.top + 16), pIRS->GetLegend()->GetRect());
    // The bars: a column below the plot, 14 apart, legends 4 higher from the left edge.
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
    {
        // For n = 1 the bar runs from 32 to 46 below the plot, starting where the bar for n = 0
        // ends.
        CRect bar(plot.left, plot.bottom + 18 + 14 * n, plot.left + 1, plot.bottom + 32 + 14 * n);
        EXPECT_EQ(bar, doc.GetBar(n)->GetRect()) << n;
        EXPECT_EQ(CRect(0, bar.top - 4, bar.right, bar.bottom - 4), doc.GetBar(n)->GetLegend()->GetRect());
    }
    ASSERT_NE(nullptr, doc.GetCursorLine());
    EXPECT_EQ(CRect(plot.left, plot.top, plot.left + 2, plot.bottom), doc.GetCursorLine()->GetRect());

    // All three visible: "TE-Solder", "IRS-Solder", "TE-TopHeater", 16 apart.
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater})
        doc.GetCurve(nSlot)->SetVisible(TRUE);
    // The curves were placed while only one was visible. They are taken out before being laid out
    // again, so that each gets a fresh place in the stack.
    doc.DetachCurves(pView);
    doc.LayoutCurves(pView);
    int n = 0;
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder, CIRControlDoc::TopHeater})
    {
        EXPECT_EQ(CRect(plot.left, plot.top + 16 * n, plot.left + 100, plot.top + 16 + 16 * n),
                  doc.GetCurve(nSlot)->GetLegend()->GetRect());
        n++;
    }
    // The place reported is that of the lowest legend, the third, 32 to 48 below the top of the
    // plot.
    EXPECT_EQ(doc.GetCurve(CIRControlDoc::TopHeater)->GetLegend()->GetRect(), doc.GetCurveLegendPlace());
}

TEST_F(RecordingTables, AnalysisPointsAreLimitedSortedAndDeleted)
{
    CIRControlDoc doc;
    doc.SetLayout(1, TRUE, 0xFFFFFF, 0xD20000, 300, 20, 250, 25);
    CViewOfDocument shown(&doc);
    doc.CreateDrawObjects(shown.View());
    // Values climb by one each second and the two curves lie 100 apart, so every point has values
    // of its own and a mix-up in sorting is noticed.
    for (int t = 0; t <= 40; t++)
    {
        doc.GetCurve(CIRControlDoc::TESolder)->AddValue(t + 1, t, 100 + t, 1.0f, FALSE, shown.View());
        doc.GetCurve(CIRControlDoc::IRSolder)->AddValue(t + 1, t, 200 + t, 1.0f, FALSE, shown.View());
    }
    doc.SetSampleState(41, 40, FALSE); // a recording of 40 s
    CDrawLine* pCursor = doc.GetCursorLine();
    ASSERT_NE(nullptr, pCursor);
    pCursor->SetPosition(30);
    doc.AddAnalysePoint(); // not armed: nothing
    EXPECT_EQ(0, doc.GetAnalysePointCount());
    // Points are taken only while the cursor line is armed; from here on a refusal has another
    // cause.
    pCursor->SetArmed(TRUE);
    // One second past the 40 s set above, the smallest step beyond the end.
    pCursor->SetPosition(41);
    doc.AddAnalysePoint(); // past the recording: nothing
    EXPECT_EQ(0, doc.GetAnalysePointCount());
    // Points set in any order are sorted by their position, each with its values and its marker.
    const std::vector<int> orders[] = {{30, 10, 20}, {10, 30, 20}, {30, 20, 10}, {20, 10}, {10, 20, 30}};
    // Each order begins with no points, and the shorter one shows that sorting doesn't count on a
    // full table.
    for (const std::vector<int>& order : orders)
    {
        SCOPED_TRACE(testing::PrintToString(order));
        doc.DeleteAllAnalysePoints();
        // Each point's values as it was set: TE and IRS value and slope.
        std::map<int, std::vector<double>> valuesAt;
        for (int t : order)
        {
            pCursor->SetPosition(t);
            doc.AddAnalysePoint();
            // A new point is appended, so before sorting it is found at the last index.
            const int n = doc.GetAnalysePointCount() - 1;
            double p, v, s, p2, v2, s2;
            doc.GetAnalysePoint(n, p, v, s);
            doc.GetAnalysePoint2(n, p2, v2, s2);
            // Noted under the time, which is unique here, so the values can be found again
            // whatever index sorting gives the point.
            valuesAt[t] = {v, s, v2, s2};
        }
        ASSERT_EQ((int)order.size(), doc.GetAnalysePointCount());
        doc.SortAnalysePoints();
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int n = 0; n < (int)sorted.size(); n++)
        {
            double p, v, s, p2, v2, s2;
            doc.GetAnalysePoint(n, p, v, s);
            doc.GetAnalysePoint2(n, p2, v2, s2);
            EXPECT_EQ(sorted[n], p) << n;
            EXPECT_EQ(sorted[n], p2) << n;
            // All four figures must move together with the position. Sorting the positions alone
            // would pass the two checks before this one.
            EXPECT_EQ(valuesAt[sorted[n]], (std::vector<double>{v, s, v2, s2})) << "values of point " << n;
            EXPECT_EQ(sorted[n], doc.GetPointLine(n)->GetPosition()) << "marker of point " << n;
        }
    }
    doc.DeleteAllAnalysePoints();
    for (int t : {30, 10, 20})
    {
        pCursor->SetPosition(t);
        doc.AddAnalysePoint();
    }
    doc.SortAnalysePoints();

    // Fills the fourth and last place, so that the next point meets the limit.
    pCursor->SetPosition(5);
    doc.AddAnalysePoint();
    pCursor->SetPosition(6);
    doc.AddAnalysePoint(); // a fifth is refused
    EXPECT_EQ(4, doc.GetAnalysePointCount());

    doc.DeleteLastAnalysePoint();
    EXPECT_EQ(3, doc.GetAnalysePointCount());
    // The line in the freed place can still be asked for, but it must be gone from the list of
    // objects that are drawn.
    EXPECT_TRUE(doc.GetObjects().Find(doc.GetPointLine(3)) == NULL);
    for (int n = 0; n < 3; n++)
        EXPECT_TRUE(doc.GetObjects().Find(doc.GetPointLine(n)) != NULL) << n;

    // Cleared so that the flag seen afterwards can come only from the deletion.
    doc.SetModifiedFlag(FALSE);
    doc.DeleteAllAnalysePoints();
    EXPECT_EQ(0, doc.GetAnalysePointCount());
    EXPECT_TRUE(doc.IsModified());
    // Looks at all four places, including the one already emptied by DeleteLastAnalysePoint.
    for (int n = 0; n < 4; n++)
        EXPECT_TRUE(doc.GetObjects().Find(doc.GetPointLine(n)) == NULL) << n;
}

namespace
{
// A recording whose storing ends with an exception of the runtime, not of the framework.
class CThrowingRecording : public CIRControlDoc
{
  public:
    void Serialize(CArchive& ar) override
    {
        // std::bad_alloc is not derived from MFC's CException, so handlers for that class let it
        // through. Loading is not affected.
        if (ar.IsStoring() && m_bThrow)
            throw std::bad_alloc();
        CIRControlDoc::Serialize(ar);
    }
    bool m_bThrow = false;
};
} // namespace

// However a quick save ends (stored, or ended by an exception of the runtime), the recording's
// next failing save is told in a box again (not kept for a quick-save report), and no temporary
// file stays in the folder.
TEST_F(RecordingTables, AQuickSaveHoweverItEndsLeavesTheNextSaveErrorTold)
{
    const struct
    {
        const char* name;
        bool bThrows;
    } cases[] = {{"stored", false}, {"ended by an exception of the runtime", true}};
    // A folder of its own, so a temporary file found in it can come only from the quick save.
    const std::string folder = TempFolder() + "\\schnell";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::CreateDirectoryA(folder.c_str(), NULL);
        CThrowingRecording doc;
        doc.m_bThrow = c.bThrows;
        if (c.bThrows)
        {
            EXPECT_THROW(doc.QuickSave((folder + "\\").c_str(), NULL), std::bad_alloc);
        }
        else
        {
            EXPECT_TRUE(doc.QuickSave((folder + "\\").c_str(), NULL));
        }
        // The next save must fail because of its path, not because of the exception.
        doc.m_bThrow = false;
        WIN32_FIND_DATAA data;
        HANDLE hFind = ::FindFirstFileA((folder + "\\*.tmp").c_str(), &data);
        // FindFirstFile gives this value when nothing matches, which is the wanted result here.
        EXPECT_EQ(INVALID_HANDLE_VALUE, hFind) << "a temporary file left";
        if (hFind != INVALID_HANDLE_VALUE)
            ::FindClose(hFind);

        // The subfolder is not created, so the file can't be opened for writing.
        const std::string missing = TempFolder() + "\\fehlt\\aufnahme.hlv";
        MessageBoxes boxes;
        boxes.Expect(IDOK, missing);
        EXPECT_FALSE(doc.OnSaveDocument(missing.c_str()));
        EXPECT_EQ(0u, boxes.Pending());
        // An error kept for a quick-save report would show up here and not in the box.
        EXPECT_TRUE(doc.GetQuickSaveError().IsEmpty()) << (LPCSTR)doc.GetQuickSaveError();
        hFind = ::FindFirstFileA((folder + "\\*.hlv").c_str(), &data);
        // The two sides agree in both cases: a finished save leaves its file, one ended by the
        // exception leaves none.
        EXPECT_EQ(c.bThrows, hFind == INVALID_HANDLE_VALUE) << "the quick save's file";
        // The file must go before the folder, which can be removed only when empty, so that the
        // next case starts clean.
        if (hFind != INVALID_HANDLE_VALUE)
        {
            ::DeleteFileA((folder + "\\" + data.cFileName).c_str());
            ::FindClose(hFind);
        }
        ::RemoveDirectoryA(folder.c_str());
    }
}

TEST_F(RecordingTables, DrawingSettingsComeFromTheRegistry)
{
    // Defaults, and a read-only object refuses to write.
    EXPECT_TRUE(m_pDraw->GetGrid());
    EXPECT_EQ(1, m_pDraw->GetPen());
    EXPECT_EQ((COLORREF)0xD20000, m_pDraw->GetGridColor());
    EXPECT_EQ((COLORREF)0xFFFFFF, m_pDraw->GetBackColor());
    ASSERT_TRUE(m_pDraw->SetGrid(FALSE));
    CDrawConfig readOnly(TRUE);
    EXPECT_FALSE(readOnly.SetGrid(TRUE));
    // Reads the FALSE that m_pDraw has just stored, which shows that both objects use the same key
    // and that the refused TRUE changed nothing.
    EXPECT_FALSE(readOnly.GetGrid());
    EXPECT_EQ("0", ReadRaw(HKEY_LOCAL_MACHINE, "Drawing", "Grid"));

    // Each object reads its own values under "Drawing\<name>".
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\TE-Solder", "Color", 0x123456);
    // Written before the objects below are made, since they take their settings on construction.
    // The figures differ from the defaults passed there, so a value that was not read is noticed.
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\TE-Solder", "Pen", 3);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\TE-Solder", "Visible", 0);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\ProcessFan", "Color", 0x654321);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\ProcessFan", "ProcessBarHeight", 7);
    WriteRawDword(HKEY_LOCAL_MACHINE, "Drawing\\Parameter T1", "Pen", 4);
    auto curve = Curve();
    EXPECT_EQ((COLORREF)0x123456, curve->GetLineColor());
    EXPECT_EQ(3, curve->GetLineWeight());
    EXPECT_FALSE(curve->IsVisible());
    EXPECT_STREQ("Drawing\\TE-Solder", curve->GetRegistryKey());
    CProcessStateCurve bar(CRect(0, 0, 1, -1), IDS_REC_BAR_FAN, "ProcessFan", 0xEE2A11, 10, TRUE);
    EXPECT_EQ((COLORREF)0x654321, bar.GetFillColor());
    EXPECT_EQ(7, bar.GetBarHeight());
    // No "Visible" was written for this bar, so the default holds, while the curve above was
    // hidden by its own entry.
    EXPECT_TRUE(bar.IsVisible());
    CReferenceLine line(CRect(0, 0, 1, -1), IDS_REC_REFLINE_T1, "Parameter T1", 0xD20000, 2, FALSE);
    EXPECT_EQ(4, line.GetLineWeight());
    // Only the pen was written for this line, so its colour remains the one passed to the
    // constructor. Each value falls back by itself.
    EXPECT_EQ((COLORREF)0xD20000, line.GetLineColor());
}

TEST_F(RecordingTables, PageSizeFromThePrinterOrTheDefault)
{
    CIRControlDoc doc;
    EXPECT_EQ(CSize(960, 590), doc.GetPageSize());
    // Three pages lie side by side: 3 * 960 = 2880 wide, at the same height. TRUE reports that the
    // size has changed.
    EXPECT_TRUE(doc.UpdatePageSize(FALSE, 3, FALSE));
    EXPECT_EQ(CSize(2880, 590), doc.GetPageSize());
    EXPECT_FALSE(doc.UpdatePageSize(FALSE, 3, FALSE));
    // The last argument asks for TRUE even though the size is the same as before.
    EXPECT_TRUE(doc.UpdatePageSize(FALSE, 3, TRUE));

    CViewOfDocument shown(&doc);
    // Asks for the printer's page. What is to be expected depends on whether the machine has a
    // default printer, which is looked up next.
    BOOL bPrinter = doc.UpdatePageSize(TRUE, 1, FALSE);
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    if (AfxGetApp()->GetPrinterDeviceDefaults(&pd))
    {
        // Landscape A4, 297 x 210 mm, in hundredths of an inch.
        EXPECT_TRUE(bPrinter);
        // 297 mm / 25.4 * 100 = 1169 and 210 mm / 25.4 * 100 = 827. The margin of 8 is about 2 mm.
        // The default printer must be set to A4 for this to hold.
        EXPECT_NEAR(1169, doc.GetPageSize().cx, 8); // the printer reports whole millimetres
        EXPECT_NEAR(827, doc.GetPageSize().cy, 8);
        EXPECT_EQ(doc.GetPageSize(), shown.View()->m_pageSize);
    }
    else
        EXPECT_EQ(CSize(960, 590), doc.GetPageSize());
}
