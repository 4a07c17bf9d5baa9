// The store and its diagram database: SaveToDB writes the whole store into a
// person database in one transaction; LoadFromDB replaces the store with a
// database's content.
#include "model/CPerson.h"

#include "model/CCalendar.h"

#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"

#include "platform/db/DbError.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// Table and column names, byte for byte as the database has always held them.
namespace T {
const QString Person = QStringLiteral("人物情報");
const QString Extra = QStringLiteral("人物追加情報");
const QString Relation = QStringLiteral("親子情報");
const QString Couple = QStringLiteral("配偶者情報");
const QString Inheritance = QStringLiteral("相続情報");
} // namespace T

// A date's three columns: western date, era name, era year.
struct DateColumns {
    QString western, era, eraYear;
};
const DateColumns BirthCols{QStringLiteral("誕生日西暦年月日"), QStringLiteral("誕生日和暦元号"),
                            QStringLiteral("誕生日和暦年")};
const DateColumns DeathCols{QStringLiteral("命日西暦年月日"), QStringLiteral("命日和暦元号"),
                            QStringLiteral("命日和暦年")};
const DateColumns RetireCols{QStringLiteral("隠居日西暦年月日"), QStringLiteral("隠居日和暦元号"),
                             QStringLiteral("隠居日和暦年")};
const DateColumns ExtraDateCols{QStringLiteral("西暦年月日"), QStringLiteral("和暦元号"), QStringLiteral("和暦年")};

// Every column of each table, in the order the writer binds its values.
const QStringList PersonColumns{
    "ID", "順番", "姓ｶﾅ", "名ｶﾅ", "姓漢字", "名漢字", "住所", "ｺｰﾄﾞ", "郵便番号", "電話番号", "登記住所", "本籍地",
    "性別ｺｰﾄﾞ", BirthCols.western, BirthCols.era, BirthCols.eraYear, "故人ﾌﾗｸﾞ", DeathCols.western, DeathCols.era,
    DeathCols.eraYear, "隠居ﾌﾗｸﾞ", RetireCols.western, RetireCols.era, RetireCols.eraYear, "被相続人ﾌﾗｸﾞ",
    "代表者ﾌﾗｸﾞ", "続柄", "備考"};
const QStringList ExtraColumns{"人物ID", "No", "記載ﾌﾗｸﾞ", "見出", "内容",
                               ExtraDateCols.western, ExtraDateCols.era, ExtraDateCols.eraYear};
const QStringList RelationColumns{"ID", "子ID", "父親ID", "母親ID", "関係ｺｰﾄﾞ", "家系種別ｺｰﾄﾞ"};
const QStringList CoupleColumns{"ID", "夫ID", "妻ID", "関係ｺｰﾄﾞ"};
const QStringList InheritanceColumns{"ID",           "DataVersion",  "被相続人ID",   "相続人ID",
                                     "民法種別",     "相続原因ﾌﾗｸﾞ", "相続種類ｺｰﾄﾞ", "相続状態ｺｰﾄﾞ",
                                     "関係種別ｺｰﾄﾞ", "代襲人物ID",   "相続年月日",   "相続分"};

const QString NotFoundMessage = QStringLiteral("データベースが見つかりません。");

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Refuses a file of another layout before anything is read or written.
void requireLayout(Database& db) {
    db.requireColumns(T::Person, PersonColumns);
    db.requireColumns(T::Extra, ExtraColumns);
    db.requireColumns(T::Relation, RelationColumns);
    db.requireColumns(T::Couple, CoupleColumns);
    db.requireColumns(T::Inheritance, InheritanceColumns);
}

// Only a regular file (or a link to one) is opened as a database. Nothing at
// the path is a missing database (error 53); a folder, FIFO or device there
// is a damaged one, reported as a file that is no database, and never opened
// (a FIFO would hold the open for ever).
void requireDatabaseFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile())
        return;
    if (!info.exists()) {
        qWarning("database missing: %s", qPrintable(path));
        throw RuntimeError(ErrorNumber::FileNotFound, NotFoundMessage);
    }
    throw DbError::fromConnection(nullptr, DbError::NotADb, path);
}

// The box of a failed database procedure; a missing file names its path.
void showDatabaseError(const QString& procedure, const QString& path, const RuntimeError& e) {
    if (e.number() == ErrorNumber::FileNotFound)
        MsgBox(NotFoundMessage + QStringLiteral("\n\n") + path, MsgButtons::OK, MsgIcon::Critical, procedure);
    else
        ShowErrorBox(procedure, e);
}

