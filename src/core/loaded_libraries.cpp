#include "loaded_libraries.h"

#include "context_store.h"

#include <QHash>

#include <mutex>

namespace torvane {

namespace {

// Each engine's folder in the running context, under the engine's holder.
struct EngineFolders
{
    QHash<const LoadedLibraries *, QString> byHolder;
};

// One lock for every holder, as their folders share one table in each context.
std::mutex &holdersLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

LoadedLibraries::LoadedLibraries(
    QString name, QList<QByteArray> symbols, OnFailure onFailure, Attempted attempted)
    : m_name(std::move(name))
    , m_symbols(std::move(symbols))
    , m_onFailure(onFailure)
    , m_attempted(std::move(attempted))
{ }

QString &LoadedLibraries::currentFolder()
{
    return ContextStore::current().get<EngineFolders>().byHolder[this];
}

const NativeLibrary *LoadedLibraries::library()
{
    std::lock_guard lock(holdersLock());
    const QString &folder = currentFolder();
    auto found = m_byFolder.find(folder);
    const bool again = found != m_byFolder.end() && !found->second->isLoaded()
        && m_onFailure == OnFailure::TryAgain;
    if (found == m_byFolder.end() || again) {
        auto attempt = std::make_unique<NativeLibrary>(m_name, m_symbols, folder);
        if (m_attempted)
            m_attempted(*attempt);
        // A library once loaded is never replaced: its functions may be in use.
        found = m_byFolder.insert_or_assign(folder, std::move(attempt)).first;
    }
    return found->second->isLoaded() ? found->second.get() : nullptr;
}

void LoadedLibraries::setFolder(const QString &folder)
{
    std::lock_guard lock(holdersLock());
    currentFolder() = folder;
}

QString LoadedLibraries::folder()
{
    std::lock_guard lock(holdersLock());
    return currentFolder();
}

} // namespace torvane
