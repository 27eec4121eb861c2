/*
 * Checks the lookup from a voucher id to its line numbers against a plain loop that compares
 * texts. Numbers, texts and missing values are mixed as links and ids, since the match must not
 * depend on the stored type.
 */
#include "services/trade/lines_by_voucher.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The lines a voucher gets: those whose link reads as the same text as its id, in order.
QVariantList linkedByText(const QVariantList &links, const QVariant &id)
{
    QVariantList out;
    for (qsizetype i = 0; i < links.size(); ++i)
        if (links[i].toString() == id.toString())
            out.append(int(i));
    return out;
}

TEST(LinesByVoucher, LinesGoToTheVoucherWhoseIdReadsAsTheirLink)
{
    struct Case
    {
        const char *name;
        QVariantList links;
    };
    const Case cases[] = {
        {"whole numbers", {qlonglong(7), qlonglong(3), qlonglong(7), 12}},
        {"texts", {"7", "a-1", "7", ""}},
        {"a text after numbers", {qlonglong(7), qlonglong(3), "7", qlonglong(7)}},
        {"a number after texts", {"3", qlonglong(7), "7"}},
        {"no link", {qlonglong(7), QVariant(), qlonglong(7)}},
        {"fractions", {qlonglong(7), 7.5, 7.0}},
        {"none", {}},
    };
    const QVariantList ids {qlonglong(7), 7, "7", "07", "+7", " 7", qlonglong(3), "3", "a-1", 12,
        qlonglong(12), 7.5, "", QVariant(), qlonglong(99)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LinesByVoucher lines;
        for (qsizetype i = 0; i < c.links.size(); ++i)
            lines.add(c.links[i], int(i));
        for (const QVariant &id : ids)
            EXPECT_EQ(lines.of(id), linkedByText(c.links, id)) << id.toString().toStdString();
    }
}

} // namespace
} // namespace torvane