// Runs work that throws as a procedure that shows its box and returns false.
template <class Work> bool showingBox(const QString& procedure, const QString& path, Work work) {
    try {
        work();
        return true;
    } catch (const RuntimeError& e) {
        showDatabaseError(procedure, path, e);
        return false;
    }
}

bool databaseFileUsable(const QString& path, const QString& procedure) {
    return showingBox(procedure, path, [&] { requireDatabaseFile(path); });
}

// What a failed load tells. An overflow while reading means a number or a
// count no save could have written (a list past 32767 records, a code past
// its column's range): the file is damaged or too large, which the user is
// told instead of the bare overflow.
RuntimeError loadError(const RuntimeError& e) {
    if (e.number() == ErrorNumber::Overflow)
        return RuntimeError(ErrorNumber::Overflow,
                            QStringLiteral("データベースが壊れているか、大きすぎて読み込めません。"));
    return e;
}

// ------------------------------------------------------------------ Writing

// Inserts the row, or overwrites the columns of the row that has the same key;
// other rows stay as they are. The SQL names only the fixed columns above.
QString upsertSql(const QString& table, const QStringList& columns, const QStringList& keys) {
    QStringList names, marks, updates, keyNames;
    for (const QString& c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
        if (!keys.contains(c))
            updates << quoted(c) + QStringLiteral(" = excluded.") + quoted(c);
    }
    for (const QString& k : keys)
        keyNames << quoted(k);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
             keyNames.join(QStringLiteral(", ")), updates.join(QStringLiteral(", ")));
}

// A date's three values: all Null without a date (or when the date is not
// kept, as a death date while the person is not deceased); otherwise the
// western date, the era or Null, the era year or Null.
void appendDate(std::vector<DbValue>& values, const DateData& date, bool kept = true) {
    if (!kept || date.adDate <= 0) {
        values.insert(values.end(), 3, DbValue());
        return;
    }
    values.push_back(date.adDate);
    values.push_back(DbValue::textOrNull(date.era));
    values.push_back(DbValue::positiveOrNull(date.eraYear));
}

// Print mode and representative mark share one 16-bit column: mode * 2 + mark.
int16_t representativeColumn(const PersonData& p) {
    const int value = int(p.attrPrintMode) * 2 + int(p.representative);
    if (value < -32768 || value > 32767)
        throw RuntimeError::overflow();
    return int16_t(value);
}

std::vector<DbValue> personValues(const PersonData& p, int order) {
    std::vector<DbValue> v;
    v.reserve(size_t(PersonColumns.size()));
    v.push_back(p.id);
    v.push_back(order);
    for (const QString* text : {&p.surnameKana, &p.givenNameKana, &p.surname, &p.givenName, &p.address, &p.code,
                                &p.postalCode, &p.phone, &p.registeredAddress, &p.domicile})
        v.push_back(DbValue::textOrNull(*text));
    v.push_back(p.sex);
    appendDate(v, p.birth);
    v.push_back(p.deceased != 0 ? 1 : 0);
    appendDate(v, p.death, p.deceased != 0);
    v.push_back(p.retired != 0 ? 1 : 0);
    appendDate(v, p.retirement, p.retired != 0);
    v.push_back(p.isDecedent);
    v.push_back(representativeColumn(p));
    v.push_back(DbValue::textOrNull(p.relationName));
    v.push_back(DbValue::textOrNull(p.remarks));
    return v;
}

std::vector<DbValue> extraValues(int32_t personId, int no, const PersonExtraData& item) {
    std::vector<DbValue> v{personId, no, item.printFlag, DbValue::textOrNull(item.heading),
                           DbValue::textOrNull(item.content)};
    appendDate(v, item.date);
    return v;
}

std::vector<DbValue> relationValues(const RelationData& r) {
    return {r.id, r.childId, DbValue::positiveOrNull(r.fatherId), DbValue::positiveOrNull(r.motherId),
            r.relationCode, r.familyType};
}

std::vector<DbValue> coupleValues(const CoupleRelData& c) { return {c.id, c.husbandId, c.wifeId, c.coupleRelCode}; }

std::vector<DbValue> inheritanceValues(const InheritanceData& h, int position) {
    return {position,
            h.DataVersion,
            h.decedentId,
            h.heirId,
            h.civilLawType,
            h.inheritanceCause,
            h.inheritanceKind,
            h.condition,
            h.heirCategory,
            h.representedId,
            DbValue::positiveOrNull(h.inheritanceDate),
            DbValue::textOrNull(h.share)};
}

// ------------------------------------------------------------------ Reading
//
// Each reader finds its columns once per query, before the row loop, and
// reads every value of a row once, by index.

