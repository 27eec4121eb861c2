#pragma once

#include "native_library.h"

#include <functional>
#include <map>
#include <memory>

namespace torvane {

// One native engine as loaded from each folder the run looked in, the folder being the
// application context's (tests point it at stub engines). A loaded library stays loaded until
// the process ends, so the functions taken from it may be called without a lock while another
// context loads another folder.
class LoadedLibraries
{
public:
    enum class OnFailure {
        KeepTheAttempt, // a folder is tried once a run
        TryAgain, // a folder whose library did not load is tried on the next call
    };
    // Hears of every new attempt, loaded or not.
    using Attempted = std::function<void(const NativeLibrary &)>;

    LoadedLibraries(
        QString name, QList<QByteArray> symbols, OnFailure onFailure, Attempted attempted = {});
    LoadedLibraries(const LoadedLibraries &) = delete;
    LoadedLibraries &operator=(const LoadedLibraries &) = delete;

    // The library of the current folder, loaded on first use; null while it does not load.
    const NativeLibrary *library();
    void setFolder(const QString &folder);
    QString folder();

private:
    QString &currentFolder(); // with the holders' lock held

    const QString m_name;
    const QList<QByteArray> m_symbols;
    const OnFailure m_onFailure;
    const Attempted m_attempted;
    std::map<QString, std::unique_ptr<NativeLibrary>> m_byFolder;
};

} // namespace torvane
