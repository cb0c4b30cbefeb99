// A recording printed by the program to the PDF printer of CUPS, read back from the PDF: the page
// count, the texts, the curve between the plot's rules, the analysis markers and the print logo;
// the process bars' legends whole; the page count by recording time; printing through the print dialog; the
// preview.
#include "AppIds.h"
#include "DialogAnswer.h"
#include "ExpertSwitch.h"
#include "FirstStart.h"
#include "PreviewView.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "ScreenInput.h"
#include "app/IRControlView.h"
#include "app/MainFrame.h"
#include "app/MeasureTableWnd.h"
#include "station/record/DrawLine.h"
#include "station/record/ApplicationValues.h"
#include "station/record/DrawText.h"
#include "station/record/IRControlDoc.h"
#include "station/record/MeasureCurve.h"
#include "station/record/ProcessStateCurve.h"
#include <algorithm>
#include <dlgs.h>
#include <fstream>
#include <sstream>
#include <vector>

using namespace testing_support;

namespace
{
// A key that reached the frame behind the preview can leave it in its menu loop (F10), which
// waits for the user for ever: past its time the watch closes the menu with Esc and notes it, so
// that the test fails instead of hanging.
struct MenuLoopWatch
{
    explicit MenuLoopWatch(DWORD ms)
    {
        s_bEnded = false;
        m_nTimer = ::SetTimer(NULL, 0, ms, End);
    }
    ~MenuLoopWatch()
    {
        ::KillTimer(NULL, m_nTimer);
    }
    MenuLoopWatch(const MenuLoopWatch&) = delete;
    MenuLoopWatch& operator=(const MenuLoopWatch&) = delete;
    static void CALLBACK End(HWND, UINT, UINT_PTR nTimer, DWORD)
    {
        ::KillTimer(NULL, nTimer);
        s_bEnded = true;
        ::EndMenu();
        if (HWND hFocus = ::GetFocus())
        {
            ::PostMessage(hFocus, WM_KEYDOWN, VK_ESCAPE, 1);
            ::PostMessage(hFocus, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        }
    }
    UINT_PTR m_nTimer = 0;
    static bool s_bEnded;
};
bool MenuLoopWatch::s_bEnded = false;

// A binary PPM (P6) as pdftoppm writes it.
struct Pixmap
{
    int width = 0, height = 0;
    std::string pixels;
    COLORREF At(int x, int y) const
    {
        const size_t at = ((size_t)y * width + x) * 3;
        return RGB((BYTE)pixels[at], (BYTE)pixels[at + 1], (BYTE)pixels[at + 2]);
    }
};

Pixmap ReadPpm(const std::string& path)
{
    Pixmap p;
    std::string data = ReadFile(path);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> p.width >> p.height >> maxval;
    in.get();
    if (magic != "P6" || p.width <= 0 || p.height <= 0)
        return Pixmap();
    p.pixels = data.substr((size_t)in.tellg());
    if (p.pixels.size() < (size_t)p.width * p.height * 3)
        return Pixmap();
    return p;
}

// A word of a PDF page's text and its box in points, as "pdftotext -bbox" lists it.
struct PdfWord
{
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<PdfWord> ReadWords(const std::string& path)
{
    std::vector<PdfWord> words;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line))
    {
        PdfWord w;
        char text[256] = "";
        if (sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]",
                   &w.xMin, &w.yMin, &w.xMax, &w.yMax, text) == 5)
        {
            w.text = text;
            words.push_back(w);
        }
    }
    return words;
}

bool Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) < 40 && abs(GetGValue(a) - GetGValue(b)) < 40 &&
           abs(GetBValue(a) - GetBValue(b)) < 40;
}

// Writes a 16 x 16 8-bit BMP whose every pixel is palette entry 0 of the colour.
void WriteOneColourBmp(const std::string& path, COLORREF colour)
{
    std::ofstream out(path, std::ios::binary);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = info.biHeight = 16;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biClrUsed = 1;
    const RGBQUAD quad = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info) + sizeof(quad);
    file.bfSize = file.bfOffBits + 16 * 16;
    out.write((const char*)&file, sizeof(file));
    out.write((const char*)&info, sizeof(info));
    out.write((const char*)&quad, sizeof(quad));
    out << std::string(16 * 16, '\0');
}