using Column = Recordset::Column;

// A date's three columns as found in one query.
struct DateAt {
    DateAt(const Recordset& rs, const DateColumns& cols)
        : western(rs.column(cols.western)), era(rs.column(cols.era)), eraYear(rs.column(cols.eraYear)) {}
    Column western, era, eraYear;
};

// No western date: no date at all. The era and its year are taken only together.
DateData readDate(const Recordset& rs, const DateAt& cols) {
    DateData date;
    const DbValue western = rs.value(cols.western);
    if (western.isNull())
        return date;
    date.adDate = western.toLong(cols.western.name);
    DbValue era = rs.value(cols.era);
    const DbValue eraYear = rs.value(cols.eraYear);
    if (!era.isNull() && !eraYear.isNull()) {
        date.era = std::move(era).toText(cols.era.name);
        date.eraYear = eraYear.toInteger(cols.eraYear.name);
    }
    return date;
}

// The item table's columns.
struct ExtraAt {
    explicit ExtraAt(const Recordset& rs)
        : personId(rs.column(QStringLiteral("人物ID"))), printFlag(rs.column(QStringLiteral("記載ﾌﾗｸﾞ"))),
          heading(rs.column(QStringLiteral("見出"))), content(rs.column(QStringLiteral("内容"))),
          date(rs, ExtraDateCols) {}
    Column personId, printFlag, heading, content;
    DateAt date;
};

void readExtraItem(const Recordset& items, const ExtraAt& at, PersonExtraData& item) {
    item.printFlag = items.readByte(at.printFlag);
    item.heading = items.readTextOrEmpty(at.heading);
    item.content = items.readTextOrEmpty(at.content);
    item.date = readDate(items, at.date);
}

// A whole number, or 0 for Null.
int32_t longOrZero(const Recordset& rs, const Column& column) {
    const DbValue v = rs.value(column);
    return v.isNull() ? 0 : v.toLong(column.name);
}

struct RelationAt {
    explicit RelationAt(const Recordset& rs)
        : id(rs.column(QStringLiteral("ID"))), child(rs.column(QStringLiteral("子ID"))),
          father(rs.column(QStringLiteral("父親ID"))), mother(rs.column(QStringLiteral("母親ID"))),
          relationCode(rs.column(QStringLiteral("関係ｺｰﾄﾞ"))), familyType(rs.column(QStringLiteral("家系種別ｺｰﾄﾞ"))) {}
    Column id, child, father, mother, relationCode, familyType;
};

RelationData readRelation(const Recordset& rs, const RelationAt& at) {
    RelationData r;
    r.id = rs.readLong(at.id);
    r.childId = rs.readLong(at.child);
    r.fatherId = longOrZero(rs, at.father);
    r.motherId = longOrZero(rs, at.mother);
    r.relationCode = rs.readInteger(at.relationCode);
    r.familyType = rs.readInteger(at.familyType);
    return r;
}

struct CoupleAt {
    explicit CoupleAt(const Recordset& rs)
        : id(rs.column(QStringLiteral("ID"))), husband(rs.column(QStringLiteral("夫ID"))),
          wife(rs.column(QStringLiteral("妻ID"))), relationCode(rs.column(QStringLiteral("関係ｺｰﾄﾞ"))) {}
    Column id, husband, wife, relationCode;
};

CoupleRelData readCouple(const Recordset& rs, const CoupleAt& at) {
    CoupleRelData c;
    c.id = rs.readLong(at.id);
    c.husbandId = rs.readLong(at.husband);
    c.wifeId = rs.readLong(at.wife);
    c.coupleRelCode = rs.readInteger(at.relationCode);
    return c;
}

struct InheritanceAt {
    explicit InheritanceAt(const Recordset& rs)
        : dataVersion(rs.column(QStringLiteral("DataVersion"))), decedent(rs.column(QStringLiteral("被相続人ID"))),
          heir(rs.column(QStringLiteral("相続人ID"))), civilLaw(rs.column(QStringLiteral("民法種別"))),
          cause(rs.column(QStringLiteral("相続原因ﾌﾗｸﾞ"))), kind(rs.column(QStringLiteral("相続種類ｺｰﾄﾞ"))),
          condition(rs.column(QStringLiteral("相続状態ｺｰﾄﾞ"))), heirCategory(rs.column(QStringLiteral("関係種別ｺｰﾄﾞ"))),
          represented(rs.column(QStringLiteral("代襲人物ID"))), date(rs.column(QStringLiteral("相続年月日"))),
          share(rs.column(QStringLiteral("相続分"))) {}
    Column dataVersion, decedent, heir, civilLaw, cause, kind, condition, heirCategory, represented, date, share;
};

