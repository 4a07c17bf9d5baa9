#pragma once
// Reads a written .docx back for tests: its parts out of the zip archive and
// an XML part as a small tree of elements with qualified names.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct XmlNode {
    QString name; // qualified, e.g. "w:p"
    QMap<QString, QString> attributes; // qualified names
    QString text;                      // the element's own character data
    std::vector<std::unique_ptr<XmlNode>> children;

    QString attr(const QString& qualifiedName) const { return attributes.value(qualifiedName); }
    // Every element of that name below this one, in document order.
    std::vector<const XmlNode*> all(const QString& qualifiedName) const;
    // The first element of that name below this one, or nullptr.
    const XmlNode* first(const QString& qualifiedName) const;
    // The text of every element below this one that holds text, joined.
    QString allText() const;
};

// The part of that name, or an empty array when the package lacks it.
QByteArray DocxPart(const QByteArray& package, const QString& name);
// The names of the package's parts.
QStringList DocxPartNames(const QByteArray& package);
// The part parsed; nullptr when it is not well-formed XML.
std::unique_ptr<XmlNode> ParseXml(const QByteArray& xml);
