/*
 * Makes one filler text per call: a figure from 0 up to 10000 with two decimals, or a run of
 * capitals A to Z.
 */
#include "ui/foundation/placeholder_text.h"

#include "core/number_text.h"

namespace torvane {

QString PlaceholderText::of(bool isNumeric, std::mt19937 &random)
{
    if (isNumeric) {
        std::uniform_real_distribution<double> figure(0.0, 10000.0);
        return NumberText::twoDecimals(figure(random));
    }
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    // A draw of 0 gives 5 letters and a draw of 9 gives 14.
    const int n = length(random) + 5;
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i)
        text.append(QChar(u'A' + letter(random)));
    return text;
}

} // namespace torvane