// The stored "ID" gives only the order: the record's id is its position.
InheritanceData readInheritance(const Recordset& rs, const InheritanceAt& at, int32_t position) {
    InheritanceData h;
    h.id = position;
    h.DataVersion = rs.readInteger(at.dataVersion);
    h.decedentId = rs.readLong(at.decedent);
    h.heirId = rs.readLong(at.heir);
    h.civilLawType = rs.readByte(at.civilLaw);
    h.inheritanceCause = rs.readByte(at.cause);
    h.inheritanceKind = rs.readInteger(at.kind);
    h.condition = rs.readInteger(at.condition);
    h.heirCategory = rs.readInteger(at.heirCategory);
    h.representedId = rs.readLong(at.represented);
    h.inheritanceDate = longOrZero(rs, at.date);
    h.share = rs.readTextOrEmpty(at.share);
    return h;
}

// The store finds persons, relations and couple relations by id, so each id
// must be positive and appear once: a file breaking that was not written by a
// save, and loading it would give one record two entries (or none).
class IdCheck {
public:
    explicit IdCheck(const QString& table) : m_table(table) {}
    void add(int32_t id) {
        if (id <= 0)
            throw damaged(QStringLiteral("ID %1 は正しくありません").arg(id));
        if (m_seen.contains(id))
            throw damaged(QStringLiteral("ID %1 が重複しています").arg(id));
        m_seen.insert(id);
    }

private:
    RuntimeError damaged(const QString& why) const {
        return RuntimeError(DbError::Corrupt,
                            QStringLiteral("データベースが壊れています（%1: %2）。").arg(m_table, why));
    }
    QString m_table;
    QSet<int32_t> m_seen;
};

QString selectOrdered(const QString& table, const QString& order) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted(table), order);
}

// The names, addresses, codes and sex, which both database layouts store
// alike, and the id.
struct PersonTextsAt {
    explicit PersonTextsAt(const Recordset& rs)
        : id(rs.column(QStringLiteral("ID"))), surnameKana(rs.column(QStringLiteral("姓ｶﾅ"))),
          givenNameKana(rs.column(QStringLiteral("名ｶﾅ"))), surname(rs.column(QStringLiteral("姓漢字"))),
          givenName(rs.column(QStringLiteral("名漢字"))), address(rs.column(QStringLiteral("住所"))),
          code(rs.column(QStringLiteral("ｺｰﾄﾞ"))), postalCode(rs.column(QStringLiteral("郵便番号"))),
          phone(rs.column(QStringLiteral("電話番号"))), registeredAddress(rs.column(QStringLiteral("登記住所"))),
          domicile(rs.column(QStringLiteral("本籍地"))), sex(rs.column(QStringLiteral("性別ｺｰﾄﾞ"))),
          relationName(rs.column(QStringLiteral("続柄"))), remarks(rs.column(QStringLiteral("備考"))) {}
    Column id, surnameKana, givenNameKana, surname, givenName, address, code, postalCode, phone, registeredAddress,
        domicile, sex, relationName, remarks;
};

void readPersonTexts(const Recordset& rs, const PersonTextsAt& at, PersonData& p) {
    p.surnameKana = rs.readTextOrEmpty(at.surnameKana);
    p.givenNameKana = rs.readTextOrEmpty(at.givenNameKana);
    p.surname = rs.readTextOrEmpty(at.surname);
    p.givenName = rs.readTextOrEmpty(at.givenName);
    p.address = rs.readTextOrEmpty(at.address);
    p.code = rs.readTextOrEmpty(at.code);
    p.postalCode = rs.readTextOrEmpty(at.postalCode);
    p.phone = rs.readTextOrEmpty(at.phone);
    p.registeredAddress = rs.readTextOrEmpty(at.registeredAddress);
    p.domicile = rs.readTextOrEmpty(at.domicile);
    p.sex = rs.readByte(at.sex);
}

// The person table of the current layout.
struct PersonAt : PersonTextsAt {
    explicit PersonAt(const Recordset& rs)
        : PersonTextsAt(rs), deceased(rs.column(QStringLiteral("故人ﾌﾗｸﾞ"))),
          retired(rs.column(QStringLiteral("隠居ﾌﾗｸﾞ"))), decedent(rs.column(QStringLiteral("被相続人ﾌﾗｸﾞ"))),
          representative(rs.column(QStringLiteral("代表者ﾌﾗｸﾞ"))), birth(rs, BirthCols), death(rs, DeathCols),
          retirement(rs, RetireCols) {}
    Column deceased, retired, decedent, representative;
    DateAt birth, death, retirement;
};

