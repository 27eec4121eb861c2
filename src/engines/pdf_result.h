#pragma once

#include <cstddef>
#include <cstdint>

// The answer record of every PDF function of our engines, as their callers read it: a text on
// success, a flag (1 is success) and an error text on failure. The engine owns it until the
// caller hands it back through free_pdf_result.
struct PdfResult
{
    char *text;
    std::int32_t success;
    std::int32_t padding;
    char *error;
};
static_assert(offsetof(PdfResult, success) == 8, "callers read the flag at byte 8");
static_assert(offsetof(PdfResult, error) == 16, "callers read the error text at byte 16");
static_assert(sizeof(PdfResult) == 24, "the record callers read is 24 bytes");
