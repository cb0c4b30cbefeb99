// The formula engine's process-wide state: options and last error (GX_ENGINE_STATE), the state
// of the running evaluation (GX_EVAL_STATE, each evaluation's own, the one outside evaluations
// current again when it ends) and the map of heap blocks handed out for strings and arrays
// (GX_ENGINE_MEMOBJ_STATE). Each is created on first use and lives until the process ends.
#pragma once
#include "grid/formula/FormulaTypes.h"
#include <atomic>

class CGXWorksheetFunctions;
class CGXForeignFormulaRewriter;

// A matrix of doubles made during one evaluation.
struct GX_MATRIX
{
    int nRows;
    int nCols;
    double* pData;
};

#define GX_TEMP_ARRAYS 8

struct GX_ENGINE_STATE : public CObject
{
    GX_ENGINE_STATE();
    ~GX_ENGINE_STATE() override;
    void SetWorksheetFunctions(CGXWorksheetFunctions* pFunctions);

    DWORD m_nTextOptions[3] = {}; // read by the text output, always zero here
    int m_bLastFailed = 0;
    int m_nLastError = 0;
    int m_nErrorPos = 0;
    int m_bAdjusting = 0; // rows or columns being inserted, removed or moved
    char m_szColumnLetters[4] = {};
    char m_szCellReference[32] = {};
    DWORD m_nEscapeOptions = 0;
    CString m_strDisplayText;
    CPtrArray m_aSheets; // sheet id n is entry n - 1
    CGXWorksheetFunctions* m_pFunctions = NULL;
    // What rewrites the kept bytes of formulas another program saved, for each formula sheet made
    // from here on: registered once by the code that reads such formulas (it outlives the sheets).
    const CGXForeignFormulaRewriter* m_pForeignRewriter = NULL;

  private:
    GX_ENGINE_STATE(const GX_ENGINE_STATE&) = delete;
    GX_ENGINE_STATE& operator=(const GX_ENGINE_STATE&) = delete;
};

// The evaluation entry sets up its own field by field: a field added here is set there too.
struct GX_EVAL_STATE
{
    int nSheet;
    const char* pszFunction;
    char* pszScratch;
    DWORD nRow;
    DWORD nCol;
    int nErrorCode;
    const char* pszErrorDetail;
    GX_VALUE* pArguments;
    double* apTemp[GX_TEMP_ARRAYS]; // data of the temporary arrays
    int nMarker;                    // 255 while an evaluation runs
    // The slots of apTemp in use: the end of an evaluation that made no array reads none of
    // them. Pointer-sized: an int beside nMarker was set with it by one wider store, and a read
    // of the int alone right after waited for that store to reach the cache.
    INT_PTR nTempArrays;
};

struct GX_ENGINE_MEMOBJ_STATE : public CNoTrackObject
{
    GX_ENGINE_MEMOBJ_STATE();
    ~GX_ENGINE_MEMOBJ_STATE() override;
    CMapPtrToPtr m_map;
};

// What a raised error throws; the evaluation entry catches it. Code and detail are in the
// evaluation state.
struct GXEvalException
{
};

// Asked for several times for every cell the engine touches: inline, and once made a plain load.
extern std::atomic<GX_ENGINE_STATE*> g_pGXEngineState;
// The state of the running evaluation (each makes one of its own for its time), or the one
// outside evaluations.
extern GX_EVAL_STATE* g_pGXEvalState;
GX_ENGINE_STATE* GXMakeEngineState();

inline GX_ENGINE_STATE* GXGetEngineState()
{
    GX_ENGINE_STATE* pState = g_pGXEngineState.load(std::memory_order_acquire);
    return pState != NULL ? pState : GXMakeEngineState();
}

inline GX_EVAL_STATE* GXGetEvalState()
{
    return g_pGXEvalState;
}

GX_ENGINE_MEMOBJ_STATE* GXGetEngineMemObjState();

// Tracked heap blocks.
void* GXTrackMemory(void* p);
void GXFreeMemory(void* p);
BOOL GXIsTracked(const void* p);
char* GXStrDup(const char* psz);
char* GXShortStrDup(const char* psz);
char* GXStrDupLen(const char* psz, size_t n);

// Records the error; inside an evaluation it also unwinds to the evaluation entry.
void GXRaiseError(int nCode, const char* pszDetail);

// Evaluation state.
inline int GXGetCurrentSheet()
{
    return GXGetEvalState()->nSheet;
}
const char* GXGetCurrentFunction();
char* GXGetScratchBuffer();
void GXGetCurrentCell(DWORD& nRow, DWORD& nCol);
void GXSetArguments(GX_VALUE* pArgs);
GX_VALUE* GXGetArguments();

// Engine state.
int GXGetLastFailed();
void GXSetLastFailed(int b);
int GXGetLastError();
void GXSetLastError(int nCode);
int GXGetLastErrorPos();
void GXSetLastErrorPos(int nPos);

// Temporary arrays of one evaluation (at most eight; a ninth raises "out of memory").
void GXAllocTempArray(GX_MATRIX* pMatrix);
double* GXAllocTempNumbers(int n);
int GXFreeTempArray(GX_MATRIX* pMatrix);
void GXFreeTempArrays();
