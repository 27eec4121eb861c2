#include "sqlite_log_files.h"

#include "sqlite_journal_files.h"
#include "sqlite_process_settings.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace torvane {

namespace {

sqlite3_vfs *storeBase = nullptr;
sqlite3_vfs storeLayer;

// The frames of a log not yet written: bytes from `start` of the file on.
struct Gathered
{
    sqlite3_int64 start = 0;
    std::vector<char> bytes;

    sqlite3_int64 end() const { return start + sqlite3_int64(bytes.size()); }
};

// A file opened through the layer: the layer's methods, then the base layer's own file. A log
// keeps what it gathered; a books file and its connection's open log know each other.
struct LayerFile
{
    sqlite3_file file;
    sqlite3_file *real;
    Gathered *gathered;
    LayerFile *partner;
};

LayerFile *of(sqlite3_file *file)
{
    return reinterpret_cast<LayerFile *>(file);
}

sqlite3_file *realFile(sqlite3_file *file)
{
    return of(file)->real;
}

// Writes what the log gathered. What failed to reach the file is dropped with the error: the
// unit that wrote it fails and SQLite writes its pages again.
int flush(LayerFile *log)
{
    Gathered &gathered = *log->gathered;
    if (gathered.bytes.empty())
        return SQLITE_OK;
    const int rc = SqliteJournalFiles::writeInPieces(
        log->real, gathered.bytes.data(), sqlite3_int64(gathered.bytes.size()), gathered.start);
    gathered.bytes.clear();
    return rc;
}

int logWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    LayerFile *log = of(file);
    Gathered &gathered = *log->gathered;
    const auto *bytes = static_cast<const char *>(data);
    if (!gathered.bytes.empty() && offset >= gathered.start && offset + amount <= gathered.end()) {
        // A page written again in the same unit, still gathered.
        std::memcpy(gathered.bytes.data() + (offset - gathered.start), bytes, size_t(amount));
        return SQLITE_OK;
    }
    if (gathered.bytes.empty())
        gathered.start = offset;
    else if (offset != gathered.end()) {
        if (const int rc = flush(log); rc != SQLITE_OK)
            return rc;
        return SqliteJournalFiles::writeInPieces(log->real, bytes, amount, offset);
    }
    gathered.bytes.insert(gathered.bytes.end(), bytes, bytes + amount);
    return int(gathered.bytes.size()) >= SqliteLogFiles::kGatheredBytes ? flush(log) : SQLITE_OK;
}

// A call that reads, measures, cuts or syncs the log sees every byte written to it first.
template <auto Method, typename... Args> int flushThenPassOn(sqlite3_file *file, Args... args)
{
    if (const int rc = flush(of(file)); rc != SQLITE_OK)
        return rc;
    sqlite3_file *real = realFile(file);
    return (real->pMethods->*Method)(real, args...);
}

template <auto Method, typename... Args> auto forward(sqlite3_file *file, Args... args)
{
    sqlite3_file *real = realFile(file);
    return (real->pMethods->*Method)(real, args...);
}

void part(LayerFile *file)
{
    if (file->partner)
        file->partner->partner = nullptr;
    file->partner = nullptr;
}

int logClose(sqlite3_file *file)
{
    LayerFile *log = of(file);
    const int flushed = flush(log);
    delete log->gathered;
    log->gathered = nullptr;
    part(log);
    const int rc = forward<&sqlite3_io_methods::xClose>(file);
    return flushed != SQLITE_OK ? flushed : rc;
}

int booksClose(sqlite3_file *file)
{
    part(of(file));
    return forward<&sqlite3_io_methods::xClose>(file);
}

