#pragma once

#include "tally_xml_node.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace torvane {

// Streams a Tally reply and cuts out one small subtree per element that a handler asked for
// (a VOUCHER, a LEDGER, a STOCKITEM...), so a reply of many megabytes is never held as a whole
// tree. Handlers see the elements in document order, nested ones too; a handler registered with
// the next sibling also gets the element that follows its element under the same parent.
//
//   TallyXmlWalker walker;
//   walker.on("LEDGER", [&](const TallyXmlNode &ledger) { ... });
//   walker.walk(reply);
class TallyXmlWalker
{
public:
    using Handler = std::function<void(const TallyXmlNode &)>;
    using PairHandler = std::function<void(const TallyXmlNode &, const TallyXmlNode *next)>;

    // How many enclosing elements above a cut-out subtree stay reachable through `parent`.
    static constexpr int kAncestors = 5;
    // Tally nests a dozen levels at most; a reply nested deeper is refused, so no reader that
    // walks a subtree can run out of stack.
    static constexpr int kMaxDepth = 256;

    void on(const QString &name, Handler handler);
    void onWithNextSibling(const QString &name, PairHandler handler);

    // The reply is UTF-8 whatever its declaration says. Throws TallyError when it is not
    // well-formed XML, declares a document type, whose entities would be expanded, or nests
    // elements more than kMaxDepth deep.
    void walk(const QByteArray &utf8);

    // Drops the character references to characters XML forbids ("&#4;"), which Tally writes
    // and a conforming reader stops at.
    static QByteArray withoutForbiddenReferences(QByteArrayView text);

private:
    struct Wanted
    {
        std::vector<Handler> plain;
        std::vector<PairHandler> paired;
    };
    struct Capture;
    struct Frame;
    class Run;

    QHash<QString, Wanted> m_wanted;
};

} // namespace torvane
