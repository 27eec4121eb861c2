#pragma once

#include <atomic>

namespace torvane {

// Where a process-wide facade finds the object behind it. The application context owns the
// object and installs it here for as long as it lives, so a fresh context (each test case
// makes one) starts from fresh objects while every layer keeps pointing down. Without a context
// (a helper program) the facade gets an object of its own that lives to the end of the process.
//
//   ShortcutActionManager::Table &table = ContextSlot<ShortcutActionManager::Table>::get();
//   ContextSlot<Clock>::install(&m_clock);   // the context, on creation; nullptr as it ends
template <typename T> class ContextSlot
{
public:
    static T &get()
    {
        if (T *object = installed())
            return *object;
        static T *own = new T;
        return *own;
    }
    static T *installed() { return s_installed.load(std::memory_order_acquire); }
    static void install(T *object) { s_installed.store(object, std::memory_order_release); }

private:
    static inline std::atomic<T *> s_installed = nullptr;
};

} // namespace torvane
