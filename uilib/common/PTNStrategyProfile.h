// SECPTNStrategyProfile: keeps a state tree in an INI file, one section per node named by the
// node's path from the root joined with "." ("WorkState_v1_2.Frames.MainFrame"); a node's
// children are listed as "ptn_Child1", "ptn_Child2", ... in its section. A value the profile
// reader would trim or unquote is written in quotes, so that it reads back whole.
#pragma once
#include "uilib/common/PTNStrategy.h"
#include <memory>

class SECPersistentTreeNode;

class SECPTNStrategyProfile : public SECPTNStrategy
{
  public:
    // Construction
    explicit SECPTNStrategyProfile(LPCTSTR lpszFile);
    ~SECPTNStrategyProfile() override;

    // Overridables
    BOOL ClearNode(const CStringList& path) override;
    BOOL WriteKeyValue(const CStringList& path, LPCTSTR lpszKey, LPCTSTR lpszValue) override;
    BOOL WriteChildNames(const CStringList& path, const CStringList& names) override;
    BOOL ReadNode(const CStringList& path, CStringList& childNames, CStringList& keys,
                  CStringList& values) override;
    // The key names of a section in file order, however many the file holds. FALSE for an empty
    // name or a section without keys.
    virtual BOOL GetSectionKeys(LPCTSTR lpszSection, CStringList& keys);
    // The profile writer flushes the whole file on every write, which makes a large tree cost the
    // square of its size: for a new file the sections are collected and written in one go.
    void HoldWritesForNewStorage() override;
    BOOL Flush() override;

    // Operations
    CString BuildSectionName(const CStringList& path) const;
    const CString& GetFileName() const
    {
        return m_strFile;
    }

    // The text written for a value: in double quotes when the reader would otherwise change it
    // (blanks or control characters at either end, a quote at the start).
    static CString StoredForm(LPCTSTR lpszValue);
    // The longest section or key name the profile reader takes: a longer one makes the system's
    // reader fail inside (Wine's turns names into counted strings of at most this length).
    static constexpr int kMaxNameLength = 32766;
    // What keeps a tree from reading back from a file as it is: a name or value the file cannot
    // hold as written, or two names the reader takes for one.
    enum Fault
    {
        faultNone,
        faultNameTooLong, // longer than kMaxNameLength (a node's section counts its whole path)
        faultLineBreak,   // a name or value holding a line break
        faultSameName,    // two keys of a node, or two children, that differ only in case or in
                          // blanks at their ends
        faultNameNotHeld  // a key the reader would read as something else (blanks at its ends, a
                          // "=", a "[" first, the child prefix), a child name with a "]"
    };
    // The first fault of the tree below pRoot (in the order a save writes it), with the name or
    // value concerned and, for two names taken for one, the other.
    static Fault FindFault(const SECPersistentTreeNode& root, CString& strName, CString& strOther);
    // A read met a name longer than that: the file cannot be read.
    BOOL IsDamaged() const override
    {
        return m_bDamaged;
    }

  protected:
    // Implementation
    CString ReadValue(LPCTSTR lpszSection, LPCTSTR lpszKey) const;
    // Every write goes through these two: into the file, or into the held sections.
    BOOL PutValue(const CString& strSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    BOOL RemoveSection(const CString& strSection);

    CString m_strFile;
    CString m_strChildPrefix;
    CString m_strSeparator;
    DWORD m_dwMaxKeyListBytes; // where the key list's buffer starts growing by the file's size

    class CHeldSections;
    std::unique_ptr<CHeldSections> m_pHeld; // while writes are held for a new file
    BOOL m_bDamaged = FALSE;
};
