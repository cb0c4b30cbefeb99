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
        // Reading a slot, or making it, may clear the last error, which a caller may be about to ask.
        const DWORD dwError = ::GetLastError();
        const DWORD nSlot = Slot();
        void* p = nSlot != TLS_OUT_OF_INDEXES ? ::TlsGetValue(nSlot) : NULL;
        T& object = p != NULL ? *static_cast<T*>(p) : Owned(nSlot);
        ::SetLastError(dwError);
        return object;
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
            if (m_nSlot != TLS_OUT_OF_INDEXES)
                ::TlsSetValue(m_nSlot, p);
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
