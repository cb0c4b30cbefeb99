// A per-thread object reached through a slot of the thread's local storage: this compiler emulates
// thread_local, at the cost of a lock at every use, while a slot costs a read. The thread_local
// still owns the object: made at the thread's first use and ended with the thread.
#pragma once
#include <windows.h>

template <class T> class CThreadObject
{
  public:
    static T& Get()
    {
        const DWORD nSlot = Slot();
        if (nSlot != TLS_OUT_OF_INDEXES)
        {
            // Reading a slot clears the last error, which a caller may be about to ask.
            const DWORD dwError = ::GetLastError();
            void* p = ::TlsGetValue(nSlot);
            ::SetLastError(dwError);
            if (p != NULL)
                return *static_cast<T*>(p);
        }
        return Owned(nSlot);
    }

  private:
    static DWORD Slot()
    {
        static const DWORD s_nSlot = ::TlsAlloc();
        return s_nSlot;
    }

    struct Holder
    {
        explicit Holder(DWORD nSlot) : m_nSlot(nSlot)
        {
            SetSlot(&m_object);
        }
        // The slot forgets the object before it ends: a use while it ends reaches it through the
        // thread_local, as every use did before.
        ~Holder()
        {
            SetSlot(NULL);
        }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        void SetSlot(void* p)
        {
            if (m_nSlot == TLS_OUT_OF_INDEXES)
                return;
            const DWORD dwError = ::GetLastError();
            ::TlsSetValue(m_nSlot, p);
            ::SetLastError(dwError);
        }

        DWORD m_nSlot;
        T m_object;
    };

    static T& Owned(DWORD nSlot)
    {
        static thread_local Holder s_holder(nSlot);
        return s_holder.m_object;
    }
};
