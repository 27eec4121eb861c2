/*
 * Exercises the walker that reads a Tally reply and calls a handler for each element of a
 * registered name. Handlers are registered first, then walk() feeds the reply through them;
 * unreadable input surfaces as a TallyError. The cases cover character references, encoding, depth
 * and sibling order.
 */
#include "services/tally/tally_error.h"
#include "services/tally/tally_xml_walker.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The inner text of every A element of the reply.
QStringList textsOfA(const QByteArray &reply)
{
    QStringList texts;
    TallyXmlWalker walker;
    walker.on(QStringLiteral("A"), [&](const TallyXmlNode &node) { texts << node.innerText(); });
    walker.walk(reply);
    return texts;
}

TEST(TallyXmlWalker, DropsTheCharacterReferencesXmlForbidsAndKeepsTheRest)
{
    // References 4 and 0x1F name control characters that XML 1.0 does not allow, so they vanish,
    // while 65 becomes A and 233 becomes é.
    EXPECT_EQ(textsOfA("<R><A>x&#4;y&#x1F;z&#65;&amp;&#233;</A></R>"),
        QStringList {QStringLiteral("xyzA&é")});
}

TEST(TallyXmlWalker, DropsAForbiddenReferenceThatStraddlesTwoChunks)
{
    // Head and padding fill 1,048,574 bytes, so "&#" ends the first chunk and "4;q" opens the
    // second.
    const QByteArray head = "<R><A>";
    // The reply is fed a megabyte at a time; the reference starts two bytes before the cut.
    const QByteArray padding((1 << 20) - head.size() - 2, 'p');
    const QStringList texts = textsOfA(head + padding + "&#4;q</A></R>");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first(), QString::fromLatin1(padding + "q"));
}

TEST(TallyXmlWalker, ReadsTheReplyAsUtf8WhateverItsDeclarationSays)
{
    const QByteArray reply
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>₹ दुकान</A>").toUtf8();
    EXPECT_EQ(textsOfA(reply), QStringList {QStringLiteral("₹ दुकान")});
}

TEST(TallyXmlWalker, RefusesADocumentTypeAndTextThatIsNoXml)
{
    for (const QByteArray &reply :
        {QByteArray("<!DOCTYPE R [<!ENTITY e \"boom\">]><R><A>&e;</A></R>"),
            QByteArray("<R><A>open</R>"), QByteArray()})
        EXPECT_THROW(textsOfA(reply), TallyError) << reply.constData();
}

// The two outer elements count towards the depth: nested(5) holds three A elements.
QByteArray nested(int depth)
{
    return "<ENVELOPE><VOUCHER>" + QByteArray("<A>").repeated(depth - 2) + "x"
        + QByteArray("</A>").repeated(depth - 2) + "</VOUCHER></ENVELOPE>";
}

TEST(TallyXmlWalker, RefusesAReplyNestedDeeperThanTallyEverNests)
{
    try {
        textsOfA(nested(300'000));
        ADD_FAILURE() << "a reply 300,000 levels deep was read";
    } catch (const TallyError &error) {
        EXPECT_EQ(
            error.message(), "The reply nests elements more than 256 deep, which is not read");
    }
    // A reply exactly at the limit is still read, and each nested A yields its own text, hence
    // kMaxDepth - 2 of them.
    EXPECT_EQ(textsOfA(nested(TallyXmlWalker::kMaxDepth)).size(), TallyXmlWalker::kMaxDepth - 2);
}

TEST(TallyXmlWalker, GivesNestedElementsInDocumentOrderWithTheirNextSibling)
{
    QStringList seen;
    TallyXmlWalker walker;
    // The next sibling is the next element under the same parent. Text between is skipped, so 1 is
    // followed by P, and the last child, such as 4 inside T, gets a null pointer.
    walker.onWithNextSibling(
        QStringLiteral("P"), [&](const TallyXmlNode &node, const TallyXmlNode *next) {
            seen << node.attributeOr(QStringLiteral("id")) + u'>'
                    + (next ? next->name : QStringLiteral("-"));
        });
    walker.walk(
        "<R><P id=\"1\"><P id=\"2\"/><Q/></P>text<P id=\"3\"/><S/><T><P id=\"4\"/></T></R>");
    EXPECT_EQ(seen, (QStringList {"1>P", "2>Q", "3>S", "4>-"}));
}

} // namespace
} // namespace torvane
