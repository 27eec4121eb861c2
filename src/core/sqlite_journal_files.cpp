#include "sqlite_journal_files.h"

#include <sqlite3.h>

#include <algorithm>

namespace torvane {

namespace {

sqlite3_vfs *base = nullptr;
sqlite3_vfs layer;

// A journal opened through the layer: the layer's methods, then the base layer's own file.
struct JournalFile
{
    sqlite3_file file;
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<JournalFile *>(file)->real;
}

int journalWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    return SqliteJournalFiles::writeInPieces(
        realOf(file), static_cast<const char *>(data), amount, offset);
}

// Every other call goes to the base layer's file as it is.
template <auto Method, typename... Args> int passOn(sqlite3_file *file, Args... args)
{
    sqlite3_file *real = realOf(file);
    return (real->pMethods->*Method)(real, args...);
}

const sqlite3_io_methods journalMethods = {
    1,
    passOn<&sqlite3_io_methods::xClose>,
    passOn<&sqlite3_io_methods::xRead, void *, int, sqlite3_int64>,
    journalWrite,
    passOn<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    passOn<&sqlite3_io_methods::xSync, int>,
    passOn<&sqlite3_io_methods::xFileSize, sqlite3_int64 *>,
    passOn<&sqlite3_io_methods::xLock, int>,
    passOn<&sqlite3_io_methods::xUnlock, int>,
    passOn<&sqlite3_io_methods::xCheckReservedLock, int *>,
    passOn<&sqlite3_io_methods::xFileControl, int, void *>,
    passOn<&sqlite3_io_methods::xSectorSize>,
    passOn<&sqlite3_io_methods::xDeviceCharacteristics>,
};

int openFile(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    if (!(flags & SQLITE_OPEN_SUBJOURNAL))
        return base->xOpen(base, name, file, flags, outFlags);
    auto *journal = reinterpret_cast<JournalFile *>(file);
    journal->real = reinterpret_cast<sqlite3_file *>(journal + 1);
    journal->real->pMethods = nullptr;
    const int rc = base->xOpen(base, name, journal->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when opening it failed.
    journal->file.pMethods = journal->real->pMethods ? &journalMethods : nullptr;
    return rc;
}

} // namespace

int SqliteJournalFiles::writeInPieces(
    sqlite3_file *file, const char *bytes, long long amount, long long offset)
{
    while (amount > 0) {
        const int piece = int(std::min<long long>(amount, kLargestWrite));
        if (const int rc = file->pMethods->xWrite(file, bytes, piece, offset); rc != SQLITE_OK)
            return rc;
        bytes += piece;
        amount -= piece;
        offset += piece;
    }
    return SQLITE_OK;
}

void SqliteJournalFiles::install()
{
    [[maybe_unused]] static const bool installed = [] {
        base = sqlite3_vfs_find(nullptr);
        if (!base)
            return false;
        // The base layer's other calls read nothing of the layer they are handed but its
        // path length, which the copy keeps.
        layer = *base;
        layer.zName = "torvane-journals";
        layer.szOsFile = int(sizeof(JournalFile)) + base->szOsFile;
        layer.xOpen = openFile;
        return sqlite3_vfs_register(&layer, 1) == SQLITE_OK;
    }();
}

} // namespace torvane
