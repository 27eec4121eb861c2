#pragma once

namespace torvane {

// The store's SQLite file layer: the write-ahead log's frames are gathered in memory while a
// unit writes them and reach the file in a few large writes instead of two calls a page. They
// go to the file before anything can see or need them: before the log is synced, read,
// measured, cut or closed, and before the unit is published to other connections (the shared
// memory barrier of the books file). Everything else goes to the process's default layer.
class SqliteLogFiles
{
public:
    // Gathered frames go to the file once they reach this much.
    static constexpr int kGatheredBytes = 1024 * 1024;

    // Registers the layer once a process (not as the default) and returns its name, to open
    // a connection with.
    static const char *install();
};

} // namespace torvane
