#pragma once

#include "context_slot.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace torvane {

// The small per-run values a facade keeps for itself (a test's stand-in file dialog, browser or
// id source, a library folder, a cache), each under a type of its own that only its facade
// names. The application context owns the store, so a fresh context starts with every seam at
// its default and no test has to put one back.
//
//   struct IdSource { std::function<QString()> source; };   // in the facade's .cpp
//   std::function<QString()> &source = ContextStore::current().get<IdSource>().source;
class ContextStore
{
public:
    ContextStore() = default;
    ContextStore(const ContextStore &) = delete;
    ContextStore &operator=(const ContextStore &) = delete;

    // The store of the running context.
    static ContextStore &current() { return ContextSlot<ContextStore>::get(); }

    // The value of type T, made with its defaults on first use; it stays where it is until the
    // store ends, so callers may keep the reference.
    template <typename T> T &get()
    {
        std::lock_guard lock(m_mutex);
        std::shared_ptr<void> &value = m_values[std::type_index(typeid(T))];
        if (!value)
            value = std::make_shared<T>();
        return *static_cast<T *>(value.get());
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_values;
};

} // namespace torvane
