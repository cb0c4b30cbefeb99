// What nearly every source includes, compiled once per build with HELVON_LIGHT_BUILD: the Windows
// and standard headers that the framework's headers include. Only system headers: a precompiled
// header made in one clone then serves every other clone from the compiler cache, where one of
// the project's own headers would be taken for a second header of the same name.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// In the order the framework's headers include them: some declare more when others came first.
#include <windows.h>
#include <tchar.h>
#include <stddef.h>
#include <stdarg.h>
#include <oleauto.h>
#include <time.h>
#include <stdio.h>
#include <cstddef>
#include <unordered_map>
#include <vector>
#include <utility>
#include <limits.h>
#include <commctrl.h>
#include <shellapi.h>
#include <commdlg.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
