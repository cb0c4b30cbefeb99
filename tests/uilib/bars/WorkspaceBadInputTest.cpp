// Damaged and missing workspaces in both storage modes: a workspace that cannot be restored is
// refused with its message before anything open is closed, hidden or moved; damaged values fall
// back to their defaults; a document that cannot be opened is reported by its template and the
// rest still loads. A save that fails says so and keeps what was stored.
#include "BarsIds.h"
#include "WorkspaceApp.h"
#include <fstream>
#include <functional>
#include <iterator>

using namespace testing_support;

namespace
{
const std::string kRoot = "WorkState_v1_2";
const std::string kMain = kRoot + ".Frames.MainFrame";
const std::string kView = kRoot + ".Frames.ChildFrames.Document-0.ViewFrame-0";
// The messages' texts without their umlauts (the boxes show them in the ANSI code page).
const char kRefused[] = "ltiger Arbeitsbereich. Die Operation wurde abgebrochen.";
// The causes of a refusal, after the workspace's name.
const char kNoLayout[] = " enth\xE4lt keinen vollst\xE4ndigen Arbeitsbereich.";
const char kLongName[] = " kann nicht gelesen werden: ein Name darin ist l\xE4nger als 32766 Zeichen.";
const char kTooDeep[] =
    " kann nicht gelesen werden: die Anordnung darin ist tiefer als 64 Ebenen verschachtelt.";
const char kCannotOpen[] = "schaden.wsa wurde nicht gefunden.";
const char kBadPath[] = "ltigen Pfad.";

std::string StoredPlacementWith(int nMode, const std::string& name, UINT nLength, UINT nShowCmd)
{
    WINDOWPLACEMENT wp = {};
    std::vector<BYTE> bytes =
        DecodeLetters(ValueOf(FindNode(StoredTree(nMode, name), kMain), "WindowPlacement"));
    if (bytes.size() == sizeof wp)
        memcpy(&wp, bytes.data(), sizeof wp);
    wp.length = nLength;
    wp.showCmd = nShowCmd;
    return EncodeLetters(&wp, sizeof wp);
}

CRect BadInputWindowRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
}

bool InRecentList(SECWorkspaceManagerEx* pManager, const std::string& name)
{
    CStringArray names;
    pManager->ReadWorkspaceList(names);
    for (int i = 0; i < names.GetSize(); i++)
        if (std::string(names[i]) == name)
            return true;
    return false;
}

enum Outcome
{
    refused,     // message 20690, nothing touched
    loaded,      // the document is back
    loadedNoDoc, // loaded, the document reported by its template and left out
};

struct Damage
{
    const char* label;
    bool bRegistryOnly;
    std::function<void(int nMode, const std::string& name)> apply;
    Outcome outcome;
    const char* message;       // of the template, when it reports the document; of a refusal, its
                               // cause after the workspace's name
    bool bProfileOnly = false; // a damage only a profile file can have
};

std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

// A line written into a profile file's section, below its header, as another program would.
void InsertLine(const std::string& file, const std::string& section, const std::string& line)
{
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string header = "[" + section + "]\r\n";
    const size_t nAt = text.find(header);
    ASSERT_NE(std::string::npos, nAt) << section;
    text.insert(nAt + header.size(), line + "\r\n");
    std::ofstream(file, std::ios::binary) << text;
}
} // namespace

