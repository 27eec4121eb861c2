/*
 * Creates the library on the first load(), reuses it while it is loaded, and tries afresh on the
 * next load() after a failure.
 */
#include "reloadable_library.h"

namespace torvane {

ReloadableLibrary::ReloadableLibrary(QString name, QList<QByteArray> symbols)
    : m_name(std::move(name))
    , m_symbols(std::move(symbols))
{ }

void ReloadableLibrary::setFolder(const QString &folder)
{
    if (folder != m_folder)
        m_library.reset();
    m_folder = folder;
}

const NativeLibrary &ReloadableLibrary::load()
{
    if (!m_library || !m_library->isLoaded())
        m_library = std::make_unique<NativeLibrary>(m_name, m_symbols, m_folder);
    // The reference holds only until a later load() or setFolder() replaces or drops the library.
    return *m_library;
}

} // namespace torvane
