// Recording files written by our own encoder (recording.py) from one table of values: versions
// 32, 33 and 34 load into the table's values, our writer reproduces version 34 byte for byte, the
// surface curve goes safely, and broken files (an object with two owners among them) fail with
// the archive's error without harm or leaks.
#include "LiveAllocations.h"
#include "RecordTestView.h"
#include "TestSupport.h"
#include "recording_values.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawLine.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/MeasureValue.h"
#include "station/record/ProcessStateCurve.h"
#include "station/record/ProcessStateValues.h"
#include "station/record/ReferenceLine.h"
#include "uilib/common/Dib.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using namespace testing_support;
namespace rv = recording_values;

namespace
{

// The name is appended with no separator, so FILES_DIR has to end in one.
std::string FilePath(const char* name)
{
    return std::string(FILES_DIR) + name;
}

// Reads in binary mode, since text mode would turn CR LF pairs into LF and stop at a Ctrl-Z. A
// file that cannot be opened gives an empty vector rather than an error, so callers comparing two
// results must know that at least one has content.
std::vector<char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Wraps every test in a reset of the application values, which are static and would otherwise
// carry a logo or expert mode from one test into the next. Documents read these values while being
// constructed and loaded, so a test changes them before it creates the document concerned.
class RecordingFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CApplicationValues::Reset();
        // The configured logo: 4 x 2 pixels from the encoder.
        CApplicationValues::SetPrintLogo(FilePath("logo.bmp").c_str(), FALSE, TRUE);
    }
    void TearDown() override
    {
        CApplicationValues::Reset();
    }

    // Takes the message boxes the code under test raises. A test announces a box with Expect
    // before the call that brings it up.
    MessageBoxes m_boxes;
};

