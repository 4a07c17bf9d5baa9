#pragma once
// The rows of the postal database made from the SKK zip-code dictionaries:
// the area dictionary's lines "code /address/address/…/" and the office
// dictionary's lines "code /office name @ address/…/", each code seven
// digits, each address beginning with its prefecture.
//
// Every address is split into prefecture, municipality and the rest. The
// sources name no municipalities, so they are found from the entries
// themselves: an entry whose code ends in "00" and whose text after the
// prefecture ends in 市, 区, 町 or 村 names a municipality as a whole, and so
// does any entry ending so that no such name begins (a village with one code
// of its own). An address then belongs to the longest known name of its
// prefecture that it begins with, which keeps 四日市市, 市川市 or 郡山市 whole
// where a split at the first 市 or 郡 would break them.
//
// The sources have no readings and no local-government codes: the reading
// columns get a key that sorts by postal code and then by the source line,
// and a municipality's code is its prefecture's number times 1000 plus its
// rank in the prefecture by its lowest postal code.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

class Database;

// A dictionary that does not make a postal database; what() names the line.
class PostDataError : public std::runtime_error {
public:
    explicit PostDataError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One row of table "Post"; an empty town or area is stored as Null.
struct PostAreaRow {
    int16_t prefNo = 0;
    QString prefName;
    int32_t localCode = 0;
    QString city; // 市区町村名
    QString town; // 町村名: the town or village after its district's 郡
    QString postNo;
    QString area; // 町域名
    QString areaKana;
    int32_t no = 0; // order in the area dictionary, from 1
};

// One row of table "PostOffice".
struct PostOfficeRow {
    QString postNo;
    QString name;
    QString nameKana;
    int32_t localCode = 0;
};

struct PostTables {
    std::vector<PostAreaRow> areas;
    std::vector<PostOfficeRow> offices;
};

// The 47 prefectures in their usual order: number i + 1 is entry i.
const QStringList& PrefectureNames();

// A dictionary's bytes as text; throws PostDataError when they are not EUC-JP.
QString DecodeDictionary(const QByteArray& bytes, const QString& name);

// 町村名 of a municipality: for "<district>郡<town>" ending in 町 or 村 the part
// after the first 郡, else empty.
QString TownOfMunicipality(const QString& city);

// The rows of both tables; throws PostDataError on a line that is not an
// entry, an address without a prefecture or without a municipality, an
// office without " @ ", or a dictionary without any entry.
PostTables BuildPostTables(const QString& areaDictionary, const QString& officeDictionary);

// Inserts the rows into the tables of a database made from Post.sql.
void WritePostTables(const PostTables& tables, Database& db);
