/*
 * Reads a zip package held in memory and turns its XML parts into a tree that tests can search. A
 * part's bytes are unpacked by name and handed to the parser, which builds nodes owned by their
 * parents. The searches return bare pointers into that tree, so the root must outlive them.
 */
#include "platform/word/support/DocxPackage.h"

#include <QXmlStreamReader>
#include <functional>
#include <zip.h>

namespace {

// Opens the archive on a copy of the bytes; the caller closes it.
zip_t* openArchive(const QByteArray& package) {
    zip_error_t error;
    zip_error_init(&error);
    // The final 0 leaves the buffer with the caller: libzip reads directly from these bytes, so
    // package must stay alive and unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    if (!source)
        return nullptr;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open takes over the source; after a failed one it still belongs to this
    // function.
    if (!archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return archive;
}

} // namespace

// A part that is missing or cannot be read in full gives an empty array, the same as an empty
// part.
QByteArray DocxPart(const QByteArray& package, const QString& name) {
    zip_t* archive = openArchive(package);
    if (!archive)
        return {};
    QByteArray out;
    zip_stat_t stat;
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
            out.resize(qsizetype(stat.size));
            if (zip_fread(file, out.data(), stat.size) != zip_int64_t(stat.size))
                out.clear();
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return out;
}

QStringList DocxPartNames(const QByteArray& package) {
    QStringList names;
    zip_t* archive = openArchive(package);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
    zip_discard(archive);
    return names;
}

// The returned root is a nameless node above the document element, so searches from it can find
// that element too. Malformed XML gives null.
std::unique_ptr<XmlNode> ParseXml(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    auto root = std::make_unique<XmlNode>();
    // The path of elements still open, innermost last; a node's address stays the same when its
    // unique_ptr moves into the parent.
    std::vector<XmlNode*> open{root.get()};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<XmlNode>();
            node->name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.insert(a.qualifiedName().toString(), a.value().toString());
            XmlNode* raw = node.get();
            open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters()) {
            // Text may arrive in several pieces, so it is appended.
            open.back()->text += reader.text();
        }
    }
    if (reader.hasError())
        return nullptr;
    return root;
}

// Descendants in document order, without the node itself.
std::vector<const XmlNode*> XmlNode::all(const QString& qualifiedName) const {
    std::vector<const XmlNode*> found;
    std::function<void(const XmlNode&)> walk = [&](const XmlNode& node) {
        for (const auto& child : node.children) {
            if (child->name == qualifiedName)
                found.push_back(child.get());
            walk(*child);
        }
    };
    walk(*this);
    return found;
}

const XmlNode* XmlNode::first(const QString& qualifiedName) const {
    const auto found = all(qualifiedName);
    return found.empty() ? nullptr : found.front();
}

// A node's own text precedes its children's: a<b>x</b>c gives "acx".
QString XmlNode::allText() const {
    QString text = this->text;
    for (const auto& child : children)
        text += child->allText();
    return text;
}