// Compares a loaded document with the one table that all versions share; nVersion selects only
// what is expected of the analysis points. An ASSERT in here ends this function alone, and the
// calling test goes on with its next statement.
void ExpectTableValues(CIRControlDoc& doc, int nVersion)
{
    SCOPED_TRACE(nVersion);
    EXPECT_TRUE(doc.IsLoadedFromFile());
    EXPECT_EQ(rv::sampling_interval, doc.GetSamplingInterval());
    EXPECT_EQ(rv::sample_count, doc.GetSampleCount());
    EXPECT_EQ(rv::recording_time, doc.GetRecordingTime());
    EXPECT_EQ(CRect(rv::curve_legend_place[0], rv::curve_legend_place[1], rv::curve_legend_place[2],
                    rv::curve_legend_place[3]),
              doc.GetCurveLegendPlace());
    EXPECT_EQ(rv::program, doc.GetProgram());
    EXPECT_EQ(rv::t1, doc.GetT1());
    EXPECT_EQ(rv::t2, doc.GetT2());
    EXPECT_EQ(rv::t3, doc.GetT3());
    EXPECT_EQ(rv::tl, doc.GetTL());
    EXPECT_EQ(rv::time, doc.GetTime());
    EXPECT_EQ(rv::energy, doc.GetEnergy());
    EXPECT_EQ(rv::tinit, doc.GetTinit());
    EXPECT_STREQ(rv::sensor, doc.GetSensorText());
    EXPECT_STREQ(rv::unit, doc.GetUnitText());
    EXPECT_STREQ(rv::operator_text, doc.GetOperator());
    EXPECT_STREQ(rv::board, doc.GetBoardName());
    EXPECT_STREQ(rv::component, doc.GetComponent());
    EXPECT_STREQ(rv::test_date, doc.GetTestDate());
    EXPECT_STREQ(rv::header, doc.GetHeaderLine());
    BOOL bPipCal;
    int nBuzzer;
    doc.GetIROptions(bPipCal, nBuzzer);
    EXPECT_EQ(rv::pip_cal, bPipCal);
    EXPECT_EQ(rv::buzzer, nBuzzer);
    float f1, f2;
    doc.GetSensorFactors(f1, f2);
    // The getter delivers floats, so the table's value is narrowed before comparing. A constant
    // such as 0.1 held as a double would not equal its float.
    EXPECT_EQ((float)rv::factor1, f1);
    EXPECT_EQ((float)rv::factor2, f2);

    // The drawing part.
    EXPECT_EQ(CSize(rv::page[0], rv::page[1]), doc.GetPageSize());
    EXPECT_EQ(rv::time_base, doc.GetTimeBase());
    EXPECT_EQ(rv::temp_base, doc.GetTempBase());
    EXPECT_EQ(rv::temp_interval, doc.GetTempInterval());
    EXPECT_EQ((COLORREF)rv::back_color, doc.GetBackColor()); // field 6, also where field 1 differs
    EXPECT_EQ((COLORREF)rv::grid_color, doc.GetGridColor());
    EXPECT_EQ(rv::pen, doc.GetPen());
    EXPECT_EQ(2, doc.GetTempLabels().GetCount());
    EXPECT_EQ(2, doc.GetTimeLabels().GetCount());

    // Two curves, no top heater and no surface curve.
    EXPECT_EQ(nullptr, doc.GetCurve(CIRControlDoc::TopHeater));
    EXPECT_EQ(nullptr, doc.GetCurve(CIRControlDoc::IRSurface));
    // The two curves hold the same number of samples and share the last sample's time and slope.
    // Looking at the tail shows that the list was read to its end and in order.
    for (int nSlot : {CIRControlDoc::TESolder, CIRControlDoc::IRSolder})
    {
        CMeasureCurve* pCurve = doc.GetCurve(nSlot);
        ASSERT_NE(nullptr, pCurve);
        ASSERT_EQ((INT_PTR)_countof(rv::curve_values), pCurve->GetValues().GetCount());
        CMeasureValue* pLast = (CMeasureValue*)pCurve->GetValues().GetTail();
        const auto& last = rv::curve_values[_countof(rv::curve_values) - 1];
        EXPECT_EQ(last.time, pLast->GetTime());
        EXPECT_EQ(last.slope, pLast->GetSlope());
        // The drawn polyline has one point for each stored sample.
        EXPECT_EQ((int)_countof(rv::curve_values), pCurve->GetPointCount());
        ASSERT_NE(nullptr, pCurve->GetLegend());
        // The curve refers to its legend, but painting and saving go through the document's object
        // list, so the legend has to be in there too.
        EXPECT_TRUE(doc.GetObjects().Find(pCurve->GetLegend()) != NULL);
    }
    EXPECT_STREQ("TE-Sensor", doc.GetCurve(CIRControlDoc::TESolder)->GetName());
    // The encoder's IRS-Solder values lie 1 above the TE-Solder ones.
    EXPECT_EQ(
        101.0f,
        ((CMeasureValue*)doc.GetCurve(CIRControlDoc::IRSolder)->GetValues().GetHead())->GetStoredValue());

    for (int n = 0; n < CIRControlDoc::BarCount; n++)
    {
        CProcessStateCurve* pBar = doc.GetBar(n);
        ASSERT_NE(nullptr, pBar);
        ASSERT_EQ((INT_PTR)_countof(rv::bar_states), pBar->GetValues().GetCount());
        // Neighbouring bars alternate in the encoder's files. If the table's second state is 1,
        // bar 0 expects (1 + 0) % 2 = 1, bar 1 expects 0 and bar 2 expects 1 again, so bars read
        // into the wrong slot show up.
        EXPECT_EQ(
            (rv::bar_states[1] + n) % 2,
            ((CProcessStateValues*)pBar->GetValues().GetAt(pBar->GetValues().FindIndex(1)))->GetState());
        // A bar that came with samples must not treat the next one as its first.
        EXPECT_FALSE(pBar->IsFirstSample());
    }
    // Indexed by line slot, so the order T1, T2, T3 matters, and LineCount may not exceed the
    // three entries.
    const int values[3] = {rv::t1, rv::t2, rv::t3};
    for (int n = 0; n < CIRControlDoc::LineCount; n++)
    {
        ASSERT_NE(nullptr, doc.GetLine(n));
        EXPECT_EQ(values[n], doc.GetLine(n)->GetValue());
        EXPECT_EQ(4, doc.GetLine(n)->GetPointCount());
    }
    ASSERT_NE(nullptr, doc.GetCursorLine());
    EXPECT_EQ(rv::cursor_position, doc.GetCursorLine()->GetPosition());
    EXPECT_EQ(300, doc.GetCursorLine()->GetMaximum());

    // Analysis points: discarded below version 33.
    if (nVersion < 33)
    {
        EXPECT_EQ(0, doc.GetAnalysePointCount());
        // Starting at 1 proves that the getter writes its outputs even for an index without a
        // point: left untouched, they would add up to 3 instead of 0.
        double p = 1, v = 1, s = 1;
        doc.GetAnalysePoint(0, p, v, s);
        EXPECT_EQ(0.0, p + v + s);
        for (int n = 0; n < CIRControlDoc::kMaxAnalysePoints; n++)
            EXPECT_EQ(nullptr, doc.GetPointLine(n));
    }
    else
    {
        // Fatal on a mismatch, because the loop below asks for every index up to the table's
        // count.
        ASSERT_EQ(rv::analyse_count, doc.GetAnalysePointCount());
        for (int n = 0; n < rv::analyse_count; n++)
        {
            double p, v, s;
            doc.GetAnalysePoint(n, p, v, s);
            EXPECT_EQ(rv::analyse[n][0][0], p);
            EXPECT_EQ(rv::analyse[n][0][1], v);
            EXPECT_EQ(rv::analyse[n][0][2], s);
            // Overwrites the same three variables with the point's second set. Only v and s are
            // compared with the table for it.
            doc.GetAnalysePoint2(n, p, v, s);
            EXPECT_EQ(rv::analyse[n][1][1], v);
            EXPECT_EQ(rv::analyse[n][1][2], s);
            ASSERT_NE(nullptr, doc.GetPointLine(n));
            // The line stands on a whole position while the point keeps a double; the cast cuts
            // the fraction off, so 12.7 would put the line at 12.
            EXPECT_EQ((int)rv::analyse[n][0][0], doc.GetPointLine(n)->GetPosition());
            EXPECT_TRUE(doc.GetObjects().Find(doc.GetPointLine(n)) != NULL);
        }
        // The first slot after the points stays empty. This holds while the table has no more than
        // two of them.
        EXPECT_EQ(nullptr, doc.GetPointLine(2));
    }
}

} // namespace

