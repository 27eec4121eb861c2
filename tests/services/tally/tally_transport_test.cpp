#include "services/tally/tally_transport.h"
#include "support/fake_tally/fake_tally.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(TallyTransport, HandsOnTheReplyAsUtf8WhateverItWasWrittenIn)
{
    test::FakeTally tally;
    const QString text = QStringLiteral("<A>₹ दुकान ©</A>");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    struct Case
    {
        const char *what;
        QByteArray body;
        QByteArray contentType;
        QString expected;
    };
    const Case cases[] {
        {"UTF-8 by its header", text.toUtf8(), "text/xml; charset=utf-8", text},
        {"UTF-8 without a charset", text.toUtf8(), "text/xml", text},
        {"Latin-1 by its header", "<A>\xA9</A>", "text/xml; charset=ISO-8859-1",
            QStringLiteral("<A>©</A>")},
        {"UTF-16 by its byte-order mark", utf16(text), "text/xml", text},
        {"by its declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>\xA9</A>",
            "text/xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>©</A>")},
    };
    for (const Case &c : cases) {
        tally.answerAll({c.body, 200, false, c.contentType});
        EXPECT_EQ(
            QString::fromUtf8(TallyTransport::post(QStringLiteral("<ENVELOPE/>"))), c.expected)
            << c.what;
    }
}

} // namespace
} // namespace torvane
