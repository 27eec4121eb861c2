// torvane-xls-reader: reads the sample of one legacy .xls workbook for the spreadsheet import and
// prints it as JSON (XlsWorkbookReader). The library it reads with can be made to read past its
// buffers, so it runs alone: started per file with no environment, it limits its own memory,
// processor time and files before it opens the workbook, and the application kills it when it
// takes too long.
#include "services/imports/xls_workbook_reader.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

// GCC says so by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define TORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

void limit(int resource, rlim_t value)
{
    const rlimit bound {value, value};
    setrlimit(resource, &bound);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const int seconds = std::max(1, std::atoi(argv[2]));
    limit(RLIMIT_CPU, rlim_t(seconds));
    limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_CORE, 0);
#if !defined(TORVANE_ADDRESS_SANITIZER)
    // The sanitizers reserve far more address space than this; their builds go without.
    limit(RLIMIT_AS, rlim_t(1) << 30);
#endif
    const QByteArray answer
        = torvane::XlsWorkbookReader::sampleJson(QString::fromLocal8Bit(argv[1]));
    return std::fwrite(answer.constData(), 1, std::size_t(answer.size()), stdout)
            == std::size_t(answer.size())
        ? 0
        : 1;
}
