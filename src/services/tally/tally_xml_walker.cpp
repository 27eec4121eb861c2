/*
 * Feeds a reply to Expat in chunks and builds node trees only for elements that have handlers, and
 * for the element following one whose handler wants it. Expat's callbacks keep a stack of open
 * elements; a wanted start tag opens a capture, and nested elements and text join it until its end
 * tag. The finished capture is then dispatched at once, or held as pending until its next sibling
 * is complete or cannot come. Handlers therefore run inside the parser's callbacks, while the rest
 * of the reply is still unread. Captures are recycled, so nodes last only for the handler call.
 */
#include "tally_xml_walker.h"

#include "tally_error.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace torvane {

namespace {

// Keeps each slice's length within the int that Expat's buffer calls take.
constexpr qsizetype kChunk = qsizetype(1) << 20;

bool forbidden(char32_t c)
{
    // Tab, line feed and carriage return are the only controls XML allows below a space, so "&#9;"
    // stays and "&#4;" goes.
    if (c < 0x20)
        return c != 0x9 && c != 0xA && c != 0xD;
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}

// The code point of a character reference starting at `at` ("&#4;", "&#x1F;") and its length.
std::optional<std::pair<char32_t, qsizetype>> reference(QByteArrayView text, qsizetype at)
{
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const qsizetype digits = i;
    char32_t value = 0;
    // Eight digits cannot overflow 32 bits: the largest hex value is 0xFFFFFFFF. A longer run
    // leaves a digit where the semicolon must be, and is not taken as a reference.
    for (; i < text.size() && i - digits < 8; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    if (i == digits || i >= text.size() || text[i] != ';')
        return std::nullopt;
    return std::make_pair(value, i + 1 - at);
}

// Where the chunk from `offset` ends: never inside a character reference.
qsizetype chunkEnd(const QByteArray &text, qsizetype offset)
{
    const qsizetype end = std::min(text.size(), offset + kChunk);
    if (end == text.size())
        return end;
    // The longest form reference() accepts is 12 bytes ("&#x", eight digits, a semicolon), so
    // looking back 16 is enough. An ampersand met first may start a cut reference, which moves
    // whole to the next chunk; a semicolon met first closes it. Staying above `offset` keeps every
    // such chunk from being empty.
    for (qsizetype i = end - 1; i >= end - 16 && i > offset; --i) {
        if (text[i] == ';')
            return end;
        if (text[i] == '&')
            return i;
    }
    return end;
}

} // namespace

namespace {

// Copies the text to `to`, leaving out the references to characters XML forbids; gives the
// length copied.
qsizetype copyWithoutForbiddenReferences(QByteArrayView text, char *to)
{
    char *out = to;
    // Source text before `copied` is dealt with. In "A&#4;B" the match at 1 is 4 long, so `copied`
    // becomes 5 and the result is "AB". Allowed references stay for the parser to decode. The
    // output is never longer than the input, so `to` needs room for text.size() bytes.
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf("&#"); at >= 0; at = text.indexOf("&#", at + 1)) {
        const auto found = reference(text, at);
        if (!found || !forbidden(found->first))
            continue;
        out = std::copy(text.data() + copied, text.data() + at, out);
        copied = at + found->second;
    }
    out = std::copy(text.data() + copied, text.data() + text.size(), out);
    return out - to;
}

} // namespace

QByteArray TallyXmlWalker::withoutForbiddenReferences(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(copyWithoutForbiddenReferences(text, out.data()));
    return out;
}

void TallyXmlWalker::on(const QString &name, Handler handler)
{
    // Handlers must be registered before walk(), not from inside a handler: a run keeps pointers
    // to this hash's values, which an insertion can move.
    m_wanted[name].plain.push_back(std::move(handler));
}

void TallyXmlWalker::onWithNextSibling(const QString &name, PairHandler handler)
{
    m_wanted[name].paired.push_back(std::move(handler));
}

