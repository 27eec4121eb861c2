/*
 * Pins how Busy export text is cut and decoded without needing well-formed XML, so that broken
 * markup costs one record and not the file. The decoding and cutting helpers are tested alone
 * first, then together through a whole read that ends in account rows.
 */
#include "services/imports/busy/busy_text.h"
#include "services/imports/busy/import_processor.h"

#include <gtest/gtest.h>

using namespace torvane;

TEST(BusyText, DecodesEntitiesOnceAndAccountNamesAsAccountsAreMatched)
{
    // Plain decoding makes one pass, so &amp;lt; stops at &lt;. The account name form goes on to
    // the bare sign there, yet leaves &amp;amp; at &amp;, so running the plain decoding twice
    // would not give the same names.
    struct Case
    {
        const char *raw;
        const char *once;
        const char *accountName;
    } cases[] = {
        {"R K &amp; Sons", "R K & Sons", "R K & Sons"},
        {"&amp;lt;", "&lt;", "<"},
        {"&amp;amp;", "&amp;", "&amp;"},
        {"A&nbsp;B", "A B", "A B"},
        {"Tom &quot;&#39;s&quot;", "Tom \"'s\"", "Tom \"'s\""},
        {"Bare & ampersand &unknown;", "Bare & ampersand &unknown;", "Bare & ampersand &unknown;"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BusyText::decode(QString::fromUtf8(c.raw)), QString::fromUtf8(c.once)) << c.raw;
        EXPECT_EQ(BusyText::accountName(QString::fromUtf8(c.raw)), QString::fromUtf8(c.accountName))
            << c.raw;
    }
}

TEST(BusyText, CutsShortestBlocksAndFirstCompleteFields)
{
    const QString text
        = QStringLiteral("<A><N>one</N></A><A><N>two\nlines</N><N>x</N></A><A><N>open");
    const auto blocks = BusyText::blocks(text, QStringLiteral("A"));
    // The third A is still open when the text ends and yields no block.
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(BusyText::field(blocks[0], QStringLiteral("N")), QStringLiteral("one"));
    EXPECT_EQ(BusyText::field(blocks[1], QStringLiteral("N")), QStringLiteral("two\nlines"));
    // An opening tag left open is passed over for the next complete one.
    EXPECT_EQ(BusyText::field(QStringLiteral("<N>lost<N>kept</N>"), QStringLiteral("N")),
        QStringLiteral("kept"));
    // A field without its closing tag gives no value at all, unlike the empty field below, which
    // gives an empty string.
    EXPECT_FALSE(BusyText::field(QStringLiteral("<N>never closed"), QStringLiteral("N")));
    EXPECT_EQ(BusyText::field(QStringLiteral("<N></N>"), QStringLiteral("N")), QString(""));
    EXPECT_EQ(BusyText::outside(QStringLiteral("a<I>b</I>c<I>d</I>e"), {QStringLiteral("I")}),
        QStringLiteral("ace"));
}

TEST(BusyText, ReadsAFileThatIsNotWellFormedAndNeverExpandsItsEntities)
{
    const QByteArray bytes
        = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY boom \"BOOM\">]>\n<Data "
          "FinYear=\"2024-25\">"
          "<Account><Name>Caf\xe9 & Bar</Name><ParentGroup>Sundry Debtors</ParentGroup></Account>"
          "<Account><Name>&boom;</Name></Account>"
          "<Account><Name>Stray <b> tag</Name></Account>"
          "<Account><Name>Unclosed</Account>"
          "<Account><Name>Last One</Name></Account>";
    // The byte e9 is é in Latin-1 but would be invalid here as UTF-8.
    const BusyExport out = ImportProcessor::readText(QString::fromLatin1(bytes), "a.dat");
    QStringList names;
    for (const Row &account : out.accounts)
        names << account.value("accountName").toString();
    // The account with the unclosed name is left out, and its open tag does not swallow Last One
    // behind it.
    EXPECT_EQ(names,
        QStringList({QString::fromUtf8("Café & Bar"), "&boom;", "Stray <b> tag", "Last One"}));
    EXPECT_EQ(out.financialYear, "2024-25");
}
