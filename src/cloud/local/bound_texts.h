#pragma once

#include "cloud/local/local_values.h"

#include <string>
#include <vector>

namespace SQLite {
class Statement;
} // namespace SQLite

namespace torvane::cloud {

// The UTF-8 forms of the texts one run of a statement binds, kept here so SQLite binds them in
// place instead of copying each. They must outlive the run; a cached statement's bindings are
// cleared before its next use, so none is read after.
class BoundTexts
{
public:
    // Makes room for the texts of `values` before any is bound: the buffer must not move while
    // the statement points into it.
    void prepare(const std::vector<SqlValue> &values);
    void bind(SQLite::Statement &statement, int index, const SqlValue &value);

private:
    std::string m_bytes;
};

} // namespace torvane::cloud
