/*
 * Answers lookups on a parsed XML element: attributes, direct children, descendants at any depth
 * and the next sibling. Texts are not stored in the node but cut from a character buffer by
 * offsets. Returned node pointers refer into the existing tree, so they are valid only as long as
 * it is.
 */
#include "tally_xml_node.h"

namespace torvane {

std::optional<QString> TallyXmlNode::attribute(const QString &key) const
{
    for (const auto &[attributeName, value] : attributes)
        if (attributeName == key)
            return value;
    return std::nullopt;
}

QString TallyXmlNode::attributeOr(const QString &key, const QString &fallback) const
{
    return attribute(key).value_or(fallback);
}

const TallyXmlNode *TallyXmlNode::child(const QString &childName) const
{
    for (const TallyXmlNode *node : children)
        if (node->name == childName)
            return node;
    return nullptr;
}

// No value means there is no such child; an existing child without text gives an empty string.
// Callers' fallbacks depend on that difference.
std::optional<QString> TallyXmlNode::childText(const QString &childName) const
{
    if (const TallyXmlNode *node = child(childName))
        return node->innerText();
    return std::nullopt;
}

std::optional<QString> TallyXmlNode::firstChildText(std::initializer_list<QString> names) const
{
    for (const QString &childName : names)
        if (auto found = childText(childName))
            return found;
    return std::nullopt;
}

std::optional<QString> TallyXmlNode::parentName() const
{
    if (auto parent = childText(QStringLiteral("PARENT")))
        return parent->trimmed();
    return std::nullopt;
}

// The offsets count bytes, not characters, so the slice is taken before decoding. Each call
// decodes anew.
QString TallyXmlNode::innerText() const
{
    if (!characters || textEnd <= textBegin)
        return QString();
    return QString::fromUtf8(characters->constData() + textBegin, textEnd - textBegin);
}

// Starts at the children, so the node itself is not in the result even if its name matches.
QList<const TallyXmlNode *> TallyXmlNode::descendants(const QString &descendantName) const
{
    QList<const TallyXmlNode *> out;
    for (const TallyXmlNode *node : children)
        node->collect(descendantName, out);
    return out;
}

void TallyXmlNode::collect(const QString &descendantName, QList<const TallyXmlNode *> &out) const
{
    if (name == descendantName)
        out.append(this);
    // The search continues below a match, so nested elements of the same name are found too, in
    // document order.
    for (const TallyXmlNode *node : children)
        node->collect(descendantName, out);
}

const TallyXmlNode *TallyXmlNode::nextSibling() const
{
    if (!parent)
        return nullptr;
    const auto &siblings = parent->children;
    // The bound i + 1 also covers an empty list, where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i] == this)
            return siblings[i + 1];
    return nullptr;
}

} // namespace torvane