// Fills a person from one row of the person table as a load does (items
// aside); the search reads its rows alike.
void readPersonRow(const Recordset& rs, const PersonAt& at, PersonData& p) {
    p.id = rs.readLong(at.id);
    readPersonTexts(rs, at, p);
    p.deceased = rs.readByte(at.deceased);
    p.retired = rs.readByte(at.retired);
    p.isDecedent = rs.readByte(at.decedent);
    p.birth = readDate(rs, at.birth);
    p.death = readDate(rs, at.death);
    p.retirement = readDate(rs, at.retirement);
    const int16_t representative = rs.readInteger(at.representative);
    p.representative = uint8_t(representative & 1);
    p.attrPrintMode = int16_t(representative / 2);
    p.relationName = rs.readTextOrEmpty(at.relationName);
    p.remarks = rs.readTextOrEmpty(at.remarks);
}

} // namespace

bool CPerson::SaveToDB(const QString& strDBFile) {
    if (!WriteToDB(strDBFile))
        return false;
    MarkSaved();
    return true;
}

void CPerson::MarkSaved() {
    clearDeletedPersonIds();
    clearDeletedRelationIds();
    clearDeletedCoupleIds();
    clearEditedFlags();
}

void CPerson::MarkSavedIntoNewDatabase() {
    MarkSaved();
    m_itemsOfMissingPersons.clear();
}

bool CPerson::WriteToDB(const QString& strDBFile) const {
    if (!databaseFileUsable(strDBFile, QStringLiteral("SaveToDB")))
        return false;
    try {
        Database db = Database::openReadWrite(strDBFile);
        requireLayout(db);
        Transaction tx(db);

        Command person = db.prepare(upsertSql(T::Person, PersonColumns, {"ID"}));
        Command extra = db.prepare(upsertSql(T::Extra, ExtraColumns, {"人物ID", "No"}));
        Command trimExtra = db.prepare(QStringLiteral("DELETE FROM %1 WHERE \"人物ID\" = ? AND \"No\" > ?").arg(quoted(T::Extra)));
        const QVector<PersonData>& persons = m_persons.dense();
        for (int i = 0; i < persons.size(); ++i)
            person.execute(personValues(persons[i], i + 1));
        for (const PersonData& p : m_persons) {
            for (int k = 0; k < p.extraCount; ++k)
                extra.execute(extraValues(p.id, k + 1, p.extra[size_t(k)]));
            trimExtra.execute({p.id, p.extraCount});
        }

        Command deletePerson = db.prepare(QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(quoted(T::Person)));
        Command deleteItems = db.prepare(QStringLiteral("DELETE FROM %1 WHERE \"人物ID\" = ?").arg(quoted(T::Extra)));
        for (int32_t id : deletedPersonIds()) {
            deletePerson.execute({id});
            deleteItems.execute({id});
        }
        Command deleteRelation = db.prepare(QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(quoted(T::Relation)));
        for (int32_t id : deletedRelationIds())
            deleteRelation.execute({id});

        Command relation = db.prepare(upsertSql(T::Relation, RelationColumns, {"ID"}));
        for (const RelationData& r : m_relations)
            relation.execute(relationValues(r));
        Command couple = db.prepare(upsertSql(T::Couple, CoupleColumns, {"ID"}));
        for (const CoupleRelData& c : m_couples)
            couple.execute(coupleValues(c));
        Command deleteCouple = db.prepare(QStringLiteral("DELETE FROM %1 WHERE \"ID\" = ?").arg(quoted(T::Couple)));
        for (int32_t id : deletedCoupleIds())
            deleteCouple.execute({id});

        // Inheritance records are kept by position: rows 1 … n, nothing beyond.
        Command inheritance = db.prepare(upsertSql(T::Inheritance, InheritanceColumns, {"ID"}));
        const QVector<InheritanceData>& inheritances = m_inheritances.dense();
        for (int i = 0; i < inheritances.size(); ++i)
            inheritance.execute(inheritanceValues(inheritances[i], i + 1));
        db.execute(QStringLiteral("DELETE FROM %1 WHERE \"ID\" > ?").arg(quoted(T::Inheritance)),
                   {int(m_inheritances.size())});

        tx.commit();
    } catch (const RuntimeError& e) {
        // Rolled back: the file holds its previous content, and the store
        // keeps the deletions and flags that the next save still needs.
        ShowErrorBox(QStringLiteral("SaveToDB"), e);
        return false;
    }
    return true;
}

