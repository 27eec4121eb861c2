#pragma once

#include "native_library.h"

#include <QMutex>

#include <memory>

namespace torvane {

// A native library kept once found and looked for again next time while it could not be
// used, in a folder that may be changed (tests point it at stub engines). Hold lock() while
// loading, changing the folder and calling into the library, so no call runs into a library
// being replaced.
class ReloadableLibrary
{
public:
    ReloadableLibrary(QString name, QList<QByteArray> symbols);

    QMutex &lock() { return m_lock; }
    // Drops the loaded library when the folder changes. Call with lock() held.
    void setFolder(const QString &folder);
    // The library, loaded now if it was not; check isLoaded(). Call with lock() held.
    const NativeLibrary &load();

private:
    QString m_name;
    QList<QByteArray> m_symbols;
    QMutex m_lock;
    QString m_folder;
    std::unique_ptr<NativeLibrary> m_library;
};

} // namespace torvane
