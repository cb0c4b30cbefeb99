// The program's menus as the user opens them with the keyboard: in every popup of every menu a
// key letter leads to one item only, so a letter never needs pressing twice.
#include "TestSupport.h"
#include "mfc/Module.h"
#include <map>
#include <string>
#include <vector>

namespace
{
// The key letter of an item's text, lower-cased; 0 without one ("&&" is a plain ampersand).
char KeyOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); i++)
    {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&')
        {
            i++;
            continue;
        }
        char key[2] = {text[i + 1], 0};
        ::CharLowerA(key);
        return key[0];
    }
    return 0;
}

// hMenu, when it is a popup, and each popup below it on its own: no two items share a letter.
void CheckPopups(HMENU hMenu, const std::string& path, bool bPopup)
{
    std::map<char, std::string> keys;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        char text[256] = "";
        ::GetMenuStringA(hMenu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            CheckPopups(hSub, path + " > " + text, true);
        if (!bPopup)
            continue; // the menu bar's titles
        const char key = KeyOf(text);
        if (key == 0)
            continue;
        const auto seen = keys.emplace(key, text);
        EXPECT_TRUE(seen.second) << path << ": \"" << seen.first->second << "\" and \"" << text
                                 << "\" both take '" << key << "'";
    }
}

BOOL CALLBACK CollectMenu(HMODULE, LPCSTR, LPSTR lpszName, LONG_PTR lParam)
{
    if (IS_INTRESOURCE(lpszName))
        ((std::vector<UINT>*)lParam)->push_back((UINT)(UINT_PTR)lpszName);
    return TRUE;
}

TEST(MenuKeys, NoLetterTwiceInAnyPopup)
{
    std::vector<UINT> menus;
    ::EnumResourceNamesA(AfxGetResourceHandle(), (LPCSTR)RT_MENU, CollectMenu, (LONG_PTR)&menus);
    // The frames' menus, the pop-up menus and the device window's menu at least.
    ASSERT_GE(menus.size(), 4u);
    for (UINT nMenu : menus)
    {
        HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nMenu));
        ASSERT_TRUE(hMenu != NULL) << nMenu;
        CheckPopups(hMenu, "menu " + std::to_string(nMenu), false);
        ::DestroyMenu(hMenu);
    }
}
} // namespace