void CPerson::readRelationTables(Database& db) {
    // A relation may name a person the file lacks, or a person as their
    // own parent: the diagram still opens, and its checks report them.
    IdCheck relationIds(T::Relation);
    Recordset relations = db.open(selectOrdered(T::Relation, QStringLiteral("\"ID\"")));
    const RelationAt relationAt(relations);
    for (; !relations.eof(); relations.moveNext()) {
        const RelationData relation = readRelation(relations, relationAt);
        relationIds.add(relation.id);
        appendLoadedRelation(relation);
    }
    IdCheck coupleIds(T::Couple);
    Recordset couples = db.open(selectOrdered(T::Couple, QStringLiteral("\"ID\"")));
    const CoupleAt coupleAt(couples);
    for (; !couples.eof(); couples.moveNext()) {
        const CoupleRelData couple = readCouple(couples, coupleAt);
        coupleIds.add(couple.id);
        appendLoadedCouple(couple);
    }
}

// One pass over the item table instead of a query per person. Each person's
// rows in "No" order become its items 1, 2, …; rows past the 20th are left
// unread, and rows of no loaded person are only counted.
void CPerson::readLoadedExtraItems(Database& db) {
    const QString sql = selectOrdered(T::Extra, QStringLiteral("\"人物ID\", \"No\""));
    int32_t owner = 0;
    int slot = -1;
    bool first = true;
    Recordset items = db.open(sql);
    const ExtraAt at(items);
    for (; !items.eof(); items.moveNext()) {
        const int32_t id = items.readLong(at.personId);
        if (first || id != owner) {
            first = false;
            owner = id;
            slot = personIndex().byId.first(id);
            if (slot < 0)
                m_itemsOfMissingPersons.append({id, 0});
        }
        if (slot < 0) {
            ++m_itemsOfMissingPersons.back().count;
            continue;
        }
        PersonData& person = m_persons[slot];
        if (person.extraCount >= MaxExtraItems)
            continue;
        readExtraItem(items, at, person.extra[size_t(person.extraCount)]);
        ++person.extraCount;
    }
}

void CPerson::noteNamedPersonIds() {
    int32_t highest = 0;
    for (const RelationData& r : m_relations)
        highest = std::max({highest, r.childId, r.fatherId, r.motherId});
    for (const CoupleRelData& c : m_couples)
        highest = std::max({highest, c.husbandId, c.wifeId});
    for (const InheritanceData& r : m_inheritances)
        highest = std::max({highest, r.decedentId, r.heirId, r.representedId});
    for (const ItemsOfMissingPerson& items : m_itemsOfMissingPersons)
        highest = std::max(highest, items.personId);
    m_highestNamedPersonId = highest;
}

bool CPerson::LoadFromDB(const QString& strDBFile) {
    return showingBox(QStringLiteral("LoadFromDB"), strDBFile, [&] { ReadFromDB(strDBFile); });
}

void CPerson::ReadFromDB(const QString& strDBFile) {
    InitData();
    try {
        requireDatabaseFile(strDBFile);
        Database db = Database::openReadOnly(strDBFile);
        requireLayout(db);

        IdCheck personIds(T::Person);
        Recordset persons = db.open(selectOrdered(T::Person, QStringLiteral("\"順番\", \"ID\"")));
        const PersonAt personAt(persons);
        for (; !persons.eof(); persons.moveNext()) {
            PersonData person;
            readPersonRow(persons, personAt, person);
            personIds.add(person.id);
            appendLoadedPerson(std::move(person));
        }
        readLoadedExtraItems(db);
        readRelationTables(db);
        int32_t position = 0;
        Recordset inheritances = db.open(selectOrdered(T::Inheritance, QStringLiteral("\"ID\"")));
        const InheritanceAt inheritanceAt(inheritances);
        for (; !inheritances.eof(); inheritances.moveNext())
            appendLoadedInheritance(readInheritance(inheritances, inheritanceAt, ++position));
        noteNamedPersonIds();
    } catch (const RuntimeError& e) {
        // A part of a diagram is worse than none: a later save would trim
        // rows that were never loaded.
        InitData();
        throw loadError(e);
    }
    clearEditedFlags();
}

