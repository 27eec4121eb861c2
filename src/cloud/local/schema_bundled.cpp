#include "cloud/local/schema.h"

#include <cstddef>

namespace torvane::cloud {

// Written by the build from supabase/schema.sql (see torvane_schema_compiler).
extern const unsigned char kCompiledSchema[];
extern const std::size_t kCompiledSchemaSize;

Schema Schema::bundled()
{
    // Decoded once a process: every store of the process shares the model.
    static const Schema schema = fromCompact(QByteArray::fromRawData(
        reinterpret_cast<const char *>(kCompiledSchema), qsizetype(kCompiledSchemaSize)));
    return schema;
}

} // namespace torvane::cloud
