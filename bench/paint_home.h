#pragma once

#include "bench_home.h"

#include "ui/foundation/app_font.h"

#include <QApplication>

namespace torvane::bench {

// The home of a benchmark program that paints, its text in the fonts the program draws it in.
// Define one at file scope.
class PaintHome : public BasicBenchHome<QApplication>
{
public:
    PaintHome() { AppFont::apply(*qApp); }
};

} // namespace torvane::bench
