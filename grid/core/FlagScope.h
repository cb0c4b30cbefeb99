// Sets a value for the lifetime of a scope and gives it back the value it had.
#pragma once
#include "afx.h"

template <class T> class CGXValueScope
{
  public:
    CGXValueScope(T& value, T scoped) : m_value(value), m_old(value)
    {
        value = scoped;
    }
    ~CGXValueScope()
    {
        m_value = m_old;
    }
    CGXValueScope(const CGXValueScope&) = delete;
    CGXValueScope& operator=(const CGXValueScope&) = delete;

  private:
    T& m_value;
    T m_old;
};

// A flag set for the lifetime of a scope.
class CGXFlagScope : public CGXValueScope<BOOL>
{
  public:
    explicit CGXFlagScope(BOOL& bFlag) : CGXValueScope<BOOL>(bFlag, TRUE)
    {
    }
};