class PrintRecording : public FirstStart
{
  protected:
    void SetUp() override
    {
        FirstStart::SetUp();
        CPrintDialog pd(FALSE);
        if (!pd.GetDefaults() || pd.GetDeviceName() != "PDF")
            GTEST_SKIP() << "no PDF printer is set up";
    }
    void TearDown() override
    {
        FirstStart::TearDown();
        ::DeleteFileA(m_logo.c_str());
        // An expert start's workspace file and flag stay out of the next test.
        ::DeleteFileA((std::string(CConfig::GetModuleDirectory()) + "VAZovIni.wsp").c_str());
        ExpertSwitch::Set(*GetIRControlApp(), "");
        CApplicationValues::SetExpertMode(FALSE);
    }
    // The program with its first recording filled: "IRS-Solder" at 100 °C for 0-299 s and at
    // 200 °C for 300-599 s, bases 250 °C and 300 s, analysis points at 100 s and 400 s (a
    // shorter recording: at its end, since no point lies past it).
    void StartWithRecording(int nSeconds = 599, LPCTSTR lpszCommandLine = "")
    {
        ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording(lpszCommandLine));
        m_pDoc->SetLayout(m_pDoc->GetPen(), TRUE, RGB(255, 255, 255), kGrid, 300, 60, 250, 50);
        for (int t = 0; t <= nSeconds; t++)
            m_pDoc->GetCurve(CIRControlDoc::IRSolder)
                ->AddValue(t + 1, t, t < 300 ? 100.0 : 200.0, 1.0f, FALSE, m_pView);
        m_pDoc->SetSampleState(nSeconds + 1, nSeconds, FALSE);
        m_pDoc->UpdatePageSize(FALSE, m_pView->FitTimeAxis(nSeconds), FALSE);
        m_pView->CreateScaleLabels();
        CDrawLine* pCursor = m_pDoc->GetCursorLine();
        ASSERT_TRUE(pCursor != NULL);
        pCursor->SetArmed(TRUE);
        pCursor->SetMaximum(m_pView->GetTimeSpan());
        for (int t : {100, std::min(400, nSeconds)})
        {
            pCursor->SetPosition(t);
            m_pDoc->AddAnalysePoint();
        }
        pCursor->SetArmed(FALSE);
        m_pDoc->UpdateAnalysePointLines(m_pView);
        ASSERT_EQ(2, m_pDoc->GetAnalysePointCount());
    }
    // Waits for the job's PDF and reads it into the temporary folder: its page count
    // ("pages.txt"), its text ("text.txt"), its words with their boxes ("words.html") and its
    // pages at the resolution ("page-1.ppm", ...).
    bool ReadBackPdf(const std::string& docName, int nDpi = 75)
    {
        const std::string out = UnixPath(TempFolder());
        if (out.empty())
            return false;
        const std::string script =
            WaitForPdfScript(docName) + "pdfinfo \\\"$f\\\" | sed -n 's/^Pages: *//p' > " + out +
            "/pages.txt; pdftotext -layout \\\"$f\\\" " + out + "/text.txt; pdftotext -bbox \\\"$f\\\" " +
            out + "/words.html; pdftoppm -r " + std::to_string(nDpi) + " -aa no -aaVector no \\\"$f\\\" " +
            out + "/page; rm -f \\\"$f\\\"";
        return RunUnix(script, TempFolder() + "\\done.txt", 90000);
    }
    static const COLORREF kGrid = RGB(0, 160, 0);
    static const COLORREF kLogo = RGB(240, 130, 0);
    std::string m_logo;
};

// A text of the program's code page as pdftotext writes it, in UTF-8.
std::string Utf8Of(const CString& text)
{
    std::wstring wide(text.GetLength() + 1, L'\0');
    int n = ::MultiByteToWideChar(1252, 0, text, text.GetLength(), &wide[0], (int)wide.size());
    std::string utf8((size_t)n * 3 + 1, '\0');
    int m = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), n, &utf8[0], (int)utf8.size(), NULL, NULL);
    utf8.resize((size_t)m);
    return utf8;
}