// Loads the same recording in every stored version. Only the analysis points and the print logo
// depend on the version, and the case table lists what becomes of the logo.
TEST_F(RecordingFiles, EveryVersionLoadsIntoTheTablesValues)
{
    struct Case
    {
        const char* file;
        int version;
        bool logo; // a logo after loading
        int width; // its width: 4 for the encoder's (stored or configured)
        BOOL left; // logo flags after loading
    };
    const Case cases[] = {
        {"v32.hlv", 32, true, 4, FALSE},        // keeps the configured logo and flags
        {"v33.hlv", 33, true, 4, FALSE},        // the same
        {"v34_logo.hlv", 34, true, 4, TRUE},    // the stored logo and flags
        {"v34_nologo.hlv", 34, false, 0, TRUE}, // no logo: the configured one is deleted
    };
    // Every case gets a document of its own, since the configured logo is loaded in the
    // constructor and a stored one replaces or removes it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        CIRControlDoc doc;
        ASSERT_NE(nullptr, doc.GetPrintLogo()); // the constructor loaded the configured logo
        ASSERT_TRUE(doc.OnOpenDocument(FilePath(c.file).c_str()));
        // Loading must leave the document unmodified, or the framework would ask to save a
        // recording nobody has touched.
        EXPECT_FALSE(doc.IsModified());
        ExpectTableValues(doc, c.version);
        EXPECT_EQ(c.logo, doc.GetPrintLogo() != nullptr);
        if (c.logo)
        {
            EXPECT_EQ(c.width, doc.GetPrintLogo()->GetWidth());
        }
        // SetUp configures the left flag off and the right one on, while the version 34 files hold
        // the opposite. The pair therefore tells whether the flags came from the configuration or
        // from the file.
        EXPECT_EQ(c.left, doc.GetLeftLogo());
        EXPECT_EQ(!c.left, doc.GetRightLogo());
    }
}

