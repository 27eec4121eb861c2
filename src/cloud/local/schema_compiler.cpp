// Build step: reads a PostgreSQL schema file and writes the compact model the embedded store
// opens with, as a C++ source, so no process parses the text or opens a file for it.
#include "cloud/client/cloud_error.h"
#include "cloud/local/schema.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Returns 2 for wrong arguments and 1 when reading, parsing or writing fails, so a build can stop
// on it. The output is opened only after the whole model has been built.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCHEMA.sql OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QByteArray model;
    try {
        model = torvane::cloud::Schema::parse(QString::fromUtf8(in.readAll())).compact();
    } catch (const torvane::cloud::CloudError &e) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    // A const at namespace scope is private to its source file unless declared extern first, so
    // without these two declarations schema_bundled.cpp could not link to the definitions.
    QByteArray source = "// Generated from supabase/schema.sql by torvane_schema_compiler.\n"
                        "#include <cstddef>\n\n"
                        "namespace torvane::cloud {\n\n"
                        "extern const unsigned char kCompiledSchema[];\n"
                        "extern const std::size_t kCompiledSchemaSize;\n"
                        "const unsigned char kCompiledSchema[] = {";
    for (qsizetype i = 0; i < model.size(); ++i) {
        source += (i % 24 == 0) ? "\n    " : " ";
        // Through uchar a byte of 0xFF prints as 255; a negative number would not be accepted in
        // the braces of an unsigned char array.
        source += QByteArray::number(uchar(model[i])) + ',';
    }
    source += "\n};\nconst std::size_t kCompiledSchemaSize = sizeof(kCompiledSchema);\n\n"
              "} // namespace torvane::cloud\n";
    // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier output
    // as it was.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
