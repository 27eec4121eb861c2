/*
 * Tests TallyTransport::post at the level of HTTP. Well-formed answers come from FakeTally and
 * must be returned as UTF-8; broken, endless or slow ones come from ScriptedHttpPeer, which sends
 * raw bytes. Failures are thrown as TallyError, and postError turns them into text for comparison.
 * Timeouts and size limits are set through FakeTally before a request is sent.
 */
#include "services/tally/tally_error.h"
#include "services/tally/tally_transport.h"
#include "support/fake_tally/fake_tally.h"
#include "support/scripted_http_peer.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::FakeTally;

TEST(TallyTransport, HandsOnTheReplyAsUtf8WhateverItWasWrittenIn)
{
    test::FakeTally tally;
    const QString text = QStringLiteral("<A>₹ दुकान ©</A>");
    // The encoder writes the byte-order mark at the start of its stream, so it is used for a
    // single body. That mark is the sole hint at UTF-16, as the header names no charset.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    struct Case
    {
        const char *what;
        QByteArray body;
        QByteArray contentType;
        QString expected;
    };
    // In the last case the declaration is handed on as written and still names ISO-8859-1, though
    // the bytes are UTF-8 by then. Code that parses the reply can't rely on it.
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

// Success gives a text of its own, so a request that should have failed shows up as a plain
// mismatch.
QString postError()
{
    try {
        TallyTransport::post(QStringLiteral("<ENVELOPE/>"));
    } catch (const TallyError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

TEST(TallyTransport, EndsEveryExchangeThatWouldNotEndOrFitAsAFailure)
{
    using Script = test::ScriptedHttpPeer::Script;
    const QByteArray open = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
    struct Case
    {
        const char *what;
        Script script;
        const char *error;
    };
    // The first body holds 10 bytes of the 100 announced. The endless one fills 1 MB with sixteen
    // chunks of 64 KB and then goes over. The third is refused for its announced 2000000 bytes, as
    // its body is a single character. The dripping one keeps sending, so the wait for an answer
    // never runs out and the limit on the whole exchange has to end it.
    const Case cases[] {
        {"cut short of its length", {open + "Content-Length: 100\r\n\r\n", "<ENVELOPE>"},
            "Failed to connect to Tally: Exception: Tally's reply ended after 10 of the 100 bytes "
            "it announced"},
        {"endless", {open + "Connection: close\r\n\r\n", QByteArray(64 * 1024, ' '), -1, 1},
            "Failed to connect to Tally: Exception: Tally's reply is larger than 1 MB"},
        {"announced too large", {open + "Content-Length: 2000000\r\n\r\n", "<", 1, 0, true},
            "Failed to connect to Tally: Exception: Tally's reply is larger than 1 MB"},
        {"dripping", {open + "Connection: close\r\n\r\n", "<A/>", -1, 100},
            "Failed to connect to Tally: Exception: Tally's reply did not end within 0.6 s"},
    };
    FakeTally::setTimeouts(2000, 400);
    // The first limit is the time for a whole exchange in milliseconds, the second the reply's
    // size in megabytes; they appear below as 0.6 s and 1 MB.
    FakeTally::setExchangeLimits(600, 1);
    for (const Case &c : cases) {
        test::ScriptedHttpPeer peer(c.script);
        FakeTally::setPort(peer.port());
        // The same reply every time gives the same failure.
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(postError(), c.error) << c.what;
    }
}

TEST(TallyTransport, RefusesByDefaultAReplyLargerThanAYearOfTallyData)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                            "Content-Length: 300000000\r\n\r\n";
    // No exchange limit is set here, so the default must be in force: 256 MB is 268435456 bytes,
    // less than the 300000000 announced.
    test::ScriptedHttpPeer peer({head, "<", 1, 0, true});
    FakeTally::setPort(peer.port());
    FakeTally::setTimeouts(2000, 400);
    EXPECT_EQ(
        postError(), "Failed to connect to Tally: Exception: Tally's reply is larger than 256 MB");
}

TEST(TallyTransport, FollowsNoRedirect)
{
    test::FakeTally elsewhere;
    elsewhere.answerAll({"<ENVELOPE/>"});
    test::ScriptedHttpPeer tally({"HTTP/1.1 307 Temporary Redirect\r\nLocation: http://localhost:"
        + QByteArray::number(elsewhere.port()) + "/\r\nContent-Length: 0\r\n\r\n"});
    // Must come after elsewhere is constructed, since that directs the transport to itself. A 307
    // asks for the same method and body again, so following it would deliver the envelope there.
    FakeTally::setPort(tally.port());
    EXPECT_EQ(postError(), "Failed to connect to Tally: Exception: Tally server error: 307");
    EXPECT_EQ(tally.requests(), 1);
    EXPECT_TRUE(elsewhere.envelopes().isEmpty());
}

} // namespace
} // namespace torvane