// Rows with a long unbroken line of the colour: the plot's solid rules, not its dotted lines.
std::vector<int> RulesOf(const Pixmap& page, COLORREF colour)
{
    std::vector<int> rows;
    for (int y = 0; y < page.height; y++)
    {
        int nRun = 0, nLongest = 0;
        for (int x = 0; x < page.width; x++)
        {
            nRun = Near(page.At(x, y), colour) ? nRun + 1 : 0;
            nLongest = std::max(nLongest, nRun);
        }
        if (nLongest > page.width / 3 && (rows.empty() || rows.back() != y - 1))
            rows.push_back(y);
    }
    return rows;
}

// The middle row of the colour in the column.
double RowOf(const Pixmap& page, int x, int yFrom, int yTo, COLORREF colour)
{
    int nSum = 0, n = 0;
    for (int y = yFrom; y < yTo; y++)
        if (Near(page.At(x, y), colour))
            nSum += y, n++;
    return n > 0 ? (double)nSum / n : -1.0;
}

// Black lines across the whole plot.
int MarkersOf(const Pixmap& page, int yTop, int yBottom)
{
    int nMarkers = 0;
    bool bInLine = false;
    for (int x = 0; x < page.width; x++)
    {
        int n = 0;
        for (int y = yTop + 2; y < yBottom - 2; y++)
            n += Near(page.At(x, y), RGB(0, 0, 0));
        const bool bLine = n > (yBottom - yTop) * 8 / 10;
        nMarkers += bLine && !bInLine;
        bInLine = bLine;
    }
    return nMarkers;
}

// A printed page of the recording StartWithRecording fills: the plot's top and bottom rules in the
// grid's colour (yTop, yBottom), and the curve in the middle of the plot's width at the temperature of that
// page's own time slice, 100 °C on page 1 and 200 °C on page 2.
void ExpectCurveAtThePagesTemperature(const Pixmap& page, int nPage, COLORREF grid, int& yTop, int& yBottom)
{
    ASSERT_GT(page.width, 0);
    const std::vector<int> rules = RulesOf(page, grid);
    ASSERT_EQ(2u, rules.size()) << "the plot's top and bottom rules";
    yTop = rules[0];
    yBottom = rules[1];
    const double yCurve = RowOf(page, page.width * 35 / 100, yTop + 2, yBottom - 1, RGB(255, 0, 0));
    ASSERT_GT(yCurve, 0.0);
    EXPECT_NEAR(yBottom - (yBottom - yTop) * (nPage * 100) / 250.0, yCurve, 2.0);
}

