#include "engines/engine_api.h"
#include "engines/pdf_result.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A stand-in invoice engine that refuses every invoice with "disk full" and counts the calls
// it got and the records given back to it.
namespace {

int calls = 0;
int frees = 0;

} // namespace

TORVANE_ENGINE_API PdfResult *generate_invoice_pdf(const char *, const char *, const char *,
    const char *, const char *, const char *const *, const double *, const std::int32_t *,
    std::int32_t, double)
{
    ++calls;
    auto *result = static_cast<PdfResult *>(std::calloc(1, sizeof(PdfResult)));
    result->success = 0;
    result->error = static_cast<char *>(std::malloc(10));
    std::memcpy(result->error, "disk full", 10);
    return result;
}

TORVANE_ENGINE_API void free_pdf_result(PdfResult *result)
{
    ++frees;
    std::free(result->error);
    std::free(result);
}

TORVANE_ENGINE_API int failing_engine_calls()
{
    return calls;
}

TORVANE_ENGINE_API int failing_engine_frees()
{
    return frees;
}
