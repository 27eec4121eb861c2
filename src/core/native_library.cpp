/*
 * Loads a native library with all the functions asked for, or refuses it as a whole. The
 * constructor checks the file, loads it and calls resolve; a failure at one of these steps is kept
 * as a status and an error text, not thrown, and is not tried again. The status starts as Missing
 * and becomes Loaded only at the end of resolve.
 */
#include "core/native_library.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace torvane {

NativeLibrary::NativeLibrary(
    const QString &name, const QList<QByteArray> &symbols, const QString &folder)
    : m_path(QDir(folder.isEmpty() ? AppPaths::engines() : folder).absoluteFilePath(fileName(name)))
{
    if (!QFileInfo(m_path).isFile()) {
        m_error = QStringLiteral("%1 is missing").arg(m_path);
        return;
    }
    m_library.setFileName(m_path);
    if (!m_library.load()) {
        m_status = Status::Unloadable;
        m_error = m_library.errorString();
        return;
    }
    resolve(symbols);
}

void NativeLibrary::resolve(const QList<QByteArray> &symbols)
{
    for (const QByteArray &symbol : symbols) {
        const QFunctionPointer found = m_library.resolve(symbol.constData());
        if (!found) {
            // The pointers found so far lead into the library, so they must not outlive its
            // unloading.
            m_functions.clear();
            m_library.unload();
            m_status = Status::SymbolMissing;
            m_error = QStringLiteral("%1 has no function %2")
                          .arg(QFileInfo(m_path).fileName(), QString::fromLatin1(symbol));
            return;
        }
        m_functions.insert(symbol, found);
    }
    m_status = Status::Loaded;
}

QString NativeLibrary::fileName(const QString &name)
{
    return QStringLiteral("lib%1.so").arg(name);
}

} // namespace torvane
