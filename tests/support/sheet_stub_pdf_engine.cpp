#include "engines/engine_api.h"
#include "engines/pdf_result.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// A stand-in sheet engine that refuses every sheet and keeps what it was handed: the cell
// addresses in the order they came, the counts, and how many records came back to it. A sheet
// named "no reason" is refused without an error text.
namespace {

int calls = 0;
int frees = 0;
std::string lastCall;

} // namespace

TORVANE_ENGINE_API PdfResult *generate_sheet_pdf(const char *, const char *sheetName,
    const char *company, const char *const *addresses, const char *const *, std::int32_t count,
    std::int32_t rows, std::int32_t columns)
{
    ++calls;
    lastCall = std::string(company) + "|" + std::to_string(count) + "|" + std::to_string(rows) + "|"
        + std::to_string(columns) + "|";
    for (std::int32_t i = 0; i < count; ++i)
        lastCall += std::string(addresses[i]) + ",";
    auto *result = static_cast<PdfResult *>(std::calloc(1, sizeof(PdfResult)));
    if (std::strcmp(sheetName, "no reason") != 0) {
        result->error = static_cast<char *>(std::malloc(10));
        std::memcpy(result->error, "disk full", 10);
    }
    return result;
}

TORVANE_ENGINE_API void free_pdf_result(PdfResult *result)
{
    ++frees;
    std::free(result->error);
    std::free(result);
}

TORVANE_ENGINE_API int sheet_stub_calls()
{
    return calls;
}

TORVANE_ENGINE_API int sheet_stub_frees()
{
    return frees;
}

TORVANE_ENGINE_API const char *sheet_stub_last_call()
{
    return lastCall.c_str();
}