TEST_F(PrintRecording, TwoPagesWithTextsCurveMarkersAndLogo)
{
    m_logo = TempFolder() + "\\logo.bmp";
    WriteOneColourBmp(m_logo, kLogo);
    StartWithRecording();
    // The logo in both top corners.
    ASSERT_TRUE(m_pDoc->SetPrintLogo(m_logo.c_str(), TRUE, TRUE));
    CString docName;
    docName.Format("Druck%lu", ::GetTickCount());
    m_pDoc->SetTitle(docName);
    // A live recording's caption names its link; the page names the recording.
    m_pDoc->SetCaptionTitle(docName + " verbunden mit COM7");

    // The device number, the user's and the profile's values as the station's polling left them,
    // a gradient and the file name.
    PumpMessages(1500);
    CString strDevice;
    strDevice.Format("Ger\xe4te-Nr.: %d", m_pDoc->GetSerialNumber());
    std::vector<CString> lines = {strDevice,
                                  "Dateiname: " + docName,
                                  "K/s",
                                  m_pDoc->GetTinitText(FALSE),
                                  "Lage Pin1 = " + m_pDoc->GetPin1Position(),
                                  m_pDoc->GetT1Text(FALSE),
                                  m_pDoc->GetTimeText(FALSE),
                                  m_pDoc->GetT2Text(FALSE),
                                  m_pDoc->GetT3Text(FALSE),
                                  m_pDoc->GetTLText(FALSE),
                                  m_pDoc->GetEnergyText(FALSE),
                                  m_pDoc->GetSensorText(FALSE)};
    for (const CString& line : lines)
        EXPECT_FALSE(line.IsEmpty());
    const CSize pageSize = m_pDoc->GetPageSize();
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_EQ(pageSize, m_pDoc->GetPageSize());
    EXPECT_EQ(2, m_pDoc->GetAnalysePointCount());

    ASSERT_TRUE(ReadBackPdf(std::string(docName)));
    EXPECT_EQ("2\n", ReadFile(TempFolder() + "\\pages.txt"));
    const std::string text = ReadFile(TempFolder() + "\\text.txt");
    for (const char* part : {"Prozess-Profil:", "Seite 1 von 2", "Seite 2 von 2",
                             "Aufgezeichnet mit KUVO Helvon", "100.0 s", "400.0 s", "Prozessanalyse:"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
    // The device number, the user's and the profile's values, a gradient and the file name.
    for (const CString& line : lines)
        EXPECT_NE(std::string::npos, text.find(Utf8Of(line))) << (LPCTSTR)line << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("verbunden mit")) << text;

    for (int nPage = 1; nPage <= 2; nPage++)
    {
        SCOPED_TRACE(nPage);
        const Pixmap page = ReadPpm(TempFolder() + "\\page-" + std::to_string(nPage) + ".ppm");
        int yTop = 0, yBottom = 0;
        ASSERT_NO_FATAL_FAILURE(ExpectCurveAtThePagesTemperature(page, nPage, kGrid, yTop, yBottom));
        EXPECT_EQ(1, MarkersOf(page, yTop, yBottom));
        // The logo's square in the top left corner.
        const double side = 0.045 * page.width;
        const int x0 = (int)(0.01 * page.width), y0 = (int)(0.004 * page.height);
        for (double fx : {0.15, 0.5, 0.85})
            for (double fy : {0.15, 0.5, 0.85})
                EXPECT_TRUE(Near(kLogo, page.At(x0 + (int)(fx * side), y0 + (int)(fy * side))))
                    << fx << ", " << fy << ": " << std::hex
                    << page.At(x0 + (int)(fx * side), y0 + (int)(fy * side));
        EXPECT_FALSE(Near(kLogo, page.At(x0 + (int)(1.3 * side), y0 + (int)(0.5 * side))));
        // And in the top right corner.
        const int xRight = (int)(0.88 * page.width);
        EXPECT_TRUE(Near(kLogo, page.At(xRight + (int)(0.5 * side), y0 + (int)(0.5 * side))));
        EXPECT_FALSE(Near(kLogo, page.At(xRight - (int)(0.3 * side), y0 + (int)(0.5 * side))));
    }
}

// A recording printed while another one is in front prints its own time slices: page 2 shows its
// own second 300 s, the curve at 200 °C, whatever the recording in front would show.
TEST_F(PrintRecording, ARecordingBehindAnotherPrintsItsOwnPages)
{
    StartWithRecording();
    CString docName;
    docName.Format("Hinten%lu", ::GetTickCount());
    m_pDoc->SetTitle(docName);
    CIRControlView* pOther = OpenSecondRecording();
    ASSERT_TRUE(pOther != NULL);
    SetTimeBase(pOther->GetDocument());
    ASSERT_EQ(pOther, ActiveRecording(m_pFrame));

    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_TRUE(ReadBackPdf(std::string(docName)));
    EXPECT_EQ("2\n", ReadFile(TempFolder() + "\\pages.txt"));
    const std::string text = ReadFile(TempFolder() + "\\text.txt");
    for (const char* part : {"Seite 1 von 2", "Seite 2 von 2", "100.0 s", "400.0 s"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
    for (int nPage = 1; nPage <= 2; nPage++)
    {
        SCOPED_TRACE(nPage);
        int yTop = 0, yBottom = 0;
        ExpectCurveAtThePagesTemperature(ReadPpm(TempFolder() + "\\page-" + std::to_string(nPage) + ".ppm"),
                                         nPage, kGrid, yTop, yBottom);
    }
}

// The process bars' legends on the printed page, left of the bars in their colours: each shows
// whole, its ink reaching the end of its text where the PDF sets it, not stopping where the
// legend's rectangle cuts the text off.
TEST_F(PrintRecording, BarLegendsShowWholeOnThePrintedPage)
{
    StartWithRecording(250);
    CString docName;
    docName.Format("Legenden%lu", ::GetTickCount());
    m_pDoc->SetTitle(docName);
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    const int kDpi = 150;
    ASSERT_TRUE(ReadBackPdf(std::string(docName), kDpi));
    const Pixmap page = ReadPpm(TempFolder() + "\\page-1.ppm");
    ASSERT_GT(page.width, 0);
    const std::vector<PdfWord> words = ReadWords(TempFolder() + "\\words.html");
    auto pixels = [&](double points) { return (int)(points * kDpi / 72.0 + 0.5); };
    for (int n = 0; n < CIRControlDoc::BarCount; n++)
    {
        CProcessStateCurve* pBar = m_pDoc->GetBar(n);
        ASSERT_TRUE(pBar != NULL && pBar->GetLegend() != NULL);
        const std::string text = (LPCSTR)pBar->GetLegend()->GetText();
        SCOPED_TRACE(text);
        auto word =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
        ASSERT_NE(words.end(), word) << "the legend is on the page";
        const int xEnd = pixels(word->xMax);
        const int yFrom = std::max(0, pixels(word->yMin)), yTo = std::min(page.height, pixels(word->yMax));
        int xInk = -1;
        for (int y = yFrom; y < yTo; y++)
            for (int x = std::max(0, pixels(word->xMin) - 2); x <= xEnd && x < page.width; x++)
                if (Near(page.At(x, y), pBar->GetFillColor()))
                    xInk = std::max(xInk, x);
        ASSERT_GE(xInk, 0) << "the legend shows in its bar's colour";
        // The last glyph's ink ends a little before its advance does; a cut text ends a whole
        // glyph or more before.
        EXPECT_GE(xInk, xEnd - (yTo - yFrom) / 4.0) << "ink to x " << xInk << ", the text to x " << xEnd;
    }
}

// A peak above the top of the temperature axis ends at the plot's top rule on the printed page, as
// it does on the screen; nothing of the curve reaches the title above the plot.
TEST_F(PrintRecording, PeaksAboveTheAxisStayInThePlot)
{
    StartWithRecording(250);
    // 320 °C for 200-220 s on the 250 °C axis; no analysis marker cuts the plot's rules.
    m_pDoc->DeleteAllAnalysePoints();
    m_pDoc->GetCurve(CIRControlDoc::IRSolder)->ClearValues(m_pView);
    for (int t = 0; t <= 250; t++)
        m_pDoc->GetCurve(CIRControlDoc::IRSolder)
            ->AddValue(t + 1, t, t >= 200 && t <= 220 ? 320.0 : 100.0, 1.0f, FALSE, m_pView);
    CString docName;
    docName.Format("Spitze%lu", ::GetTickCount());
    m_pDoc->SetTitle(docName);
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_TRUE(ReadBackPdf(std::string(docName)));
    const Pixmap page = ReadPpm(TempFolder() + "\\page-1.ppm");
    ASSERT_GT(page.width, 0);
    const std::vector<int> rules = RulesOf(page, kGrid);
    ASSERT_EQ(2u, rules.size()) << "the plot's top and bottom rules";
    const int yTop = rules[0];
    int nAbove = 0, nAtTheTop = 0;
    for (int x = 0; x < page.width; x++)
    {
        for (int y = 0; y < yTop - 1; y++)
            nAbove += Near(page.At(x, y), RGB(255, 0, 0));
        // The peak's columns, right of the curve's legend.
        if (x >= page.width * 40 / 100 && x < page.width * 65 / 100)
            for (int y = yTop; y < yTop + 6; y++)
                nAtTheTop += Near(page.At(x, y), RGB(255, 0, 0));
    }
    EXPECT_EQ(0, nAbove) << "curve pixels above the plot";
    EXPECT_GT(nAtTheTop, 0) << "the peak reaches the top rule";
}

// "Drucken..." asks in the print dialog: the job goes to the printer it shows, with all pages or
// the range typed into it.
TEST_F(PrintRecording, PrintDialogPrintsThePagesChosen)
{
    const struct
    {
        const char* from; // NULL: all pages
        const char* to;
        const char* pages;
        std::vector<const char*> shown, notShown;
    } cases[] = {{NULL, NULL, "2\n", {"Seite 1 von 2", "Seite 2 von 2"}, {}},
                 {"2", "2", "1\n", {"Seite 2 von 2"}, {"Seite 1 von 2"}}};
    StartWithRecording();
    const CSize pageSize = m_pDoc->GetPageSize();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from != NULL ? c.from : "all");
        CString docName;
        docName.Format("Dialog%lu", ::GetTickCount());
        m_pDoc->SetTitle(docName);
        CString printer;
        DialogAnswer answer;
        answer.nControl = cmb4; // the printer's name
        answer.inspect = [&](HWND hDlg) {
            char sz[64] = "";
            ::GetWindowTextA(DialogAnswer::Control(hDlg, cmb4), sz, sizeof(sz));
            printer = sz;
        };
        DialogAnswer::Attempt ok;
        if (c.from != NULL)
        {
            ok.act = [](HWND hDlg) { ::CheckRadioButton(hDlg, rad1, rad3, rad3); };
            ok.entries = {{edt1, c.from}, {edt2, c.to}};
        }
        answer.attempts = {ok};
        answer.Arm();
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_TRUE(answer.bSeen);
        EXPECT_FALSE(answer.bLeftOpen);
        EXPECT_EQ("PDF", std::string(printer));
        EXPECT_EQ(pageSize, m_pDoc->GetPageSize());

        ASSERT_TRUE(ReadBackPdf(std::string(docName)));
        EXPECT_EQ(c.pages, ReadFile(TempFolder() + "\\pages.txt"));
        const std::string text = ReadFile(TempFolder() + "\\text.txt");
        for (const char* part : c.shown)
            EXPECT_NE(std::string::npos, text.find(part)) << part << "\n" << text;
        for (const char* part : c.notShown)
            EXPECT_EQ(std::string::npos, text.find(part)) << part << "\n" << text;
    }
}

// "Drucken..." opens the print dialog, and "Druckereinrichtung..." the printer's set-up, over the
// main window, wherever that stands, not at the screen's corner: centred on it, as far as the
// screen allows.
TEST_F(PrintRecording, PrintDialogOpensOverTheWindow)
{
    StartWithRecording();
    const struct
    {
        UINT nCommand;
        int nControl; // the printer's name
    } dialogs[] = {{ID_FILE_PRINT, cmb4}, {ID_FILE_PRINT_SETUP, cmb1}};
    const CRect placements[] = {CRect(160, 120, 960, 720), CRect(0, 0, 640, 480)};
    for (const auto& d : dialogs)
        for (const CRect& placement : placements)
        {
            SCOPED_TRACE(d.nCommand);
            SCOPED_TRACE(placement.left);
            m_pFrame->ShowWindow(SW_SHOWNORMAL);
            m_pFrame->SetWindowPos(NULL, placement.left, placement.top, placement.Width(), placement.Height(),
                                   SWP_NOZORDER);
            PumpMessages(50);
            CRect frame;
            m_pFrame->GetWindowRect(&frame);
            CRect dialog, work;
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            DialogAnswer answer;
            answer.nControl = d.nControl;
            answer.inspect = [&](HWND hDlg) { ::GetWindowRect(hDlg, &dialog); };
            answer.attempts = {DialogAnswer::Attempt({}, IDCANCEL)};
            answer.Arm();
            m_pFrame->SendMessage(WM_COMMAND, d.nCommand);
            ASSERT_TRUE(answer.bSeen);
            // Centred on the frame, then moved only as far as needed to be whole on the screen.
            const int cx = dialog.Width(), cy = dialog.Height();
            const int x =
                std::max((int)work.left, std::min((int)frame.CenterPoint().x - cx / 2, (int)work.right - cx));
            const int y =
                std::max((int)work.top, std::min((int)frame.CenterPoint().y - cy / 2, (int)work.bottom - cy));
            EXPECT_NEAR(x, dialog.left, 1);
            EXPECT_NEAR(y, dialog.top, 1);
        }
}

// The recording's page behind the open print dialog keeps all its time pages, at actual size its
// scroll range; cancelled or printed, it has them after the dialog as before.
TEST_F(PrintRecording, PageBehindThePrintDialogKeepsItsPages)
{
    StartWithRecording();
    m_pView->SendMessage(WM_COMMAND, ID_ZOOM_ACTUAL);
    PumpMessages(50);
    auto range = [&] {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        EXPECT_TRUE(m_pView->GetScrollInfo(SB_HORZ, &si, SIF_RANGE));
        return si.nMax + 1 - si.nMin;
    };
    CWindowDC screen(NULL);
    const int nTwoPages =
        ::MulDiv(2 * CDrawDoc::GetDefaultPageSize().cx, screen.GetDeviceCaps(LOGPIXELSX), 100);
    const int nBefore = range();
    ASSERT_GE(nBefore, nTwoPages) << "two time pages";
    const struct
    {
        const char* name;
        int nButton;
    } cases[] = {{"cancelled", IDCANCEL}, {"printed", IDOK}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString docName;
        docName.Format("Dahinter%lu", ::GetTickCount());
        m_pDoc->SetTitle(docName);
        int nBehind = 0;
        DialogAnswer answer;
        answer.nControl = cmb4; // the printer's name
        answer.inspect = [&](HWND) { nBehind = range(); };
        answer.attempts = {DialogAnswer::Attempt({}, c.nButton)};
        answer.Arm();
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_TRUE(answer.bSeen);
        EXPECT_EQ(nBefore, nBehind) << "behind the open dialog";
        if (c.nButton == IDOK)
        {
            EXPECT_TRUE(ReadBackPdf(std::string(docName)));
        }
        PumpMessages(50);
        EXPECT_EQ(nBefore, range()) << "after the dialog";
    }
}

// The station's firmware version under the device number, only for a program started in expert
// mode.
TEST_F(PrintRecording, FirmwareLineOnlyInExpertMode)
{
    const struct
    {
        const char* commandLine;
        bool bShown;
    } cases[] = {{"-expert", true}, {"", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.commandLine);
        StartWithRecording(250, c.commandLine);
        ASSERT_TRUE(
            PumpUntil([&] { return m_pView->GetMirroredVar(StationVar::FirmwareVersion) > 0; }, 10000));
        CString docName;
        docName.Format("Experte%lu", ::GetTickCount());
        m_pDoc->SetTitle(docName);
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        ASSERT_TRUE(ReadBackPdf(std::string(docName)));
        const std::string text = ReadFile(TempFolder() + "\\text.txt");
        // The simulated station's firmware.
        const size_t at = text.find("Firmware: 1.71");
        if (c.bShown)
        {
            ASSERT_NE(std::string::npos, at) << text;
            EXPECT_LT(text.find(Utf8Of("Ger\344te-Nr.:")), at) << text;
            const size_t next = text.find(Utf8Of("Pr\374fdatum:"));
            ASSERT_NE(std::string::npos, next) << text;
            EXPECT_GT(next, at) << text;
        }
        else
            EXPECT_EQ(std::string::npos, text.find("Firmware")) << text;
        TearDown();
        SetUp();
    }
}

// Pages by recording time: a page for every time base begun.
TEST_F(PrintRecording, PagesFollowTheRecordingTime)
{
    const struct
    {
        int nSeconds;
        UINT nPages;
    } cases[] = {{250, 1}, {300, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nSeconds);
        StartWithRecording(c.nSeconds);
        CPrintInfo info;
        info.m_bDirect = TRUE;
        ASSERT_TRUE(m_pView->OnPreparePrinting(&info));
        EXPECT_EQ(c.nPages, info.GetMaxPage());
        m_pView->OnEndPrinting(NULL, &info);
        TearDown();
        SetUp();
    }
}

// F8, F9 and F10 pressed in the preview of a running recording: the link stays on, the recording
// goes on and keeps its samples, and no menu loop keeps the program; Esc still closes the preview.
TEST_F(PrintRecording, PreviewKeysLeaveTheRecordingBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pFrame->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(m_pView->IsRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pDoc->GetSampleCount() >= 2; }, 10000));

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = CPreviewView::GetActivePreview();
    ASSERT_NE(nullptr, pPreview);
    pPreview->SetForegroundWindow();
    pPreview->SetFocus();
    PumpAsTheApplication(100);
    for (WORD vk : {VK_F8, VK_F9, VK_F10})
    {
        SCOPED_TRACE(vk == VK_F8 ? "F8" : vk == VK_F9 ? "F9" : "F10");
        const int nSamples = m_pDoc->GetSampleCount();
        {
            MenuLoopWatch watch(3000);
            QueueKeys({{vk, true}, {vk, false}});
            PumpAsTheApplication(300);
            EXPECT_FALSE(MenuLoopWatch::s_bEnded) << "the pump stayed in a menu loop";
        }
        EXPECT_TRUE(m_pView->IsOnline());
        EXPECT_TRUE(m_pView->IsRecording());
        EXPECT_GE(m_pDoc->GetSampleCount(), nSamples);
        ASSERT_EQ(pPreview, CPreviewView::GetActivePreview());
    }
    QueueKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}});
    PumpAsTheApplication(100);
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    EXPECT_TRUE(m_pView->IsRecording());
}

