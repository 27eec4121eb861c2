/*
 * Builds PDF answer records with malloc and calloc and releases them with free, so the two halves
 * must change together.
 */
#include "engines/pdf_answer.h"

#include "engines/engine_api.h"

#include <cstdlib>
#include <cstring>

namespace {

char *copied(const QByteArray &text)
{
    // The extra byte takes the terminating zero along with the text.
    char *out = static_cast<char *>(std::malloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.constData(), text.size() + 1);
    return out;
}

} // namespace

PdfResult *pdfAnswer(bool success, const QByteArray &text)
{
    // Zeroed memory leaves the unused text null, which free accepts.
    auto *result = static_cast<PdfResult *>(std::calloc(1, sizeof(PdfResult)));
    if (!result)
        return nullptr;
    result->success = success ? 1 : 0;
    (success ? result->text : result->error) = copied(text);
    return result;
}

TORVANE_ENGINE_API void free_pdf_result(PdfResult *result)
{
    if (!result)
        return;
    std::free(result->text);
    std::free(result->error);
    std::free(result);
}
