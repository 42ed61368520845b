#pragma once

// A value computed on a thread of its own and collected with get(), which joins the
// thread. Tests use it in place of std::async: a thread join is a synchronisation that
// ThreadSanitizer follows, where the futex inside std::future is not, so the value handed
// back is not reported as a race. The object stays where it was made (the thread holds
// its address): keep several in a std::deque (emplace_back keeps the ones made before in place).

#include <thread>
#include <utility>

template <typename T>
class CThreadResult {
public:
    template <typename Fn>
    explicit CThreadResult(Fn fn) : m_thread([this, fn = std::move(fn)]() mutable { m_value = fn(); })
    {
    }
    ~CThreadResult()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    CThreadResult(const CThreadResult&) = delete;
    CThreadResult& operator=(const CThreadResult&) = delete;

    T get()
    {
        if (m_thread.joinable())
            m_thread.join();
        return std::move(m_value);
    }

private:
    T m_value{};
    std::thread m_thread;  // declared last: starts once m_value exists
};
