// Exceptions: who deletes them under TRY/CATCH, their German texts, ReportError through the
// message sink, and the translation of operating system and C runtime errors.
#include "afx.h"
#include "FrameworkIds.h"
#include "TestSupport.h"
#include <errno.h>

namespace
{
// Raises exceptions through the TRY/CATCH macros, the AfxThrow helpers and ThrowOsError, then
// checks their lifetime, class, text and cause. Ownership depends on the kind of handler: under
// the macros the end of the handler deletes the exception, while a plain C++ catch must call
// Delete itself. CExcCounted keeps g_nAlive in step through its constructor and destructor, so a
// test that reads the counter sets it to zero first. Texts are read through GetErrorMessage, or
// through ReportError with the expected message boxes queued beforehand.
int g_nAlive = 0;
} // namespace

// Counts its living instances, so the tests see when the macros delete it.
class CExcCounted : public CException
{
    // Supplies the class record that RUNTIME_CLASS(CExcCounted) refers to in the tests.
    DECLARE_DYNAMIC(CExcCounted)
  public:
    CExcCounted()
    {
        ++g_nAlive;
    }
    ~CExcCounted() override
    {
        --g_nAlive;
    }
};
IMPLEMENT_DYNAMIC(CExcCounted, CException)

TEST(Exception, CatchDeletesTheExceptionAtEndCatch)
{
    g_nAlive = 0;
    // Set inside the handler and checked after it: if the handler never ran, the expectations
    // inside it would be skipped without a failure.
    bool bCaught = false;
    TRY
    {
        THROW(new CExcCounted);
    }
    CATCH(CExcCounted, e)
    {
        bCaught = e->IsKindOf(RUNTIME_CLASS(CExcCounted)) != FALSE;
        // Still alive here, because the deletion happens at END_CATCH and not on entry to the
        // handler.
        EXPECT_EQ(1, g_nAlive);
    }
    END_CATCH
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(0, g_nAlive);

    // Deleting it inside CATCH as well does not delete it twice.
    TRY
    {
        THROW(new CExcCounted);
    }
    CATCH_ALL(e)
    {
        // A second deletion at END_CATCH_ALL would run the destructor again and bring the counter
        // to -1.
        e->Delete();
    }
    END_CATCH_ALL
    EXPECT_EQ(0, g_nAlive);
}

TEST(Exception, ThrowLastPassesTheSameExceptionOutward)
{
    g_nAlive = 0;
    CException* pInner = nullptr;
    CException* pOuter = nullptr;
    // The outer TRY encloses a complete inner TRY/CATCH/END_CATCH; the single brace after the
    // inner END_CATCH closes the outer block.
    TRY{TRY{THROW(new CExcCounted);
}
CATCH(CException, e)
{
    // Just the address is kept for the comparison at the end. By then the object is deleted, so
    // neither pointer may be dereferenced there.
    pInner = e;
    // Leaves the inner handler without deleting the exception, so the outer handler becomes its
    // owner.
    THROW_LAST();
}
END_CATCH
}
CATCH(CExcCounted, e)
{
    pOuter = e;
    // One instance means the inner handler neither destroyed the exception nor passed on a copy.
    EXPECT_EQ(1, g_nAlive);
}
END_CATCH
EXPECT_EQ(pInner, pOuter);
EXPECT_EQ(0, g_nAlive);
}

TEST(Exception, AndCatchTakesTheFirstMatchingClass)
{
    // Stays 0 if no handler runs. The archive exception is no CFileException, so branch 1 is
    // passed over, branch 2 matches, and the catch-all after it is not tried.
    int nBranch = 0;
    TRY
    {
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    CATCH(CFileException, e)
    {
        nBranch = 1;
    }
    AND_CATCH(CArchiveException, e)
    {
        nBranch = 2;
        EXPECT_EQ(CArchiveException::badClass, e->m_cause);
    }
    AND_CATCH_ALL(e)
    {
        nBranch = 3;
    }
    END_CATCH_ALL
    EXPECT_EQ(2, nBranch);
}

TEST(Exception, ThrowHelpersThrowTheirClass)
{
    struct Case
    {
        // Lambdas without captures convert to this plain pointer, which lets a table row hold a
        // call.
        void (*pfnThrow)();
        CRuntimeClass* pClass;
        // Serves twice: as the string resource of the expected text and as the help context that
        // GetErrorMessage returns.
        UINT nIDS;
    };
    const Case cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException), AFX_IDS_MEMORY_EXCEPTION},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException),
         AFX_IDS_NOT_SUPPORTED_EXCEPTION},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException), AFX_IDS_RESOURCE_EXCEPTION},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException), AFX_IDS_USER_EXCEPTION},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        try
        {
            c.pfnThrow();
        }
        catch (CException* e)
        {
            // Compares the exact class; IsKindOf would also accept a derived one.
            EXPECT_EQ(c.pClass, e->GetRuntimeClass());
            char szText[256];
            UINT nHelp = 0;
            EXPECT_TRUE(e->GetErrorMessage(szText, sizeof szText, &nHelp));
            CString strExpected;
            strExpected.LoadString(c.nIDS);
            EXPECT_STREQ(strExpected, szText);
            EXPECT_EQ(c.nIDS, nHelp);
            e->Delete();
        }
    }
    // The memory exception is static: deleting it leaves it usable.
    try
    {
        // The loop above has already called Delete on a memory exception, so this throw shows that
        // another can follow.
        AfxThrowMemoryException();
    }
    catch (CMemoryException* e)
    {
        EXPECT_FALSE(e->m_bAutoDelete);
        e->Delete();
    }
}

