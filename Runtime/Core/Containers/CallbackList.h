#pragma once
#include "Runtime/Core/Logging/LogAssert.h"

// A fixed array of event registrations, called in registration order. Not synchronised: registrations
// are made on the main thread before any other thread raises the event. Constant-initialised, so a
// global list is usable during static initialisation.
template <class... Args> class FixedCallbackList
{
public:
    using Function = void (*)(Args...);
    using UserDataFunction = void (*)(void*, Args...);

    static constexpr int kMaxCallback = 64;

    constexpr FixedCallbackList() = default;
    FixedCallbackList(const FixedCallbackList&) = delete;
    FixedCallbackList& operator=(const FixedCallbackList&) = delete;

    // The plain function wins when both are given; a registration without any function is ignored,
    // since invoking it would call through null.
    void Register(Function plain, UserDataFunction withUserData = nullptr, void* userData = nullptr)
    {
        if (plain == nullptr && withUserData == nullptr)
            return;
        if (m_Count >= kMaxCallback)
        {
            ReportMessage("Callback registration failed. Increase kMaxCallback.", 0, __FILE__, __LINE__,
                          kLogError | kLogFatal, 0);
            return;
        }
        Entry& entry = m_Entries[m_Count];
        entry.plain = plain;
        entry.withUserData = plain != nullptr ? nullptr : withUserData;
        entry.userData = userData;
        entry.takesUserData = plain == nullptr;
        m_Count++;
    }

    // Plain entries match whatever user data is given; entries with user data must match it too.
    void Unregister(Function plain, void* userData = nullptr) { RemoveFirst(plain, nullptr, userData); }
    void Unregister(UserDataFunction withUserData, void* userData) { RemoveFirst(nullptr, withUserData, userData); }

    // The count is re-read at each step: callbacks registered meanwhile are called too, and an entry
    // removed meanwhile shifts its successor into the index just called, which this pass then skips.
    void Invoke(Args... args)
    {
        for (int i = 0; i < m_Count; i++)
        {
            const Entry& entry = m_Entries[i];
            if (entry.takesUserData)
                entry.withUserData(entry.userData, args...);
            else
                entry.plain(args...);
        }
    }

    int Count() const { return m_Count; }

private:
    struct Entry
    {
        Function plain = nullptr;
        UserDataFunction withUserData = nullptr;
        void* userData = nullptr;
        bool takesUserData = false;
    };

    void RemoveFirst(Function plain, UserDataFunction withUserData, void* userData)
    {
        for (int i = 0; i < m_Count; i++)
        {
            const Entry& entry = m_Entries[i];
            const bool matches = entry.takesUserData ? withUserData != nullptr && entry.withUserData == withUserData &&
                                                           entry.userData == userData
                                                     : plain != nullptr && entry.plain == plain;
            if (!matches)
                continue;
            for (int j = i + 1; j < m_Count; j++)
                m_Entries[j - 1] = m_Entries[j];
            m_Count--;
            m_Entries[m_Count] = Entry();
            return;
        }
    }

    Entry m_Entries[kMaxCallback] = {};
    int m_Count = 0;
};