// The same keys pressed in the user mask, floating beside the preview: nothing behind the
// preview runs either.
TEST_F(PrintRecording, FloatingMaskKeysLeaveTheRecordingBehindThePreview)
{
    ASSERT_NO_FATAL_FAILURE(StartAgainWithRecording());
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsOnline(); }, 10000));
    m_pFrame->SendMessage(WM_COMMAND, ID_RECORD);
    ASSERT_TRUE(m_pView->IsRecording());
    m_pFrame->FloatControlBar(&m_pFrame->GetMeasureTableWnd(), CPoint(300, 200));
    m_pFrame->GetMeasureTableWnd().GetTabWnd().ActivateTab(CMeasureTableWnd::TabUserMask);
    PumpAsTheApplication(200);
    ASSERT_TRUE(m_pFrame->GetMeasureTableWnd().IsFloating());

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = CPreviewView::GetActivePreview();
    ASSERT_NE(nullptr, pPreview);
    CWnd* pBoard = m_pDoc->GetParameterDlg()->GetDlgItem(IDC_MASK_BOARD);
    ASSERT_TRUE(pBoard != NULL);
    pBoard->GetTopLevelParent()->SetForegroundWindow();
    pBoard->SetFocus();
    PumpAsTheApplication(100);
    ASSERT_EQ(pBoard->m_hWnd, ::GetFocus());
    for (WORD vk : {VK_F8, VK_F9, VK_F10})
    {
        SCOPED_TRACE(vk == VK_F8 ? "F8" : vk == VK_F9 ? "F9" : "F10");
        QueueKeys({{vk, true}, {vk, false}});
        PumpAsTheApplication(300);
        EXPECT_TRUE(m_pView->IsOnline());
        EXPECT_TRUE(m_pView->IsRecording());
        ASSERT_EQ(pPreview, CPreviewView::GetActivePreview());
    }
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    PumpAsTheApplication(100);
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
}