TEST(Exception, FileAndArchiveTextsNameTheFile)
{
    struct Case
    {
        CException* pException;
        // Umlauts are single bytes written as hex escapes. Such an escape takes in every hex digit
        // that follows, so it must be followed by another character, as by the 't' in
        // "gesch\xFCtzt".
        const char* text;
    };
    // The cause alone does not settle the text: accessDenied reads differently for
    // ERROR_ACCESS_DENIED and ERROR_FILE_READ_ONLY. A null file name is replaced by a placeholder.
    // The rows own their exceptions until the loop deletes them.
    const Case cases[] = {
        {new CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\daten\\a.hlv"),
         "C:\\daten\\a.hlv wurde nicht gefunden."},
        {new CFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, "b.csv"),
         "Der Zugriff auf b.csv wurde verweigert."},
        {new CFileException(CFileException::accessDenied, ERROR_FILE_READ_ONLY, "g.hlv"),
         "g.hlv ist schreibgesch\xFCtzt."},
        {new CFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, "c.wsp"),
         "Freigabeverletzung beim Zugriff auf c.wsp."},
        {new CFileException(CFileException::endOfFile, -1, nullptr),
         "Das Dateiende von eine unbenannte Datei wurde unerwartet erreicht."},
        {new CArchiveException(CArchiveException::badSchema, "d.hlv"),
         "d.hlv enth\xE4lt ein Objekt in einer nicht unterst\xFCtzten Version."},
        {new CArchiveException(CArchiveException::endOfFile, "e.hlv"),
         "e.hlv endet unerwartet: die Datei ist unvollst\xE4ndig."},
        {new CArchiveException(CArchiveException::badClass, "f.hlv"),
         "f.hlv enth\xE4lt ein unerwartetes Objekt."},
    };
    for (const Case& c : cases)
    {
        char szText[256];
        EXPECT_TRUE(c.pException->GetErrorMessage(szText, sizeof szText));
        EXPECT_STREQ(c.text, szText);
        // A short buffer gets the beginning of the text.
        char szShort[6];
        // Truncation still counts as success. Six bytes hold five characters and the terminator,
        // so the first row gives "C:\da".
        EXPECT_TRUE(c.pException->GetErrorMessage(szShort, sizeof szShort));
        EXPECT_EQ(std::string(c.text).substr(0, 5), szShort);
        c.pException->Delete();
    }
}

TEST(Exception, ReportErrorShowsTheTextThroughTheMessageSink)
{
    testing_support::MessageBoxes boxes;
    // Has to be queued before the ReportError that shows it; the IDOK given here is the answer
    // ReportError returns.
    boxes.Expect(IDOK, "x.hlv wurde nicht gefunden.");
    CFileException* e = new CFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "x.hlv");
    EXPECT_EQ(IDOK, e->ReportError());
    e->Delete();

    // Without a text of its own the exception shows the given or the general message.
    CString strGeneral;
    strGeneral.LoadString(AFX_IDP_NO_ERROR_AVAILABLE);
    boxes.Expect(IDOK, (LPCTSTR)strGeneral);
    // CExcCounted does not override GetErrorMessage, which is why ReportError falls back to a
    // message id.
    CExcCounted* pPlain = new CExcCounted;
    pPlain->ReportError();
    CString strAccess;
    AfxFormatString1(strAccess, AFX_IDP_FAILED_TO_OPEN_DOC, "");
    boxes.Expect(IDOK, (LPCTSTR)strAccess);
    pPlain->ReportError(MB_OK, AFX_IDP_FAILED_TO_OPEN_DOC);
    pPlain->Delete();
    EXPECT_EQ(0u, boxes.Pending());
    // Stops the test before the index below could reach into an empty list.
    ASSERT_EQ(3u, boxes.Shown().size());
    // The first ReportError was called without a type, so this checks the default.
    EXPECT_EQ((UINT)MB_OK, boxes.Shown()[0].type);
}

TEST(Exception, OsErrorsAndErrnoMapToCauses)
{
    struct OsCase
    {
        LONG lOsError;
        int cause;
    };
    // Several system errors may share a cause, as the two badPath rows do; the last row shows an
    // error that ends up as generic.
    const OsCase osCases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::generic},
    };
    for (const OsCase& c : osCases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.lOsError)) << c.lOsError;

    struct ErrnoCase
    {
        int nErrno;
        int cause;
    };
    const ErrnoCase errnoCases[] = {
        {ENOENT, CFileException::fileNotFound},     {EACCES, CFileException::accessDenied},
        {EMFILE, CFileException::tooManyOpenFiles}, {ENOSPC, CFileException::diskFull},
        {EBADF, CFileException::invalidFile},       {EINTR, CFileException::generic},
    };
    for (const ErrnoCase& c : errnoCases)
        EXPECT_EQ(c.cause, CFileException::ErrnoToException(c.nErrno)) << c.nErrno;

    // ThrowOsError throws only for a real error.
    CFileException::ThrowOsError(0, "ok.txt");
    try
    {
        CFileException::ThrowOsError(ERROR_PATH_NOT_FOUND, "z:\\x\\y.txt");
        // Reached only if the call returned without throwing, which would otherwise pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::badPath, e->m_cause);
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, e->m_lOsError);
        EXPECT_STREQ("z:\\x\\y.txt", e->m_strFileName);
        e->Delete();
    }
}