namespace {

// The person table of the older layout: one date column per date, the memo
// instead of items, the person's part in an inheritance as columns.
const QStringList OldPersonColumns{"ID",           "順番",         "姓ｶﾅ",       "名ｶﾅ",     "姓漢字",     "名漢字",
                                   "住所",         "ｺｰﾄﾞ",         "郵便番号",   "電話番号", "登記住所",   "本籍地",
                                   "性別ｺｰﾄﾞ",     "生年月日",     "故人ﾌﾗｸﾞ",   "没年月日", "隠居ﾌﾗｸﾞ",   "隠居年月日",
                                   "相続種類ｺｰﾄﾞ", "相続状態ｺｰﾄﾞ", "相続年月日", "相続分",   "代表者ﾌﾗｸﾞ", "続柄",
                                   "ﾒﾓ",           "備考"};

// The older layout kept only the western date; the era is the one the
// calendar gives for it.
DateData readOldDate(const Recordset& rs, const Recordset::Column& column, const CCalendar& calendar) {
    DateData date;
    const DbValue value = rs.value(column);
    if (!value.isNull())
        calendar.ConvADDateToEra(value.toLong(column.name), date);
    return date;
}

// The person table of the older layout, beyond the texts both share. It
// keeps the person's heir kind on the person: 所有者 and 被相続人 mark the
// decedent, and no kind is no part.
struct OldPersonAt : PersonTextsAt {
    explicit OldPersonAt(const Recordset& rs)
        : PersonTextsAt(rs), birth(rs.column(QStringLiteral("生年月日"))), deceased(rs.column(QStringLiteral("故人ﾌﾗｸﾞ"))),
          death(rs.column(QStringLiteral("没年月日"))), retired(rs.column(QStringLiteral("隠居ﾌﾗｸﾞ"))),
          retirement(rs.column(QStringLiteral("隠居年月日"))), kind(rs.column(QStringLiteral("相続種類ｺｰﾄﾞ"))),
          representative(rs.column(QStringLiteral("代表者ﾌﾗｸﾞ"))), memo(rs.column(QStringLiteral("ﾒﾓ"))),
          condition(rs.column(QStringLiteral("相続状態ｺｰﾄﾞ"))), date(rs.column(QStringLiteral("相続年月日"))),
          share(rs.column(QStringLiteral("相続分"))) {}
    Recordset::Column birth, deceased, death, retired, retirement, kind, representative, memo, condition, date, share;
};

} // namespace

bool CPerson::LoadFromDB_old(const QString& strDBFile, const CCalendar& calendar) {
    return showingBox(QStringLiteral("LoadFromDB_old"), strDBFile, [&] { ReadFromDB_old(strDBFile, calendar); });
}

void CPerson::ReadFromDB_old(const QString& strDBFile, const CCalendar& calendar) {
    InitData();
    try {
        requireDatabaseFile(strDBFile);
        Database db = Database::openReadOnly(strDBFile);
        db.requireColumns(T::Person, OldPersonColumns);
        db.requireColumns(T::Relation, RelationColumns);
        db.requireColumns(T::Couple, CoupleColumns);

        IdCheck personIds(T::Person);
        Recordset rs = db.open(selectOrdered(T::Person, QStringLiteral("\"順番\", \"ID\"")));
        const OldPersonAt at(rs);
        for (; !rs.eof(); rs.moveNext()) {
            PersonData p;
            p.id = rs.readLong(at.id);
            personIds.add(p.id);
            readPersonTexts(rs, at, p);
            p.birth = readOldDate(rs, at.birth, calendar);
            p.deceased = rs.readByte(at.deceased);
            p.death = readOldDate(rs, at.death, calendar);
            // A Null retired flag is not retired, for the person as for the
            // cause of the record below.
            const DbValue retired = rs.value(at.retired);
            p.retired = retired.isNull() ? 0 : retired.toByte(at.retired.name);
            p.retirement = readOldDate(rs, at.retirement, calendar);
            // A Null kind is no part in an inheritance: neither a decedent
            // nor a record.
            const DbValue kindValue = rs.value(at.kind);
            const int16_t kind = kindValue.isNull() ? InheritanceKind::None : kindValue.toInteger(at.kind.name);
            p.isDecedent = (kind == InheritanceKind::Owner || kind == InheritanceKind::Decedent) ? 1 : 0;
            p.representative = rs.readByte(at.representative);
            p.attrPrintMode = 0;
            p.relationName = rs.readTextOrEmpty(at.relationName);
            p.remarks = rs.readTextOrEmpty(at.remarks);
            const DbValue memo = rs.value(at.memo);
            if (!memo.isNull()) {
                p.extra[0] = PersonExtraData();
                p.extra[0].printFlag = 1;
                p.extra[0].content = memo.toText(at.memo.name);
                p.extraCount = 1;
            }
            appendLoadedPerson(p);

            if (kind == InheritanceKind::None || kind == InheritanceKind::Owner || kind == InheritanceKind::Decedent)
                continue;
            InheritanceData h;
            h.DataVersion = DataVersion::Old;
            h.id = int32_t(m_inheritances.size()) + 1;
            h.decedentId = 0;
            h.heirId = p.id;
            h.civilLawType = CivilLawType::Current;
            h.inheritanceCause = p.retired != 0 ? InheritanceCause::Retirement : InheritanceCause::Death;
            h.inheritanceKind = kind;
            const int16_t condition = rs.readInteger(at.condition);
            h.condition = condition == InheritanceCondition::OldLayoutDied ? InheritanceCondition::Accepted : condition;
            h.heirCategory = HeirCategory::Other;
            h.representedId = 0;
            h.inheritanceDate = longOrZero(rs, at.date);
            h.share = rs.readTextOrEmpty(at.share);
            appendLoadedInheritance(h);
        }
        readRelationTables(db);
        noteNamedPersonIds();
    } catch (const RuntimeError& e) {
        // Half a family is worse than none: its first save would write the
        // part read as the whole diagram.
        InitData();
        throw loadError(e);
    }
    clearEditedFlags();
}