// Loads a version 34 file and saves it twice. Equality with the encoder's bytes shows that nothing
// is lost or reordered on the way through the document, and equality of the two saves shows that
// saving does not change the document.
TEST_F(RecordingFiles, OurWriterReproducesVersion34AndTwoSavesAreIdentical)
{
    for (const char* name : {"v34_logo.hlv", "v34_nologo.hlv"})
    {
        SCOPED_TRACE(name);
        CIRControlDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(FilePath(name).c_str()));
        std::string first = TempFolder() + "\\first.hlv", second = TempFolder() + "\\second.hlv";
        ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
        ASSERT_TRUE(doc.OnSaveDocument(second.c_str()));
        std::vector<char> original = Bytes(FilePath(name));
        // Guards the comparison below: two unreadable files would both come back empty and count
        // as equal.
        ASSERT_GT(original.size(), 1000u);
        EXPECT_TRUE(original == Bytes(first));
        EXPECT_TRUE(Bytes(first) == Bytes(second));
        ::DeleteFileA(first.c_str());
        ::DeleteFileA(second.c_str());
    }
}

// The file fills the surface curve's slot as well as the top heater's. Loading drops the surface
// curve in either mode, and it must be out of every list that refers to it before it is deleted,
// or painting and saving would reach a dead object.
TEST_F(RecordingFiles, TheSurfaceCurveLeavesEveryListBeforeItIsDeleted)
{
    std::vector<char> plain = Bytes(FilePath("v34_nologo.hlv"));
    // The same recording without the two additional curves gives the object count to start from.
    CIRControlDoc reference;
    ASSERT_TRUE(reference.OnOpenDocument(FilePath("v34_nologo.hlv").c_str()));

    CIRControlDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(FilePath("v34_slot3.hlv").c_str()));
    EXPECT_EQ(nullptr, doc.GetCurve(CIRControlDoc::IRSurface));
    ASSERT_NE(nullptr, doc.GetCurve(CIRControlDoc::TopHeater));
    EXPECT_FALSE(doc.GetCurve(CIRControlDoc::TopHeater)->IsVisible()); // outside expert mode
    // The file's list had two more curves and legends; the top heater's pair stays.
    EXPECT_EQ(reference.GetObjects().GetCount() + 2, doc.GetObjects().GetCount());

    // Painting and saving meet only live objects.
    CViewOfDocument shown(&doc);
    // Invalidate alone would leave the painting to a later message. UpdateWindow paints at once,
    // so a stale pointer is met here, within the test.
    shown.View()->Invalidate();
    shown.View()->UpdateWindow();
    std::string path = TempFolder() + "\\slot3.hlv";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CIRControlDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
    // What was saved loads back with the same number of objects, so no reference to the dropped
    // curve reached the file.
    EXPECT_EQ(doc.GetObjects().GetCount(), back.GetObjects().GetCount());
    ::DeleteFileA(path.c_str());

    // Set before the document is opened, since loading decides the top heater's visibility.
    // TearDown resets the mode.
    CApplicationValues::SetExpertMode(TRUE);
    CIRControlDoc expert;
    ASSERT_TRUE(expert.OnOpenDocument(FilePath("v34_slot3.hlv").c_str()));
    EXPECT_TRUE(expert.GetCurve(CIRControlDoc::TopHeater)->IsVisible());
    EXPECT_EQ(nullptr, expert.GetCurve(CIRControlDoc::IRSurface));
}

// The file gives the polyline a point count above its stored capacity. Loading has to make room
// for all five points instead of trusting the capacity.
TEST_F(RecordingFiles, APolylineWhoseCountExceedsItsCapacityLoads)
{
    CIRControlDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(FilePath("v34_wrapped.hlv").c_str()));
    CMeasureCurve* pCurve = doc.GetCurve(CIRControlDoc::TESolder);
    ASSERT_NE(nullptr, pCurve);
    EXPECT_EQ(5, pCurve->GetPointCount());
    EXPECT_GE(pCurve->GetCapacity(), 5);
    // Index 4 is the last of the five points. Its x being the right edge shows that the bounding
    // rectangle takes in the points beyond the stored capacity.
    EXPECT_EQ(pCurve->GetPoint(4).x, pCurve->GetRect().right);
}

