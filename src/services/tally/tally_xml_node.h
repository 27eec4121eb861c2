#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace torvane {

// One element of a small subtree cut out of a Tally reply: its name, attributes and child
// elements, and where its character data lies in the subtree's. Above the subtree's root,
// `parent` still leads to the few nearest enclosing elements, with their name and attributes
// only.
struct TallyXmlNode
{
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<TallyXmlNode *> children;
    TallyXmlNode *parent = nullptr;
    // All character data inside an element is one stretch of its subtree's, as UTF-8.
    const QByteArray *characters = nullptr;
    qsizetype textBegin = 0;
    qsizetype textEnd = 0;

    std::optional<QString> attribute(const QString &key) const;
    QString attributeOr(const QString &key, const QString &fallback = {}) const;
    // The first direct child element of that name.
    const TallyXmlNode *child(const QString &childName) const;
    // The inner text of the first direct child of that name; nothing when there is none.
    std::optional<QString> childText(const QString &childName) const;
    // The inner text of the first child present among the names, in their order.
    std::optional<QString> firstChildText(std::initializer_list<QString> names) const;
    // The PARENT child's text. Tally writes the top of its trees as "&#4; Primary"; the walker
    // drops the reference, and the blank it leaves is dropped here.
    std::optional<QString> parentName() const;
    // All character data inside, the children's included, in document order.
    QString innerText() const;
    // Every element of that name below this one, at any depth, in document order.
    QList<const TallyXmlNode *> descendants(const QString &descendantName) const;
    // The element right after this one among its parent's child elements.
    const TallyXmlNode *nextSibling() const;

private:
    void collect(const QString &descendantName, QList<const TallyXmlNode *> &out) const;
};

} // namespace torvane