namespace {

// A LIKE pattern that matches the text literally: "\\" escapes "%", "_"
// and itself; contains puts "%" before the text too.
QString likePattern(const QString& text, bool contains) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return (contains ? QStringLiteral("%") : QString()) + escaped + QStringLiteral("%");
}

// One name part's condition: the kanji or the kana column matches.
QString nameCondition(const QString& kanji, const QString& kana) {
    return QStringLiteral("(%1 LIKE ? ESCAPE '\\' OR %2 LIKE ? ESCAPE '\\')").arg(quoted(kanji), quoted(kana));
}

} // namespace

int16_t CPerson::SearchPersonDB(const QString& strDBFile, const QString& strSearchNameF,
                                const QString& strSearchNameL, int16_t intMethod, int16_t intReadExData,
                                QVector<PersonData>& records) {
    records.clear();
    if (!QFileInfo(strDBFile).isFile())
        return 0;
    try {
        Database db = Database::openReadOnly(strDBFile);
        requireLayout(db);

        const bool contains = intMethod != 0;
        QStringList conditions;
        std::vector<DbValue> values;
        if (!strSearchNameF.isEmpty()) {
            conditions << nameCondition(QStringLiteral("姓漢字"), QStringLiteral("姓ｶﾅ"));
            const QString pattern = likePattern(strSearchNameF, contains);
            values.insert(values.end(), {pattern, pattern});
        }
        if (!strSearchNameL.isEmpty()) {
            conditions << nameCondition(QStringLiteral("名漢字"), QStringLiteral("名ｶﾅ"));
            const QString pattern = likePattern(strSearchNameL, contains);
            values.insert(values.end(), {pattern, pattern});
        }
        const QString where =
            conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        const QString sql =
            QStringLiteral("SELECT * FROM %1%2 ORDER BY \"順番\", \"ID\"").arg(quoted(T::Person), where);

        QVector<PersonData> found;
        Recordset rs = db.open(sql, values);
        const PersonAt personAt(rs);
        for (; !rs.eof(); rs.moveNext()) {
            found.append(PersonData());
            readPersonRow(rs, personAt, found.back());
        }
        if (found.size() > 32767)
            throw RuntimeError::overflow();
        if (intReadExData != 0 && !found.isEmpty()) {
            QHash<int32_t, int> foundAt; // person id -> position in found
            foundAt.reserve(found.size());
            for (int i = 0; i < found.size(); ++i)
                foundAt.insert(std::as_const(found)[i].id, i);
            // The items of every person found, in one pass.
            const QString itemsSql = QStringLiteral("SELECT * FROM %1 WHERE \"人物ID\" IN (SELECT \"ID\" FROM %2%3)"
                                                    " ORDER BY \"人物ID\", \"No\"")
                                         .arg(quoted(T::Extra), quoted(T::Person), where);
            Recordset items = db.open(itemsSql, values);
            const ExtraAt itemAt(items);
            for (; !items.eof(); items.moveNext()) {
                const auto at = foundAt.constFind(items.readLong(itemAt.personId));
                if (at == foundAt.constEnd())
                    continue;
                PersonData& person = found[at.value()];
                // A record holds 20 items; a 21st has no place.
                if (person.extraCount >= MaxExtraItems)
                    throw RuntimeError::subscriptOutOfRange();
                readExtraItem(items, itemAt, person.extra[size_t(person.extraCount)]);
                ++person.extraCount;
            }
        }
        records = std::move(found);
    } catch (const RuntimeError& e) {
        records.clear();
        ShowErrorBox(QStringLiteral("SearchPersonDB"), e);
        return 0;
    }
    return int16_t(records.size());
}
