#include "tally_xml_walker.h"

#include "tally_error.h"

#include <QXmlStreamReader>

#include <deque>
#include <memory>
#include <optional>

namespace torvane {

namespace {

constexpr qsizetype kChunk = qsizetype(1) << 20;

bool forbidden(char32_t c)
{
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
    for (qsizetype i = end - 1; i >= end - 16 && i > offset; --i) {
        if (text[i] == ';')
            return end;
        if (text[i] == '&')
            return i;
    }
    return end;
}

} // namespace

QByteArray TallyXmlWalker::withoutForbiddenReferences(QByteArrayView text)
{
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf("&#"); at >= 0; at = text.indexOf("&#", at + 1)) {
        const auto found = reference(text, at);
        if (!found || !forbidden(found->first))
            continue;
        if (out.isEmpty())
            out.reserve(text.size());
        out.append(text.sliced(copied, at - copied));
        copied = at + found->second;
    }
    if (copied == 0)
        return text.toByteArray();
    out.append(text.sliced(copied));
    return out;
}

void TallyXmlWalker::on(const QString &name, Handler handler)
{
    m_wanted[name].plain.push_back(std::move(handler));
}

void TallyXmlWalker::onWithNextSibling(const QString &name, PairHandler handler)
{
    m_wanted[name].paired.push_back(std::move(handler));
}

// A cut-out subtree: its nodes, with the few enclosing elements its root's `parent` leads to.
struct TallyXmlWalker::Capture
{
    std::deque<TallyXmlNode> nodes;
    TallyXmlNode *root = nullptr;
    std::size_t depth = 0; // open elements above the root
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
        QXmlStreamReader reader;
        // A text added first fixes the decoding to UTF-8, so a declaration naming another
        // encoding cannot change how the bytes are read.
        reader.addData(QString());
        qsizetype offset = 0;
        const auto feed = [&] {
            const qsizetype end = chunkEnd(utf8, offset);
            reader.addData(
                withoutForbiddenReferences(QByteArrayView(utf8).sliced(offset, end - offset)));
            offset = end;
        };
        feed();
        for (;;) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (reader.hasError()) {
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
                    && offset < utf8.size()) {
                    feed();
                    continue;
                }
                throw TallyError(reader.errorString());
            }
            if (token == QXmlStreamReader::EndDocument)
                break;
            handle(reader, token);
        }
        if (m_pending)
            finish(std::move(m_pending), nullptr);
    }

private:
    void handle(QXmlStreamReader &reader, QXmlStreamReader::TokenType token)
    {
        switch (token) {
        case QXmlStreamReader::DTD:
            throw TallyError(
                QStringLiteral("The reply declares a document type, which is not read"));
        case QXmlStreamReader::StartElement:
            start(reader);
            break;
        case QXmlStreamReader::EndElement:
            end();
            break;
        case QXmlStreamReader::Characters:
            if (!m_frames.empty() && m_frames.back().node)
                m_frames.back().node->text.append(reader.text());
            break;
        default:
            break;
        }
    }

    void start(QXmlStreamReader &reader)
    {
        const QString name = intern(reader.name());
        std::vector<std::pair<QString, QString>> attributes;
        const QXmlStreamAttributes found = reader.attributes();
        attributes.reserve(std::size_t(found.size()));
        for (const QXmlStreamAttribute &attribute : found)
            attributes.emplace_back(intern(attribute.name()), attribute.value().toString());

        if (!m_frames.empty() && m_frames.back().node) {
            TallyXmlNode *parent = m_frames.back().node;
            TallyXmlNode &node = m_capture->nodes.emplace_back();
            node.name = name;
            node.attributes = std::move(attributes);
            node.parent = parent;
            node.textOffset = parent->text.size();
            parent->children.push_back(&node);
            m_frames.push_back({&node, {}, {}});
            return;
        }
        const bool awaited = m_pending && m_frames.size() == m_pending->depth;
        if (awaited || m_wanted.contains(name)) {
            m_capture = std::make_unique<Capture>();
            m_capture->depth = m_frames.size();
            TallyXmlNode *above = nullptr;
            for (std::size_t i = m_frames.size(); i > 0 && i + kAncestors > m_frames.size(); --i) {
                TallyXmlNode &ancestor = m_capture->nodes.emplace_back();
                ancestor.name = m_frames[i - 1].name;
                ancestor.attributes = m_frames[i - 1].attributes;
                if (above)
                    above->parent = &ancestor;
                above = &ancestor;
            }
            TallyXmlNode &root = m_capture->nodes.emplace_back();
            root.name = name;
            root.attributes = std::move(attributes);
            root.parent = m_capture->nodes.size() > 1 ? &m_capture->nodes.front() : nullptr;
            m_capture->root = &root;
            m_frames.push_back({&root, {}, {}});
            return;
        }
        m_frames.push_back({nullptr, name, std::move(attributes)});
    }

    void end()
    {
        const Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        if (frame.node && frame.node == m_capture->root) {
            std::unique_ptr<Capture> done = std::move(m_capture);
            if (m_pending)
                finish(std::move(m_pending), done->root);
            if (wantsSibling(*done->root))
                m_pending = std::move(done);
            else
                finish(std::move(done), nullptr);
            return;
        }
        if (!frame.node && m_pending && m_frames.size() < m_pending->depth)
            finish(std::move(m_pending), nullptr);
    }

    bool wantsSibling(const TallyXmlNode &node) const
    {
        const auto it = m_wanted.constFind(node.name);
        return it != m_wanted.constEnd() && !it->paired.empty();
    }

    // Hands every wanted element of the subtree to its handlers, in document order.
    void finish(std::unique_ptr<Capture> capture, const TallyXmlNode *rootSibling)
    {
        dispatch(*capture->root, capture->root, rootSibling);
    }

    void dispatch(
        const TallyXmlNode &node, const TallyXmlNode *root, const TallyXmlNode *rootSibling)
    {
        const auto it = m_wanted.constFind(node.name);
        if (it != m_wanted.constEnd()) {
            for (const Handler &handler : it->plain)
                handler(node);
            if (!it->paired.empty()) {
                const TallyXmlNode *next = &node == root ? rootSibling : node.nextSibling();
                for (const PairHandler &handler : it->paired)
                    handler(node, next);
            }
        }
        for (const TallyXmlNode *child : node.children)
            dispatch(*child, root, rootSibling);
    }

    // Element and attribute names repeat throughout a reply: one shared copy of each.
    QString intern(QStringView name)
    {
        const auto it = m_names.constFind(name);
        if (it != m_names.constEnd())
            return *it;
        const QString copy = name.toString();
        m_names.insert(QStringView(copy), copy);
        return copy;
    }

    const QHash<QString, Wanted> &m_wanted;
    std::vector<Frame> m_frames;
    std::unique_ptr<Capture> m_capture;
    std::unique_ptr<Capture> m_pending; // a finished subtree waiting for its next sibling
    QHash<QStringView, QString> m_names;
};

void TallyXmlWalker::walk(const QByteArray &utf8)
{
    Run(m_wanted).walk(utf8);
}

} // namespace torvane
