#pragma once

#include "engines/pdf_result.h"

#include <QByteArray>

// A new PdfResult holding `text` as its success text or as its error text; the engine's
// free_pdf_result releases it.
PdfResult *pdfAnswer(bool success, const QByteArray &text);