const sqlite3_io_methods logMethods = {
    1,
    logClose,
    flushThenPassOn<&sqlite3_io_methods::xRead, void *, int, sqlite3_int64>,
    logWrite,
    flushThenPassOn<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    flushThenPassOn<&sqlite3_io_methods::xSync, int>,
    flushThenPassOn<&sqlite3_io_methods::xFileSize, sqlite3_int64 *>,
    forward<&sqlite3_io_methods::xLock, int>,
    forward<&sqlite3_io_methods::xUnlock, int>,
    forward<&sqlite3_io_methods::xCheckReservedLock, int *>,
    flushThenPassOn<&sqlite3_io_methods::xFileControl, int, void *>,
    forward<&sqlite3_io_methods::xSectorSize>,
    forward<&sqlite3_io_methods::xDeviceCharacteristics>,
};

// A unit becomes visible to other connections when its log header is published in shared
// memory, behind this barrier: its frames must be in the file by then, synced or not.
void booksShmBarrier(sqlite3_file *file)
{
    if (LayerFile *log = of(file)->partner)
        flush(log);
    forward<&sqlite3_io_methods::xShmBarrier>(file);
}

// The books file's calls go to the base layer's file, but for the barrier. The base is SQLite's
// Unix layer, whose files all keep shared memory.
const sqlite3_io_methods booksMethods = {
    3,
    booksClose,
    forward<&sqlite3_io_methods::xRead, void *, int, sqlite3_int64>,
    forward<&sqlite3_io_methods::xWrite, const void *, int, sqlite3_int64>,
    forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    forward<&sqlite3_io_methods::xSync, int>,
    forward<&sqlite3_io_methods::xFileSize, sqlite3_int64 *>,
    forward<&sqlite3_io_methods::xLock, int>,
    forward<&sqlite3_io_methods::xUnlock, int>,
    forward<&sqlite3_io_methods::xCheckReservedLock, int *>,
    forward<&sqlite3_io_methods::xFileControl, int, void *>,
    forward<&sqlite3_io_methods::xSectorSize>,
    forward<&sqlite3_io_methods::xDeviceCharacteristics>,
    forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile **>,
    forward<&sqlite3_io_methods::xShmLock, int, int, int>,
    booksShmBarrier,
    forward<&sqlite3_io_methods::xShmUnmap, int>,
    forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void **>,
    forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void *>,
};

// The books file of the connection a log belongs to, when it was opened through the layer.
LayerFile *booksOf(sqlite3_filename logName)
{
    sqlite3_file *books = sqlite3_database_file_object(logName);
    return books && books->pMethods == &booksMethods ? of(books) : nullptr;
}

int openStoreFile(
    sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const bool books = flags & SQLITE_OPEN_MAIN_DB;
    const bool log = flags & SQLITE_OPEN_WAL;
    if (!books && !log)
        return storeBase->xOpen(storeBase, name, file, flags, outFlags);
    LayerFile *opened = of(file);
    opened->real = reinterpret_cast<sqlite3_file *>(opened + 1);
    opened->real->pMethods = nullptr;
    opened->gathered = nullptr;
    opened->partner = nullptr;
    const int rc = storeBase->xOpen(storeBase, name, opened->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when opening it failed.
    if (!opened->real->pMethods) {
        opened->file.pMethods = nullptr;
        return rc;
    }
    if (books) {
        opened->file.pMethods = &booksMethods;
        return rc;
    }
    opened->gathered = new Gathered;
    opened->file.pMethods = &logMethods;
    if (LayerFile *owner = booksOf(name)) {
        owner->partner = opened;
        opened->partner = owner;
    }
    return rc;
}

} // namespace

const char *SqliteLogFiles::install()
{
    [[maybe_unused]] static const bool installed = [] {
        SqliteProcessSettings::apply();
        storeBase = sqlite3_vfs_find(nullptr);
        if (!storeBase)
            return false;
        storeLayer = *storeBase;
        storeLayer.zName = "torvane-store";
        storeLayer.szOsFile = int(sizeof(LayerFile)) + storeBase->szOsFile;
        storeLayer.xOpen = openStoreFile;
        return sqlite3_vfs_register(&storeLayer, 0) == SQLITE_OK;
    }();
    return storeLayer.zName;
}

} // namespace torvane