namespace
{
// Live blocks left behind by opening the file in a new document and destroying that again.
long LeftByOpening(const char* name, bool bExpectFailure)
{
    // Counted outside the inner block, so that both the document and the message box helper are
    // destroyed before the second count. A positive result means blocks were left behind.
    long nBefore = LiveAllocations();
    {
        MessageBoxes boxes;
        if (bExpectFailure)
            boxes.Expect(IDOK, "Unerwartetes Dateiformat");
        CIRControlDoc doc;
        // Both sides are brought to bool: with bExpectFailure set the call has to return FALSE,
        // otherwise TRUE.
        EXPECT_EQ(!bExpectFailure, doc.OnOpenDocument(FilePath(name).c_str()) != FALSE);
        // The announced box was really shown; a failure without a message would leave it pending.
        EXPECT_EQ(0u, boxes.Pending());
    }
    return LiveAllocations() - nBefore;
}
} // namespace

// Opens each broken file while an intact document stays open. An object that two owners take would
// be deleted twice when the document is destroyed, so loading has to refuse it and still free each
// object once, wherever in the file the error comes.
TEST_F(RecordingFiles, BrokenFilesFailWithTheArchiveErrorAndLeaveNothingBehind)
{
    CIRControlDoc open;
    ASSERT_TRUE(open.OnOpenDocument(FilePath("v34_nologo.hlv").c_str()));
    // Taken before the failures, so that damage reaching across from another document can be seen.
    INT_PTR nOpenObjects = open.GetObjects().GetCount();
    const char* broken[] = {"bad_truncated.hlv", "bad_version35.hlv", "bad_value_in_objects.hlv",
                            "bad_line_in_labels.hlv", "bad_logo_magic.hlv", "bad_logo_sizes.hlv",
                            // one object where two owners each take it
                            "bad_shared_two_slots.hlv", "bad_shared_surface_is_solder.hlv",
                            "bad_shared_line_twice.hlv", "bad_shared_point_line_is_cursor.hlv",
                            "bad_shared_curve_and_bar_legend.hlv", "bad_shared_two_line_legends.hlv",
                            "bad_shared_value_in_two_lists.hlv", "bad_shared_value_twice_in_a_list.hlv",
                            "bad_shared_bar_state_in_two_bars.hlv", "bad_shared_legend_as_label.hlv"};
    for (const char* name : broken)
    {
        SCOPED_TRACE(name);
        std::vector<char> before = Bytes(FilePath(name));
        LeftByOpening(name, true); // the first time may fill caches
        // The second opening counts: blocks allocated once and kept for good are already there and
        // cancel out.
        EXPECT_EQ(0, LeftByOpening(name, true));
        // A failed opening must not write to the file either.
        EXPECT_TRUE(before == Bytes(FilePath(name)));
        EXPECT_EQ(nOpenObjects, open.GetObjects().GetCount());
    }
    // The document open all along is intact: it saves what it read.
    std::string path = TempFolder() + "\\intact.hlv";
    ASSERT_TRUE(open.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(Bytes(FilePath("v34_nologo.hlv")) == Bytes(path));
    ::DeleteFileA(path.c_str());
}

// The counterpart for files that load: the document owns what it reads, including the logo, the
// top heater's curve and a label that stands in two lists, and frees it all when it is destroyed.
TEST_F(RecordingFiles, WhatAGoodFileLoadsIsFreedWithTheDocument)
{
    for (const char* name :
         {"v34_nologo.hlv", "v34_logo.hlv", "v33.hlv", "v34_slot3.hlv", "v34_label_twice.hlv"})
    {
        SCOPED_TRACE(name);
        // The first opening fills what is kept for good, so its result is dropped and the next one
        // is measured.
        LeftByOpening(name, false);
        EXPECT_EQ(0, LeftByOpening(name, false));
    }
    // A label in both label lists is one object, in each list once.
    CIRControlDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(FilePath("v34_label_twice.hlv").c_str()));
    // The table's two time labels plus the one shared with the temperature labels make three.
    ASSERT_EQ(3, doc.GetTimeLabels().GetCount());
    // The same pointer in both lists, not a copy, so that freeing the lists must delete this label
    // once.
    EXPECT_EQ(doc.GetTempLabels().GetHead(), doc.GetTimeLabels().GetTail());
}