// A cut-out subtree: its nodes, with the few enclosing elements its root's `parent` leads to.
struct TallyXmlWalker::Capture
{
    // A deque, because parents, children and open frames point at nodes, and growing it at the end
    // leaves those addresses valid.
    std::deque<TallyXmlNode> nodes; // the first `used` of them; the rest kept for reuse
    std::size_t used = 0;
    QByteArray characters; // all character data inside the root, in order
    TallyXmlNode *root = nullptr;
    std::size_t depth = 0; // open elements above the root

    TallyXmlNode &add()
    {
        if (used == nodes.size()) {
            ++used;
            return nodes.emplace_back();
        }
        TallyXmlNode &node = nodes[used++];
        node.name.clear();
        node.attributes.clear();
        node.children.clear();
        node.parent = nullptr;
        node.characters = nullptr;
        node.textBegin = node.textEnd = 0;
        return node;
    }
};

// An open element: inside a capture its node, outside it only what ancestors need.
struct TallyXmlWalker::Frame
{
    TallyXmlNode *node = nullptr;
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
};

class TallyXmlWalker::Run
{
public:
    explicit Run(const QHash<QString, Wanted> &wanted)
        : m_wanted(wanted)
    { }

    void walk(const QByteArray &utf8)
    {
        // Named, the encoding holds whatever a declaration in the reply says.
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
            XML_ParserCreate("UTF-8"), &XML_ParserFree);
        m_parser = parser.get();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &Run::onStart, &Run::onEnd);
        XML_SetCharacterDataHandler(m_parser, &Run::onText);
        XML_SetStartDoctypeDeclHandler(m_parser, &Run::onDoctype);
        for (qsizetype offset = 0;;) {
            const qsizetype end = chunkEnd(utf8, offset);
            const QByteArrayView slice = QByteArrayView(utf8).sliced(offset, end - offset);
            offset = end;
            const bool last = offset == utf8.size();
            // Copied once, straight into the parser's own buffer.
            auto *buffer = static_cast<char *>(XML_GetBuffer(m_parser, int(slice.size())));
            if (!buffer && !slice.isEmpty())
                throw TallyError(QStringLiteral("Out of memory reading the reply"));
            const XML_Status status = XML_ParseBuffer(m_parser,
                int(slice.isEmpty() ? 0 : copyWithoutForbiddenReferences(slice, buffer)),
                last ? 1 : 0);
            // Checked before the status, since stopping the parser makes the status an error too
            // and Expat's abort message would hide the handler's own exception.
            if (m_failure)
                std::rethrow_exception(m_failure);
            // Handlers may already have run for subtrees that ended before the malformed place.
            if (status != XML_STATUS_OK)
                throw TallyError(
                    QStringLiteral("%1 (line %2)")
                        .arg(QString::fromLatin1(XML_ErrorString(XML_GetErrorCode(m_parser))))
                        .arg(XML_GetCurrentLineNumber(m_parser)));
            if (last)
                break;
        }
        // Only a captured document root can still be waiting here; a deeper one is finished when
        // its parent closes.
        if (m_pending)
            finish(std::move(m_pending), nullptr);
    }