TEST(WorkspaceManager, DamagedWorkspacesFallBackToDefaultsOrAreRefusedBeforeAnythingIsTouched)
{
    const std::string a = CWorkspaceApp::MakeFile("schaden.wsa");
    const Damage damages[] = {
        {"no root", false, [](int m, const std::string& n) { DeleteStoredNode(m, n, kRoot); }, refused,
         kNoLayout},
        {"no Frames", false, [](int m, const std::string& n) { DeleteStoredNode(m, n, kRoot + ".Frames"); },
         refused, kNoLayout},
        {"no MainFrame", false, [](int m, const std::string& n) { DeleteStoredNode(m, n, kMain); }, refused,
         kNoLayout},
        // Names the system's profile reader cannot take: the file is damaged, and refused whole.
        {"a key of 32,767 characters", false,
         [](int, const std::string& n) { InsertLine(n, kMain, std::string(32767, 'k') + "=1"); }, refused,
         kLongName, true},
        {"a child name of 32,767 characters", false,
         [](int, const std::string& n) { InsertLine(n, kRoot, "ptn_Child9=" + std::string(32767, 'c')); },
         refused, kLongName, true},
        // Nodes nested below the root to the 65th level, the last with a value.
        {"a tree of 65 levels", false,
         [](int, const std::string& n) {
             InsertLine(n, kRoot, "ptn_Child9=E");
             std::string text, section = kRoot + ".E";
             for (int nLevel = 2; nLevel < 65; nLevel++, section += ".E")
                 text += "[" + section + "]\r\nptn_Child1=E\r\n";
             std::ofstream(n, std::ios::binary | std::ios::app)
                 << text << "[" << section << "]\r\nTiefe=65\r\n";
         },
         refused, kTooDeep, true},
        {"placement cut short", false,
         [](int m, const std::string& n) { SetStoredValue(m, n, kMain, "WindowPlacement", "MCAAAAAAAAAA"); },
         loaded, NULL},
        {"placement with a wrong length field", false,
         [](int m, const std::string& n) {
             SetStoredValue(m, n, kMain, "WindowPlacement", StoredPlacementWith(m, n, 45, SW_SHOWNORMAL));
         },
         loaded, NULL},
        {"placement hiding the frame", false,
         [](int m, const std::string& n) {
             SetStoredValue(m, n, kMain, "WindowPlacement", StoredPlacementWith(m, n, 44, SW_HIDE));
         },
         loaded, NULL},
        {"template index \"x\"", false,
         [](int m, const std::string& n) { SetStoredValue(m, n, kView, "DocTemplateIndex", "x"); }, loaded,
         NULL},
        {"path of 300 characters", false,
         [](int m, const std::string& n) {
             SetStoredValue(m, n, kView, "DocPathName", "C:\\" + std::string(297, 'p'));
         },
         loadedNoDoc, kBadPath},
        {"document file gone", false, [a](int, const std::string&) { ::DeleteFile(a.c_str()); }, loadedNoDoc,
         kCannotOpen},
        {"number where text belongs", true,
         [](int, const std::string& n) {
             SetStoredRaw(n, kView, "DocTemplateIndex", REG_DWORD, {0, 0, 0, 0});
         },
         loaded, NULL},
        {"2048 bytes without terminator", true,
         [](int, const std::string& n) {
             SetStoredRaw(n, kMain, "Title", REG_SZ, std::vector<BYTE>(2048, 'x'));
         },
         loaded, NULL},
        {"multi-string without its last terminator", true,
         [](int, const std::string& n) {
             std::vector<BYTE> data = Bytes("Helvon.WsA");
             data.push_back(0);
             SetStoredRaw(n, kView, "DocumentString", REG_MULTI_SZ, data);
         },
         loaded, NULL},
    };

    WorkspaceRegistryCleaner cleaner;
    for (const WorkspaceMode& mode : kWorkspaceModes)
    {
        SCOPED_TRACE(mode.label);
        ProfileScope profile(mode.nMode == SECWorkspaceManagerEx::storeProfile ? ProfileScope::iniFile
                                                                               : ProfileScope::registry);
        CWorkspaceApp app(mode.nMode);
        const std::string name = WorkspaceName(mode.nMode, "schaden");
        for (const Damage& damage : damages)
        {
            if ((damage.bRegistryOnly && mode.nMode == SECWorkspaceManagerEx::storeProfile) ||
                (damage.bProfileOnly && mode.nMode != SECWorkspaceManagerEx::storeProfile))
                continue;
            SCOPED_TRACE(damage.label);
            MessageBoxes boxes;
            CWorkspaceApp::MakeFile("schaden.wsa");
            app.m_pManager->CloseWorkspace();
            app.m_pFrame->MoveWindow(30, 30, 800, 600);
            CDocument* pA = app.Open(app.m_pTemplateA, a);
            ASSERT_TRUE(pA != NULL);
            CWorkspaceApp::FramesOf(pA)[0]->MoveWindow(20, 20, 300, 200);
            ASSERT_TRUE(app.m_pManager->SaveWorkspace(name.c_str()));
            pA->OnCloseDocument();
            damage.apply(mode.nMode, name);

            // Something open before the workspace is opened, and the frame somewhere else.
            CDocument* pKeep = app.Open(app.m_pTemplateB, CWorkspaceApp::MakeFile("bleibt.wsb"));
            ASSERT_TRUE(pKeep != NULL);
            CFrameWnd* pKeepFrame = CWorkspaceApp::FramesOf(pKeep)[0];
            app.m_pFrame->MoveWindow(70, 60, 700, 500);
            app.m_pFrame->SetWindowText(_T("vorher"));
            app.Layout();
            const CRect rectBefore = BadInputWindowRect(app.m_pFrame);

            if (damage.outcome == refused)
                boxes.Expect(IDOK, std::string(kRefused) + "\n\n" + name + damage.message);
            else if (damage.outcome == loadedNoDoc)
                boxes.Expect(IDOK, damage.message);
            const BOOL bWasLoaded = app.m_pManager->IsWorkspaceLoaded();
            const BOOL bLoaded = app.m_pManager->LoadWorkspace(name.c_str());
            app.Layout();
            EXPECT_EQ(0u, boxes.Pending());
            EXPECT_TRUE(app.m_pFrame->IsWindowVisible());
            EXPECT_TRUE(app.m_pBar->IsWindowVisible());

            std::vector<CDocument*> docs = app.Documents();
            if (damage.outcome == refused)
            {
                EXPECT_FALSE(bLoaded);
                EXPECT_EQ(std::vector<CDocument*>{pKeep}, docs);
                EXPECT_TRUE(::IsWindow(pKeepFrame->m_hWnd) && pKeepFrame->IsWindowVisible());
                EXPECT_EQ(rectBefore, BadInputWindowRect(app.m_pFrame));
                CString strTitle;
                app.m_pFrame->GetWindowText(strTitle);
                EXPECT_EQ("vorher", std::string(strTitle));
                EXPECT_FALSE(InRecentList(app.m_pManager, name));
                EXPECT_EQ(bWasLoaded, app.m_pManager->IsWorkspaceLoaded());
                continue;
            }
            EXPECT_TRUE(bLoaded);
            EXPECT_TRUE(app.m_pManager->IsWorkspaceLoaded());
            EXPECT_TRUE(InRecentList(app.m_pManager, name));
            if (damage.outcome == loaded)
            {
                ASSERT_EQ(1u, docs.size());
                EXPECT_EQ(0, CString(a.c_str()).CompareNoCase(docs[0]->GetPathName()));
                EXPECT_TRUE(CWorkspaceApp::FramesOf(docs[0])[0]->IsWindowVisible());
            }
            else
                EXPECT_TRUE(docs.empty());
            // The stored workspace is still there.
            EXPECT_TRUE(FindNode(StoredTree(mode.nMode, name), kMain) != NULL);
        }
        app.m_pManager->CloseWorkspace();
        if (mode.nMode == SECWorkspaceManagerEx::storeProfile)
            ::DeleteFile(name.c_str());
    }
}