// Reads broken files into a document that already holds a recording, in two ways that leave
// different remains. Either way the document must be fit to save, and the saved file must load.
TEST_F(RecordingFiles, ABrokenFileReadIntoARecordingLeavesADocumentThatSaves)
{
    std::string path = TempFolder() + "\\after_broken.hlv";
    // Through the framework: the recording goes first, nothing of the broken file stays.
    for (const char* name :
         {"bad_shared_two_slots.hlv", "bad_shared_legend_as_label.hlv", "bad_truncated.hlv"})
    {
        SCOPED_TRACE(name);
        CIRControlDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(FilePath("v34_nologo.hlv").c_str()));
        m_boxes.Expect(IDOK, "Unerwartetes Dateiformat");
        // The framework's OnOpenDocument empties the document before reading and again after the
        // archive's exception, so neither the old recording nor half of the new one remains.
        EXPECT_FALSE(doc.OnOpenDocument(FilePath(name).c_str()));
        for (int n = 0; n < CIRControlDoc::CurveCount; n++)
            EXPECT_EQ(nullptr, doc.GetCurve(n));
        EXPECT_EQ(0, doc.GetObjects().GetCount());
        // An emptied document, with every curve slot null, still has to write a complete file.
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        CIRControlDoc back;
        EXPECT_TRUE(back.OnOpenDocument(path.c_str()));
    }
    // Straight into the document that holds the recording: the curves the file replaced went
    // with all they owned, and the rest saves.
    for (const char* name : {"bad_shared_two_slots.hlv", "bad_truncated.hlv"})
    {
        SCOPED_TRACE(name);
        CIRControlDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(FilePath("v34_nologo.hlv").c_str()));
        // Declared before the archive so that it is destroyed after it; the archive uses the file
        // until it is closed or aborted.
        CFile file(FilePath(name).c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        bool bFailed = false;
        try
        {
            // Called directly, Serialize has no emptying step before it and no cleanup after it.
            // The old recording's objects are still there when the file's objects arrive, and
            // those read before the error stay.
            doc.Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            bFailed = true;
            // An MFC exception caught with a plain catch has to be deleted by the handler. Abort
            // then closes the archive without throwing, so its destructor does not try again.
            e->Delete();
            ar.Abort();
        }
        EXPECT_TRUE(bFailed);
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        CIRControlDoc back;
        EXPECT_TRUE(back.OnOpenDocument(path.c_str()));
    }
    ::DeleteFileA(path.c_str());
}

