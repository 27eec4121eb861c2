#pragma once

#include <QByteArray>
#include <QHash>
#include <QLibrary>
#include <QList>
#include <QString>

namespace torvane {

// One of our own native libraries (src/engines), loaded by absolute path from the program's
// engines folder (AppPaths::engines) so that no library of the same name on the search path is
// picked up, with the C functions its caller needs resolved once, when it is made. A library
// that is missing, cannot be loaded or lacks one of the functions is refused as a whole: the
// caller falls back to its own computation, and error() says why.
//
//   static const NativeLibrary engine("purchase_analytics_engine", {"pa_mean"});
//   const auto mean = engine.function<double (*)(const double *, int)>("pa_mean");
//   return mean ? mean(values.data(), int(values.size())) : ownMean(values);
class NativeLibrary
{
public:
    enum class Status { Loaded, Missing, Unloadable, SymbolMissing };

    // `folder` defaults to the program's engines folder.
    NativeLibrary(
        const QString &name, const QList<QByteArray> &symbols, const QString &folder = {});
    NativeLibrary(const NativeLibrary &) = delete;
    NativeLibrary &operator=(const NativeLibrary &) = delete;

    Status status() const { return m_status; }
    bool isLoaded() const { return m_status == Status::Loaded; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // One of the functions named when the library was made; null unless it was loaded.
    template <typename F> F function(const char *symbol) const
    {
        return reinterpret_cast<F>(m_functions.value(QByteArray(symbol)));
    }

    static QString fileName(const QString &name); // "libpdf_engine.so"

private:
    void resolve(const QList<QByteArray> &symbols);

    QString m_path;
    QLibrary m_library;
    Status m_status = Status::Missing;
    QString m_error;
    QHash<QByteArray, QFunctionPointer> m_functions;
};

} // namespace torvane