private:
    // What a handler throws cannot pass through the parser: it stops the parser and is thrown
    // again once the parser has returned.
    template <typename Work> void guarded(Work &&work)
    {
        // Expat may still deliver some callbacks after it is stopped; they must not run handlers
        // or replace the first failure.
        if (m_failure)
            return;
        try {
            work();
        } catch (...) {
            m_failure = std::current_exception();
            XML_StopParser(m_parser, XML_FALSE);
        }
    }

    static void onStart(void *run, const XML_Char *name, const XML_Char **attributes)
    {
        auto *self = static_cast<Run *>(run);
        self->guarded([&] { self->start(name, attributes); });
    }
    static void onEnd(void *run, const XML_Char *)
    {
        auto *self = static_cast<Run *>(run);
        self->guarded([&] { self->end(); });
    }
    static void onText(void *run, const XML_Char *text, int length)
    {
        auto *self = static_cast<Run *>(run);
        // Expat may split one text into several calls, so pieces are appended. Text outside a
        // capture is dropped.
        if (!self->m_frames.empty() && self->m_frames.back().node)
            self->m_capture->characters.append(text, length);
    }
    static void onDoctype(void *run, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        auto *self = static_cast<Run *>(run);
        self->guarded([] {
            throw TallyError(
                QStringLiteral("The reply declares a document type, which is not read"));
        });
    }

    void start(const char *rawName, const char **rawAttributes)
    {
        if (m_frames.size() >= std::size_t(kMaxDepth))
            throw TallyError(
                QStringLiteral("The reply nests elements more than %1 deep, which is not read")
                    .arg(kMaxDepth));
        // The reference stays good while attribute names are interned below: an unordered_map does
        // not move its elements when it grows.
        const QString &name = intern(rawName).text;
        const auto readAttributes = [&](std::vector<std::pair<QString, QString>> &into) {
            for (const char **a = rawAttributes; *a; a += 2)
                into.emplace_back(intern(a[0]).text, QString::fromUtf8(a[1]));
        };
        if (!m_frames.empty() && m_frames.back().node) {
            TallyXmlNode *parent = m_frames.back().node;
            TallyXmlNode &node = m_capture->add();
            node.name = name;
            readAttributes(node.attributes);
            node.parent = parent;
            node.characters = &m_capture->characters;
            node.textBegin = node.textEnd = m_capture->characters.size();
            parent->children.push_back(&node);
            m_frames.push_back({&node, {}, {}});
            return;
        }
        // With a subtree pending, an element starting at the same depth is its next sibling, as
        // the parent's end would have cleared the pending one. It is captured even if no handler
        // asked for its name.
        const bool awaited = m_pending && m_frames.size() == m_pending->depth;
        if (awaited || wantedFor(name)) {
            m_capture = newCapture();
            m_capture->depth = m_frames.size();
            TallyXmlNode *above = nullptr;
            // Goes from the nearest enclosing element outwards, so the first node added is the
            // root's parent. With 7 elements open, `i` runs from 7 to 3 and the outermost two are
            // left out. These copies get no children, so the root is not listed under its parent.
            for (std::size_t i = m_frames.size(); i > 0 && i + kAncestors > m_frames.size(); --i) {
                TallyXmlNode &ancestor = m_capture->add();
                ancestor.name = m_frames[i - 1].name;
                ancestor.attributes = m_frames[i - 1].attributes;
                if (above)
                    above->parent = &ancestor;
                above = &ancestor;
            }
            TallyXmlNode &root = m_capture->add();
            root.name = name;
            readAttributes(root.attributes);
            root.parent = m_capture->used > 1 ? &m_capture->nodes.front() : nullptr;
            root.characters = &m_capture->characters;
            m_capture->root = &root;
            m_frames.push_back({&root, {}, {}});
            return;
        }
        Frame frame {nullptr, name, {}};
        readAttributes(frame.attributes);
        m_frames.push_back(std::move(frame));
    }

    // Subtrees are cut out one after another: their nodes are used again.
    std::unique_ptr<Capture> newCapture()
    {
        if (m_spare.empty())
            return std::make_unique<Capture>();
        std::unique_ptr<Capture> capture = std::move(m_spare.back());
        m_spare.pop_back();
        capture->used = 0;
        // Truncating keeps the allocated buffer for the next subtree, where clear() would release
        // it.
        capture->characters.truncate(0);
        return capture;
    }

    void end()
    {
        const Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        if (frame.node)
            frame.node->textEnd = m_capture->characters.size();
        if (frame.node && frame.node == m_capture->root) {
            std::unique_ptr<Capture> done = std::move(m_capture);
            // The pending subtree goes first, which keeps document order and frees the slot for
            // this one. `done` must outlive the call, as its root is passed as the sibling.
            if (m_pending)
                finish(std::move(m_pending), done->root);
            if (wantsSibling(*done->root))
                m_pending = std::move(done);
            else
                finish(std::move(done), nullptr);
            return;
        }
        // The parent has closed with no further element: a subtree pending at depth 2 is finished
        // when the stack drops to 1.
        if (!frame.node && m_pending && m_frames.size() < m_pending->depth)
            finish(std::move(m_pending), nullptr);
    }

    bool wantsSibling(const TallyXmlNode &node) const
    {
        const Wanted *wanted = wantedFor(node.name);
        return wanted && !wanted->paired.empty();
    }

    // Hands every wanted element of the subtree to its handlers, in document order.
    void finish(std::unique_ptr<Capture> capture, const TallyXmlNode *rootSibling)
    {
        dispatch(*capture->root, capture->root, rootSibling);
        // From here the nodes may be overwritten by a later subtree, so a handler must copy what
        // it wants to keep.
        m_spare.push_back(std::move(capture));
    }

    void dispatch(
        const TallyXmlNode &node, const TallyXmlNode *root, const TallyXmlNode *rootSibling)
    {
        if (const Wanted *it = wantedFor(node.name)) {
            for (const Handler &handler : it->plain)
                handler(node);
            if (!it->paired.empty()) {
                // The root's sibling lies in another capture, so it comes from the caller; below
                // the root both are in the same tree.
                const TallyXmlNode *next = &node == root ? rootSibling : node.nextSibling();
                for (const PairHandler &handler : it->paired)
                    handler(node, next);
            }
        }
        for (const TallyXmlNode *child : node.children)
            dispatch(*child, root, rootSibling);
    }

    struct Name
    {
        QString text;
        const Wanted *wanted = nullptr;
    };

    // Element and attribute names repeat throughout a reply: one shared copy of each, which
    // also knows its handlers.
    const Name &intern(const char *raw)
    {
        const std::string_view key(raw);
        const auto found = m_names.find(key);
        if (found != m_names.end())
            return found->second;
        // Map keys are views into these strings. The deque never moves them, whereas a vector
        // would relocate short strings together with their characters.
        const std::string &kept = m_nameTexts.emplace_back(key);
        Name name {QString::fromUtf8(kept.data(), qsizetype(kept.size()))};
        const auto it = m_wanted.constFind(name.text);
        name.wanted = it == m_wanted.constEnd() ? nullptr : &*it;
        m_byText.emplace(name.text.constData(), name.wanted);
        return m_names.emplace(std::string_view(kept), std::move(name)).first->second;
    }

    // The handlers of an interned name.
    const Wanted *wantedFor(const QString &name) const
    {
        // Looks up by the address of the characters, not by their content. Copies of an interned
        // QString share that address, and m_names keeps the original alive; an equal string made
        // elsewhere would find no handlers.
        const auto it = m_byText.find(name.constData());
        return it == m_byText.end() ? nullptr : it->second;
    }

    const QHash<QString, Wanted> &m_wanted;
    std::vector<Frame> m_frames;
    std::unique_ptr<Capture> m_capture;
    std::unique_ptr<Capture> m_pending; // a finished subtree waiting for its next sibling
    std::vector<std::unique_ptr<Capture>> m_spare;
    std::deque<std::string> m_nameTexts;
    std::unordered_map<std::string_view, Name> m_names;
    std::unordered_map<const QChar *, const Wanted *> m_byText;
    XML_Parser m_parser = nullptr;
    std::exception_ptr m_failure;
};

void TallyXmlWalker::walk(const QByteArray &utf8)
{
    // Each walk has its own run, so nothing but the handlers carries over, even after an
    // exception.
    Run(m_wanted).walk(utf8);
}

} // namespace torvane