// Two recordings of one board quick-saved one after the other: the second never replaces the
// first, whatever stands under the name. A taken name is numbered from "_2", the next one taken
// in the same second "_3". The names of a wide window of seconds are taken, so that both saves
// find their name taken however busy the machine is.
TEST_F(RecordingFiles, QuickSaveNeverReplacesAFileOfTheSameName)
{
    std::string folder = TempFolder() + "\\quicktaken";
    ::CreateDirectoryA(folder.c_str(), NULL);
    // The taken stamps run from now to 119 seconds later, so both saves have to happen within that
    // time.
    const int kSeconds = 120;
    const CTime now = CTime::GetCurrentTime();
    std::vector<std::string> taken; // the file names alone
    for (int s = 0; s < kSeconds; s++)
    {
        // Adding a time span carries over into minutes, hours and days, so the stamps stay valid
        // times across such a boundary.
        CString stamp = (now + CTimeSpan(0, 0, 0, s)).Format("%Y.%m.%d-%H.%M.%S");
        taken.push_back("X1" + std::string(stamp) + ".hlv");
        // Each file holds its own index, so that a replaced or exchanged file is noticed at the
        // end.
        std::ofstream(folder + "\\" + taken.back(), std::ios::binary) << "fremde Aufzeichnung " << s;
    }
    std::vector<std::string> saved, stamps;
    for (int run = 0; run < 2; run++)
    {
        SCOPED_TRACE(run);
        CIRControlDoc doc;
        doc.SetTexts("", "X1", "", "");
        CViewOfDocument shown(&doc);
        ASSERT_TRUE(doc.QuickSave(folder.c_str(), shown.View()));
        ASSERT_EQ(1u, shown.View()->m_quickSavePaths.size());
        saved.push_back(std::string(shown.View()->m_quickSavePaths[0]));
        // Also guards the substr calls below, which throw when they start past the end of the
        // string.
        ASSERT_EQ(folder + "\\", saved.back().substr(0, folder.size() + 1)) << saved.back();
        // The name is a taken one with a number: "_3" where the first save took the same stamp.
        const std::string name = saved.back().substr(folder.size() + 1);
        // Neither the board name X1 nor the stamp contains an underscore, so the last one starts
        // the number. The part before it is the taken name without its extension, and the part
        // after it is 2.hlv or 3.hlv.
        const size_t nNumber = name.rfind('_');
        ASSERT_NE(std::string::npos, nNumber) << name;
        stamps.push_back(name.substr(0, nNumber));
        EXPECT_NE(taken.end(), std::find(taken.begin(), taken.end(), stamps.back() + ".hlv")) << name;
        // stamps[1] exists only in the second run; testing run first keeps the access within the
        // vector. If the clock moved on between the saves, the second one meets a fresh stamp and
        // gets _2 as well.
        const bool bSameSecond = run == 1 && stamps[0] == stamps[1];
        EXPECT_EQ(bSameSecond ? "_3.hlv" : "_2.hlv", name.substr(nNumber)) << name;
        CIRControlDoc back;
        EXPECT_TRUE(back.OnOpenDocument(saved.back().c_str())) << saved.back();
    }
    EXPECT_NE(saved[0], saved[1]);
    for (int s = 0; s < kSeconds; s++)
    {
        const std::string path = folder + "\\" + taken[s];
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this line from being parsed as the declaration of a function.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ("fremde Aufzeichnung " + std::to_string(s), bytes) << path;
        // Windows does not delete a file while this stream holds it open, so it is closed first.
        in.close();
        ::DeleteFileA(path.c_str());
    }
    // The folder can only be removed once it is empty.
    for (const std::string& path : saved)
        ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

// Saves under several board names and looks for the file by the name expected for it. Characters
// that a Windows file name cannot hold become underscores, and an empty folder puts the file in
// the current one.
TEST_F(RecordingFiles, QuickSaveNamesTheFileAfterBoardAndLocalTime)
{
    std::string folder = TempFolder() + "\\quick";
    ::CreateDirectoryA(folder.c_str(), NULL);
    struct Case
    {
        const char* board;
        const char* inName;
        bool bFolder; // the folder set, or none: the current folder, with no separator before
    };
    // The replacement goes character by character and keeps the length: in the third name the
    // backslash gives one underscore, and the seven characters after b give seven.
    const Case cases[] = {{"X1", "X1", true},
                          {"A/B:C", "A_B_C", true},
                          {"a\\b*?\"<>|\t", "a_b_______", true},
                          {"X2", "X2", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.board);
        CIRControlDoc doc;
        doc.SetTexts("", c.board, "", "");
        CViewOfDocument shown(&doc);
        const std::string prefix = c.bFolder ? folder + "\\" : std::string();
        // The clock may move on during the save, so the stamp is taken before and after it and
        // either name is accepted.
        CString before = CTime::GetCurrentTime().Format("%Y.%m.%d-%H.%M.%S");
        ASSERT_TRUE(doc.QuickSave(c.bFolder ? folder.c_str() : "", shown.View()));
        CString after = CTime::GetCurrentTime().Format("%Y.%m.%d-%H.%M.%S");
        std::string first = prefix + c.inName + std::string(before) + ".hlv";
        std::string second = prefix + c.inName + std::string(after) + ".hlv";
        bool bFirst = ::GetFileAttributesA(first.c_str()) != INVALID_FILE_ATTRIBUTES;
        bool bSecond = ::GetFileAttributesA(second.c_str()) != INVALID_FILE_ATTRIBUTES;
        EXPECT_TRUE(bFirst || bSecond);
        ASSERT_EQ(1u, shown.View()->m_quickSavePaths.size());
        // The view is told the path actually written, with the folder in front when one was given.
        EXPECT_TRUE(shown.View()->m_quickSavePaths[0] == first ||
                    shown.View()->m_quickSavePaths[0] == second);
        ::DeleteFileA(first.c_str());
        ::DeleteFileA(second.c_str());
    }
    ::RemoveDirectoryA(folder.c_str());
}