// Whether the last load could open its file at all (the start leaves a file it could not open as it
// is) is what that load said until the next load: a save between, whose read-back opens the file
// it wrote, changes nothing of it.
TEST(WorkspaceManager, ALoadsWordOnItsFileStandsThroughASave)
{
    const struct
    {
        const char* name;
        bool bHeld; // another program holds the file and lets no one else open it
    } cases[] = {
        {"a file held by another program", true},
        {"a file without a layout", false},
    };
    WorkspaceRegistryCleaner cleaner;
    ProfileScope profile(ProfileScope::iniFile);
    CWorkspaceApp app(SECWorkspaceManagerEx::storeProfile);
    const std::string loaded = TempFolder() + "\\geladen.wsp", saved = TempFolder() + "\\gespeichert.wsp";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream(loaded, std::ios::binary) << "[anderes]\r\nWert=1\r\n";
        HANDLE hHolder = INVALID_HANDLE_VALUE;
        if (c.bHeld)
        {
            hHolder = ::CreateFileA(loaded.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
            ASSERT_NE(INVALID_HANDLE_VALUE, hHolder);
        }
        EXPECT_FALSE(app.m_pManager->LoadWorkspace(loaded.c_str(), TRUE));
        EXPECT_EQ(c.bHeld, !!app.m_pManager->LastReadNotOpened()) << "the load";
        EXPECT_TRUE(app.m_pManager->SaveWorkspace(saved.c_str()));
        EXPECT_EQ(c.bHeld, !!app.m_pManager->LastReadNotOpened()) << "after the save";
        if (hHolder != INVALID_HANDLE_VALUE)
            ::CloseHandle(hHolder);
        ::DeleteFileA(loaded.c_str());
        ::DeleteFileA(saved.c_str());
    }
    app.m_pManager->CloseWorkspace();
}