// The preview shows both pages and leaves nothing behind.
TEST_F(PrintRecording, PreviewShowsBothPages)
{
    StartWithRecording();
    // The station's limits set the profile table's spin columns up again when they arrive, which
    // lets go of the columns' objects: they come before counting what the preview leaves.
    ASSERT_TRUE(PumpUntil([&] { return m_pView->GetMirroredVar(StationVar::T2Min) > 0; }, 10000));
    PumpMessages(50);
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    const LONG nDCs = CDC::GetLiveCount();
    const LONG nGdiObjects = CGdiObject::GetLiveCount();
    const CSize pageSize = m_pDoc->GetPageSize();

    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* pPreview = CPreviewView::GetActivePreview();
    ASSERT_NE(nullptr, pPreview);
    PumpMessages(50);
    EXPECT_EQ(2u, pPreview->GetPrintInfo()->GetMaxPage());
    HWND hBar = pPreview->m_pToolBar->m_hWnd;
    ::SendMessage(hBar, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_NUMPAGE, BN_CLICKED),
                  (LPARAM)::GetDlgItem(hBar, AFX_ID_PREVIEW_NUMPAGE));
    PumpMessages(50);
    EXPECT_FALSE(pPreview->GetPageRect(1).IsRectEmpty());
    ::SendMessage(hBar, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_NUMPAGE, BN_CLICKED),
                  (LPARAM)::GetDlgItem(hBar, AFX_ID_PREVIEW_NUMPAGE));
    ::SendMessage(hBar, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                  (LPARAM)::GetDlgItem(hBar, AFX_ID_PREVIEW_CLOSE));
    PumpMessages(50);
    EXPECT_EQ(nullptr, CPreviewView::GetActivePreview());
    EXPECT_EQ(pageSize, m_pDoc->GetPageSize());
    EXPECT_EQ(2, m_pDoc->GetAnalysePointCount());
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(nDCs, CDC::GetLiveCount());
    EXPECT_EQ(nGdiObjects, CGdiObject::GetLiveCount());
}
} // namespace
