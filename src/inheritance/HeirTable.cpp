#include "inheritance/HeirTable.h"

#include "model/KeyOrder.h"

#include "common/modQuorvane_canvas.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// A data row more would pass the 16-bit row count.
constexpr int MaxRows = 32767;
// How far the decedent's line and a sibling's line reach below them.
constexpr int16_t DescendantDepth = 100;
constexpr int16_t SiblingLineDepth = 9;
// The ancestor climb stops here, as the descendant walk does below.
constexpr int16_t AncestorGenerations = 100;

// A row's relation label: its text, set in by two spaces a generation.
struct RelationLabelText {
    RelationLabelText(const QString& labelText, int16_t generations = 0) : text(labelText), indent(generations) {}
    QString text;
    int16_t indent;
};

// "(父)", "(母)" or "(親)" with the prefix of the generation.
QString BySex(uint8_t sex, const char* male, const char* female, const char* either) {
    return QString::fromUtf8(sex == Sex::Male ? male : sex == Sex::Female ? female : either);
}

RelationLabelText RelationLabel(const PersonData& person, const PersonData& decedent, int16_t category,
                                int16_t generation, int16_t coupleCode) {
    const uint8_t sex = person.sex;
    switch (category) {
    case HeirCategory::Spouse:
        if (coupleCode == 1 && sex == Sex::Male)
            return QStringLiteral("(夫)");
        if (coupleCode == 1 && sex == Sex::Female)
            return QStringLiteral("(妻)");
        if (coupleCode == 2 && sex == Sex::Male)
            return QStringLiteral("(前夫)");
        if (coupleCode == 2 && sex == Sex::Female)
            return QStringLiteral("(前妻)");
        if (coupleCode == 3)
            return QStringLiteral("(内縁)");
        if (coupleCode == 4)
            return QStringLiteral("(愛人)");
        return QStringLiteral("(配偶)");
    case HeirCategory::Descendant:
        if (generation <= 0)
            return QStringLiteral("(子)");
        return {QStringLiteral("(孫)"), generation};
    case HeirCategory::Ascendant:
        if (generation <= 0)
            return BySex(sex, "(父)", "(母)", "(親)");
        if (generation == 1)
            return {BySex(sex, "(祖父)", "(祖母)", "(祖父母)"), 1};
        if (generation == 2)
            return {BySex(sex, "(曾祖父)", "(曾祖母)", "(曾祖父母)"), 2};
        return {BySex(sex, "(高祖父)", "(高祖母)", "(高祖父母)"), generation};
    case HeirCategory::Sibling:
        if (generation >= 1)
            return {sex == Sex::Female ? QStringLiteral("(姪)") : QStringLiteral("(甥)"), generation};
        if (decedent.birth.adDate < 1 || person.birth.adDate < 1)
            return sex == Sex::Female ? QStringLiteral("(姉妹)") : QStringLiteral("(兄弟)");
        if (person.birth.adDate > decedent.birth.adDate)
            return sex == Sex::Female ? QStringLiteral("(妹)") : QStringLiteral("(弟)");
        return sex == Sex::Female ? QStringLiteral("(姉)") : QStringLiteral("(兄)");
    default:
        return QString();
    }
}

// The name cell: the label after its indent, then "surname givenName"
// without the spaces at either end, written into one text.
QString NameText(const RelationLabelText& label, const QString& surname, const QString& givenName) {
    const qsizetype indent = 2 * qsizetype(std::max<int16_t>(0, label.indent));
    QString name;
    name.reserve(indent + label.text.size() + surname.size() + 1 + givenName.size());
    name.resize(indent, QLatin1Char(' '));
    name.append(label.text);
    const qsizetype start = name.size();
    name.append(surname);
    name.append(QLatin1Char(' '));
    name.append(givenName);
    qsizetype end = name.size();
    while (end > start && name.at(end - 1) == u' ')
        --end;
    name.truncate(end);
    qsizetype first = start;
    while (first < end && name.at(first) == u' ')
        ++first;
    name.remove(start, first - start);
    return name;
}

// The kind row a stored record's law type and cause stand for.
int KindRowOfRecord(const InheritanceData& record) {
    switch (record.civilLawType) {
    case CivilLawType::Current:
        return HeirKind::Current;
    case CivilLawType::OldHouse:
        switch (record.inheritanceCause) {
        case InheritanceCause::Retirement:
            return HeirKind::HouseRetire;
        case InheritanceCause::MarriageIntoHouse:
            return HeirKind::HouseMarriage;
        case InheritanceCause::Other:
            return HeirKind::HouseOther;
        default:
            return HeirKind::HouseDeath;
        }
    case CivilLawType::OldEstate:
        return HeirKind::Estate;
    default:
        return HeirKind::Current;
    }
}

// Counts marked positions before a position (a Fenwick tree).
class PositionCount {
public:
    explicit PositionCount(size_t size) : m_tree(size + 1, 0) {}
    void mark(size_t pos) {
        for (size_t i = pos + 1; i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }
    // Marked positions below pos.
    int below(size_t pos) const {
        int count = 0;
        for (size_t i = pos; i > 0; i -= i & (~i + 1))
            count += m_tree[i];
        return count;
    }

private:
    std::vector<int> m_tree;
};

// Of two links between the same persons, the one that gives the fuller
// standing: birth in marriage, then adoption (an adopted child stands as a
// child of the marriage), then birth outside marriage.
int16_t FullerFamilyType(int16_t a, int16_t b) {
    auto rank = [](int16_t type) {
        switch (type) {
        case FamilyType::Legitimate:
            return 0;
        case FamilyType::Adopted:
            return 1;
        case FamilyType::Illegitimate:
            return 2;
        default:
            return 3;
        }
    };
    return rank(b) < rank(a) ? b : a;
}

// The relations of each person (as parent, or as child) in relation order,
// kept in flat arrays grouped by the person: a large family needs no list
// and no hash node of its own for every person. Person ids that are dense
// (as the store numbers its records) find their group through an array of
// group starts indexed by the id, so that a walk down a large descent reads
// one place per person instead of searching all of them; scattered ids
// search the sorted ids.
class RelationsByPerson {
public:
    struct Range {
        const int* first = nullptr;
        const int* last = nullptr;
        const int* begin() const { return first; }
        const int* end() const { return last; }
        bool empty() const { return first == last; }
    };
    void reserve(size_t n) { m_entries.reserve(n); }
    void add(int32_t person, int relation) { m_entries.push_back({person, relation}); }
    // Groups the entries by person once all are added; each person's
    // relations keep the order they were added in, which is relation order.
    void finish() {
        if (!m_entries.empty()) {
            const auto [low, high] = std::minmax_element(
                m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.person < b.person; });
            if (low->person >= 0 && size_t(high->person) <= 4 * m_entries.size() + 64)
                groupByDenseId(size_t(high->person));
            else
                groupBySortedId();
        }
        m_entries = {};
    }
    // Keeps the first relation of each child in each person's group: a
    // child related to one parent twice (born to him and adopted by him)
    // stands once below him. Each kept relation's family type becomes the
    // fullest among the child's relations to that parent (FullerFamilyType).
    // childPlace gives each relation's child as a place below personCount.
    void keepFirstOfEachChild(const std::vector<RelationData>& relations, const std::vector<int>& childPlace,
                              size_t personCount) {
        std::vector<int> groupOf(personCount, -1); // the group a child was last seen in
        std::vector<int> keptAt(personCount, 0);   // where, among the kept entries
        std::vector<int> kept;
        kept.reserve(m_relations.size());
        m_types.clear();
        m_types.reserve(m_relations.size());
        auto keep = [&](int group, size_t from, size_t to) {
            for (size_t k = from; k < to; ++k) {
                const int relation = m_relations[k];
                const size_t child = size_t(childPlace[size_t(relation)]);
                const int16_t type = relations[size_t(relation)].familyType;
                if (groupOf[child] == group) {
                    int16_t& was = m_types[size_t(keptAt[child])];
                    was = FullerFamilyType(was, type);
                    continue;
                }
                groupOf[child] = group;
                keptAt[child] = int(kept.size());
                kept.push_back(relation);
                m_types.push_back(type);
            }
        };
        if (!m_start.empty()) {
            std::vector<int> start(m_start.size(), 0);
            for (size_t id = 0; id + 1 < m_start.size(); ++id) {
                start[id] = int(kept.size());
                keep(int(id), size_t(m_start[id]), size_t(m_start[id + 1]));
            }
            start.back() = int(kept.size());
            m_start = std::move(start);
        } else {
            std::vector<int32_t> persons;
            persons.reserve(m_persons.size());
            int group = 0;
            for (size_t first = 0; first < m_persons.size(); ++group) {
                size_t last = first;
                while (last < m_persons.size() && m_persons[last] == m_persons[first])
                    ++last;
                const size_t before = kept.size();
                keep(group, first, last);
                persons.insert(persons.end(), kept.size() - before, m_persons[first]);
                first = last;
            }
            m_persons = std::move(persons);
        }
        m_relations = std::move(kept);
    }
    // The family type of an entry of a range, once keepFirstOfEachChild has run.
    int16_t familyTypeAt(const int* entry) const { return m_types[size_t(entry - m_relations.data())]; }
    Range of(int32_t person) const {
        const int* base = m_relations.data();
        if (!m_start.empty()) {
            if (person < 0 || size_t(person) + 1 >= m_start.size())
                return {};
            return {base + m_start[size_t(person)], base + m_start[size_t(person) + 1]};
        }
        const auto [from, to] = std::equal_range(m_persons.begin(), m_persons.end(), person);
        return {base + (from - m_persons.begin()), base + (to - m_persons.begin())};
    }

private:
    struct Entry {
        int32_t person;
        int relation;
    };
    // A counting sort by the id itself: the group starts are the counts' running sums.
    void groupByDenseId(size_t highest) {
        m_start.assign(highest + 2, 0);
        for (const Entry& e : m_entries)
            ++m_start[size_t(e.person) + 1];
        for (size_t i = 1; i < m_start.size(); ++i)
            m_start[i] += m_start[i - 1];
        std::vector<int> next(m_start.begin(), m_start.end() - 1);
        m_relations.resize(m_entries.size());
        for (const Entry& e : m_entries)
            m_relations[size_t(next[size_t(e.person)]++)] = e.relation;
    }
    void groupBySortedId() {
        std::vector<int32_t> persons;
        persons.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            persons.push_back(e.person);
        const std::vector<int> order = StableOrderByKey(persons);
        m_persons.reserve(m_entries.size());
        m_relations.reserve(m_entries.size());
        for (const int at : order) {
            m_persons.push_back(m_entries[size_t(at)].person);
            m_relations.push_back(m_entries[size_t(at)].relation);
        }
    }
    std::vector<Entry> m_entries; // only until finish
    std::vector<int> m_start;     // dense ids: the group of id i is [m_start[i], m_start[i + 1])
    std::vector<int32_t> m_persons; // scattered ids: the person of each entry, ascending
    std::vector<int> m_relations;
    std::vector<int16_t> m_types; // parallel to m_relations, once keepFirstOfEachChild has run
};

// A child's row carries the relation's family type and names an adopted or
// illegitimate child's lineage.
void writeFamilyType(HeirTable::Row& cells, int16_t familyType) {
    cells.cells[HeirCol::FamilyType] = CellText(familyType);
    if (familyType == FamilyType::Adopted)
        cells.cells[HeirCol::Lineage] = QStringLiteral("養子");
    else if (familyType == FamilyType::Illegitimate)
        cells.cells[HeirCol::Lineage] = QStringLiteral("非嫡出");
}

} // namespace

// The procedure compares each position with every later one. Its result
// puts the keys in ascending order; what is left to find is the order of
// equal keys, and that order, for the entries of one key, depends only on
// where the smaller keys stand between them (larger keys play no part, and
// the smaller ones act as if they were all equal). Among equal keys the
// procedure then works like this: the entries of the key are taken in their
// order, each joining the end of a queue; each smaller key standing after an
// entry (up to the next entry of the key) sends the queue's front to its
// end. The queue at the end is the order of that key.
//
// The queue is turned in a buffer of the key's entries: each step copies the
// front into the free slot at the end.
namespace {

// Appends the queue of one key's entries to order; between[j] is the
// number of smaller keys after entry j, up to the next entry of the key.
void AppendTurnedQueue(const int* entries, const std::vector<int>& between, std::vector<int>& queue,
                       std::vector<int>& order) {
    const size_t count = between.size();
    queue.resize(count);
    size_t head = 0, size = 0;
    auto slot = [count](size_t at) { return at >= count ? at - count : at; };
    for (size_t j = 0; j < count; ++j) {
        queue[slot(head + size)] = entries[j];
        ++size;
        for (size_t turn = size_t(between[j]) % size; turn > 0; --turn) {
            queue[slot(head + size)] = queue[head];
            head = slot(head + 1);
        }
    }
    order.insert(order.end(), queue.begin() + std::ptrdiff_t(head), queue.end());
    order.insert(order.end(), queue.begin(), queue.begin() + std::ptrdiff_t(head));
}

} // namespace

std::vector<int> ExchangeSortOrder(const std::vector<int32_t>& keys) {
    const size_t n = keys.size();
    const std::vector<int> byKey = StableOrderByKey(keys);
    std::vector<int> order;
    order.reserve(n);
    PositionCount smaller(n);
    std::vector<int> between, buffer;
    for (size_t first = 0; first < n;) {
        size_t last = first;
        while (last < n && keys[size_t(byKey[last])] == keys[size_t(byKey[first])])
            ++last;
        const size_t count = last - first;
        if (count == 1) { // a key of its own: no exchange turns it
            order.push_back(byKey[first]);
            smaller.mark(size_t(byKey[first]));
            first = last;
            continue;
        }
        between.resize(count);
        for (size_t j = 0; j < count; ++j) {
            const size_t pos = size_t(byKey[first + j]);
            const size_t next = first + j + 1 < last ? size_t(byKey[first + j + 1]) : n;
            between[j] = smaller.below(next) - smaller.below(pos + 1);
        }
        AppendTurnedQueue(&byKey[first], between, buffer, order);
        for (size_t j = first; j < last; ++j)
            smaller.mark(size_t(byKey[j]));
        first = last;
    }
    return order;
}

// The sorted relations of one build with the indexes its walks look through.
struct HeirTable::BuildIndex {
    // Every stored person, in store order, as the store holds them: a build
    // neither copies the persons nor squeezes the store's list.
    std::vector<const PersonData*> persons;
    PlacesById personAt; // a person's place in persons by id
    std::vector<int32_t> ids;            // parallel to persons
    uint64_t relationsRevision = 0;      // the store's relations as indexed
    std::vector<RelationData> relations; // by the child's birth, in exchange-sort order
    std::vector<int> children;           // parallel: the child's place in persons
    std::vector<ADDate> births;          // parallel: the child's birth as sorted by
    RelationsByPerson byParent;
    RelationsByPerson byChild;
    std::vector<int32_t> path;   // the persons of the ancestor climb, the decedent first
    // The persons of the spouse rows of couple code 1, written by the spouse
    // step for the sibling step, so that no pass over the rows finds them.
    std::vector<int32_t> marriedSpouses;
    // The persons with a row, by the place their id finds: marked as their
    // rows are written, so that finding the others reads no row again.
    std::vector<bool> listed;
    // A check table's lines: whether lines may be left out, the date they
    // are judged on, and the persons whose line is kept (sorted).
    bool cutLines = false;
    ADDate cutDate = 0;
    std::vector<int32_t> keptLines;

    // Whether it still indexes the store's family: the same relations, the
    // same person records in the same places (so no pointer is stale), and
    // the same ids and children's births. Other changes to the persons (a
    // share total, a name) are read through the pointers at each build.
    bool indexes(const CPerson& store, const std::vector<const PersonData*>& now) const {
        if (relationsRevision != store.RelationsRevision() || persons != now)
            return false;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i]->id != ids[i])
                return false;
        for (size_t i = 0; i < relations.size(); ++i)
            if (childOf(int(i)).birth.adDate != births[i])
                return false;
        return true;
    }
    // Clears what one build writes, keeping what it read of the family.
    void startBuild() {
        path.clear();
        marriedSpouses.clear();
        listed.assign(persons.size(), false);
        cutLines = false;
        cutDate = 0;
        keptLines.clear();
    }

    const PersonData& person(int at) const { return *persons[size_t(at)]; }
    const PersonData* personOf(int32_t id) const {
        const int at = personAt.find(id);
        return at < 0 ? nullptr : &person(at);
    }
    const PersonData& childOf(int relation) const { return person(children[size_t(relation)]); }
};

HeirTable::HeirTable(const CPerson& person, const CMaterial& material, const CCalendar& calendar)
    : m_person(person), m_material(material), m_calendar(calendar) {}

HeirTable::~HeirTable() = default;

const std::array<QString, HeirCol::Count>& HeirTable::Headers() {
    static const std::array<QString, HeirCol::Count> headers = {
        QStringLiteral("種別"),           QStringLiteral("人物ID"),   QStringLiteral("性別"),
        QStringLiteral("出生日"),         QStringLiteral("死亡ﾌﾗｸﾞ"), QStringLiteral("死亡日"),
        QStringLiteral("生存"),           QStringLiteral("直系種別"), QStringLiteral("配偶種別"),
        QStringLiteral("異父母兄弟ﾌﾗｸﾞ"), QStringLiteral("子の階層"), QStringLiteral("重複"),
        QStringLiteral("代襲ID"),         QStringLiteral("ID"),       QStringLiteral("種別"),
        QStringLiteral("関係者氏名"),     QStringLiteral("家系"),     QStringLiteral("生年月日"),
        QStringLiteral("没年月日"),       QStringLiteral("相続種類"), QStringLiteral("相続状態"),
        QStringLiteral("相続分"),
    };
    return headers;
}

namespace {

// A plain run of up to nine ASCII digits, as the table writes its numbers.
// Anything else (signs, spaces, fractions) is left to the full reading.
bool PlainDigits(const QString& text, int& value) {
    const qsizetype n = text.size();
    if (n < 1 || n > 9)
        return false;
    int number = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return false;
        number = number * 10 + int(u - u'0');
    }
    value = number;
    return true;
}

} // namespace

QString CellText(int64_t value) {
    // Most cells hold small codes (category, generation, sex, flags): their
    // texts are made once and shared, where a large table would otherwise
    // make tens of thousands of them.
    static const std::array<QString, 128> small = [] {
        std::array<QString, 128> texts;
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(i);
        return texts;
    }();
    return value >= 0 && value < int64_t(small.size()) ? small[size_t(value)] : QString::number(value);
}

CellColour SexCellColour(uint8_t sex) {
    static const CellColour male(SexTextColour(Sex::Male)), female(SexTextColour(Sex::Female)),
        other(SexTextColour(Sex::NotRecorded));
    return sex == Sex::Male ? male : sex == Sex::Female ? female : other;
}

int CellInt(const QString& text) {
    int plain = 0;
    return PlainDigits(text, plain) ? plain : text.toInt();
}

double HeirTable::ValueMatrix(int row, int col) const {
    const QString& text = RowAt(row).cells[size_t(col)];
    int plain = 0;
    if (PlainDigits(text, plain))
        return plain;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

int HeirTable::appendRow() {
    if (int(m_rows.size()) >= MaxRows)
        throw RuntimeError::overflow();
    m_rows.emplace_back();
    return int(m_rows.size());
}

void HeirTable::startRow(int row, int16_t intCategory, int16_t intGeneration, const QString& strGroup) {
    Row& r = rowForWrite(row);
    r.cells[HeirCol::Category] = CellText(intCategory);
    r.cells[HeirCol::Generation] = CellText(intGeneration);
    if (m_deepestGeneration >= 0)
        m_deepestGeneration = std::max<int>(m_deepestGeneration, intGeneration);
    r.cells[HeirCol::CoupleCode] = QStringLiteral("0");
    r.cells[HeirCol::Group] = strGroup;
    r.cells[HeirCol::Duplicate] = QStringLiteral("0");
    r.cells[HeirCol::RepresentedID] = QStringLiteral("0");
    // The build's colours, set while the row is at hand rather than in a
    // pass over a large table afterwards.
    static const CellColour group(HeirColour::Group), person(HeirColour::Person);
    r.back[HeirCol::Group] = group;
    for (int c = HeirCol::Name; c <= HeirCol::DeathText; ++c)
        r.back[size_t(c)] = person;
}

void HeirTable::SetPersonData(int32_t lngBaseID) {
    // Each build makes every kind choosable again before the decedent's own
    // limits apply, so that a change of decedent keeps no earlier limits.
    m_kinds.fill(KindRow{});
    PersonData found;
    if (m_person.GetPersonData(lngBaseID, found)) {
        m_decedent = found;
        SetInheriteeInfo(found);
    } else {
        markKindsFor(m_decedent);
    }

    m_highlightRow = -1;
    m_rows.clear();
    m_repeatedHeirs.clear();
    m_repeatedFrom = 0;
    m_deepestGeneration = 0;
    m_tiedParents = false;

    BuildIndex& index = familyIndex();
    m_index = &index;
    struct Release {
        HeirTable* table;
        ~Release() {
            table->m_index = nullptr;
            table->m_rows.ReleaseKept(); // the old table's rows this one did not take
        }
    } release{this};
    if (m_forCheck)
        keepLinesForCheck(lngBaseID, index);
    // Most families give about one row a person and one a relation.
    m_rows.reserve(index.persons.size() + index.relations.size());

    addSpouseRows(lngBaseID, index);
    addChildRows(lngBaseID, index);
    std::vector<AncestorEntry> ancestors;
    index.path.assign(1, lngBaseID);
    GetAncestorList(lngBaseID, 0, ancestors);
    addAscendantRows(ancestors, index);
    addSiblingRows(lngBaseID, ancestors, index);
    chooseDefaultKind();
    addOtherPersonRows(lngBaseID, index);

    if (Rows() > 1) {
        int16_t law = 0, cause = 0;
        GetLawType(law, cause);
        SetHeirMark(law, cause);
    }
}

// Indexing the family is most of a build of a large family; a check builds
// one decedent's table after another over a family that storing records
// leaves as it was, so the index is kept while it still holds
// (BM_WindowPersonDelete at 9000 persons: the check from 28 % to 22 % of the
// command's instructions).
HeirTable::BuildIndex& HeirTable::familyIndex() {
    std::vector<const PersonData*> persons = m_person.PersonsInOrder();
    if (!m_familyIndex || !m_familyIndex->indexes(m_person, persons)) {
        m_familyIndex.reset(); // no half-made index stays behind a failure
        auto index = std::make_unique<BuildIndex>();
        index->persons = std::move(persons);
        indexPersons(*index);
        indexRelations(*index);
        m_familyIndex = std::move(index);
    }
    m_familyIndex->startBuild();
    return *m_familyIndex;
}

void HeirTable::indexPersons(BuildIndex& index) const {
    index.ids.reserve(index.persons.size());
    for (const PersonData* person : index.persons)
        index.ids.push_back(person->id);
    index.personAt = PlacesById(index.ids);
}

// The records decide: a person with a record other than 承認 keeps his
// line, and so does every ascendant of a person with a record.
void HeirTable::keepLinesForCheck(int32_t lngBaseID, BuildIndex& index) const {
    QVector<InheritanceData> records;
    const int16_t n = m_person.GetInheritanceDataByDecedentIDExact(lngBaseID, records);
    if (n < 1 || records[0].civilLawType != CivilLawType::Current)
        return;
    const ADDate date = records[0].inheritanceDate;
    if (DescendantsByNearestDegree(CivilLawType::Current, date) || RenouncedSharesGoToCoHeirs(CivilLawType::Current, date))
        return;
    std::vector<int32_t>& kept = index.keptLines;
    std::vector<int32_t> climb;
    for (int16_t i = 0; i < n; ++i) {
        const InheritanceData& r = records[i];
        if (r.condition != InheritanceCondition::Accepted)
            kept.push_back(r.heirId);
        kept.push_back(r.representedId);
        climb.push_back(r.heirId);
    }
    // Up the parent relations from every recorded person, each person once.
    std::vector<int32_t> seen;
    while (!climb.empty()) {
        const int32_t id = climb.back();
        climb.pop_back();
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        for (const int i : index.byChild.of(id))
            for (const int32_t parent : {index.relations[size_t(i)].fatherId, index.relations[size_t(i)].motherId})
                if (parent != 0) {
                    kept.push_back(parent);
                    climb.push_back(parent);
                }
    }
    std::sort(kept.begin(), kept.end());
    index.cutLines = true;
    index.cutDate = date;
}

bool HeirTable::lineBuilt(const PersonData& person) const {
    if (!m_index || !m_index->cutLines)
        return true;
    // Alive on the date as the marking finds it: not deceased, and not born
    // after the date.
    const ADDate date = m_index->cutDate;
    const bool alive = !person.deceased && (date <= 0 || person.birth.adDate <= 0 ||
                                            CompareDate(date, person.birth.adDate) != 2);
    return !alive || std::binary_search(m_index->keptLines.begin(), m_index->keptLines.end(), person.id);
}

// Every relation, by the child's birth, with its indexes by parent and by
// child; a relation whose child is not stored brings no row.
void HeirTable::indexRelations(BuildIndex& index) const {
    index.relationsRevision = m_person.RelationsRevision();
    const std::vector<const RelationData*> all = m_person.RelationsInOrder();
    std::vector<RelationData> relations;
    std::vector<int> children;
    std::vector<int32_t> keys;
    relations.reserve(all.size());
    children.reserve(all.size());
    keys.reserve(all.size());
    for (const RelationData* each : all) {
        const RelationData& relation = *each;
        const int at = index.personAt.find(relation.childId);
        if (at < 0)
            continue;
        relations.push_back(relation);
        keys.push_back(index.person(at).birth.adDate);
        children.push_back(at);
    }
    const std::vector<int> order = ExchangeSortOrder(keys);
    index.relations.reserve(order.size());
    index.children.reserve(order.size());
    index.births.reserve(order.size());
    for (const int i : order) {
        index.relations.push_back(relations[size_t(i)]);
        index.children.push_back(children[size_t(i)]);
        index.births.push_back(keys[size_t(i)]);
    }
    index.byChild.reserve(index.relations.size());
    index.byParent.reserve(2 * index.relations.size());
    for (int i = 0; i < int(index.relations.size()); ++i) {
        const RelationData& r = index.relations[size_t(i)];
        index.byChild.add(r.childId, i);
        if (r.fatherId != 0)
            index.byParent.add(r.fatherId, i);
        if (r.motherId != 0 && r.motherId != r.fatherId)
            index.byParent.add(r.motherId, i);
    }
    index.byChild.finish();
    index.byParent.finish();
    index.byParent.keepFirstOfEachChild(index.relations, index.children, index.persons.size());
}

// Spouses, by couple code.
void HeirTable::addSpouseRows(int32_t lngBaseID, BuildIndex& index) {
    QVector<CoupleRelData> couples;
    m_person.GetCoupleRelDataByPerson(lngBaseID, couples);
    std::vector<CoupleRelData> kept;
    std::vector<const PersonData*> partners;
    for (const CoupleRelData& couple : std::as_const(couples)) {
        const int32_t partnerId = couple.husbandId == lngBaseID ? couple.wifeId : couple.husbandId;
        const PersonData* partner = index.personOf(partnerId);
        if (!partner)
            continue;
        kept.push_back(couple);
        partners.push_back(partner);
    }
    std::vector<int32_t> keys;
    for (const CoupleRelData& c : kept)
        keys.push_back(c.coupleRelCode);
    for (const int i : ExchangeSortOrder(keys)) {
        const int row = appendRow();
        startRow(row, HeirCategory::Spouse, 0, QStringLiteral("配偶者"));
        rowForWrite(row).cells[HeirCol::CoupleCode] = CellText(kept[size_t(i)].coupleRelCode);
        SetPersonRow(*partners[size_t(i)], row, HeirCategory::Spouse, 0, kept[size_t(i)].coupleRelCode);
        if (kept[size_t(i)].coupleRelCode == 1)
            index.marriedSpouses.push_back(partners[size_t(i)]->id);
    }
}

// Children, each with its line.
void HeirTable::addChildRows(int32_t lngBaseID, const BuildIndex& index) {
    if (lngBaseID == 0)
        return;
    const RelationsByPerson::Range children = index.byParent.of(lngBaseID);
    for (const int* at = children.first; at != children.last; ++at) {
        const int i = *at;
        const RelationData& r = index.relations[size_t(i)];
        const int row = appendRow();
        startRow(row, HeirCategory::Descendant, 0, QStringLiteral("1.直系卑属(子)"));
        Row& cells = rowForWrite(row);
        writeFamilyType(cells, index.byParent.familyTypeAt(at));
        SetPersonRow(index.childOf(i), row, HeirCategory::Descendant, 0, 0);
        if (lineBuilt(index.childOf(i)))
            AddDescendantRows(HeirCategory::Descendant, r.childId, Rows(), 1, DescendantDepth);
    }
}

// Ascendants, depth-first, the father's line first. A person reached along
// two lines (a grandmother who is also the father's adoptive mother) is one
// ascendant: one row, where the nearest of those lines first reaches him, on
// the fullest link by which it does.
void HeirTable::addAscendantRows(const std::vector<AncestorEntry>& ancestors, const BuildIndex& index) {
    struct Nearest {
        int16_t generation;
        int16_t familyType;
        bool written;
    };
    QHash<int32_t, Nearest> nearest;
    for (const AncestorEntry& entry : ancestors)
        for (const int32_t parentId : {entry.fatherId, entry.motherId}) {
            if (parentId < 1)
                continue;
            const auto found = nearest.find(parentId);
            if (found == nearest.end())
                nearest.insert(parentId, {entry.generation, entry.familyType, false});
            else if (entry.generation < found->generation)
                *found = {entry.generation, entry.familyType, false};
            else if (entry.generation == found->generation)
                found->familyType = FullerFamilyType(found->familyType, entry.familyType);
        }
    for (const AncestorEntry& entry : ancestors) {
        for (const int32_t parentId : {entry.fatherId, entry.motherId}) {
            const PersonData* parent = parentId < 1 ? nullptr : index.personOf(parentId);
            if (!parent)
                continue;
            Nearest& own = nearest[parentId];
            if (own.written || own.generation != entry.generation)
                continue;
            own.written = true;
            const int row = appendRow();
            startRow(row, HeirCategory::Ascendant, entry.generation, QStringLiteral("2.直系尊属(親)"));
            Row& cells = rowForWrite(row);
            cells.cells[HeirCol::FamilyType] = CellText(own.familyType);
            if (own.familyType == FamilyType::Adopted)
                cells.cells[HeirCol::Lineage] = QStringLiteral("養親");
            SetPersonRow(*parent, row, HeirCategory::Ascendant, entry.generation, 0);
        }
    }
}

// The decedent's siblings through each parent pair of the decedent, in pair
// order, each person once however many of his relations make him a sibling.
// Half blood is judged over all his relations: he is a full sibling when he
// has both parents of one of the decedent's parent pairs as his own parents,
// by birth or by adoption, and a half sibling when he shares only one. An
// unrecorded parent (id 0) is shared with nobody: a child whose father is
// unknown shares only the mother with her other children, however their
// fathers are recorded. The family type is that of his fullest sibling link.
std::vector<HeirTable::SiblingLink> HeirTable::findSiblings(int32_t lngBaseID,
                                                            const std::vector<AncestorEntry>& ancestors,
                                                            const BuildIndex& index) const {
    std::vector<SiblingLink> siblings;
    QSet<int32_t> seen;
    std::vector<int> candidates;
    for (const AncestorEntry& pair : ancestors) {
        if (pair.generation != 0)
            continue;
        candidates.clear();
        auto addChildrenOf = [&](int32_t parent) {
            const RelationsByPerson::Range found = index.byParent.of(parent);
            candidates.insert(candidates.end(), found.begin(), found.end());
        };
        if (pair.fatherId != 0)
            addChildrenOf(pair.fatherId);
        if (pair.motherId != 0 && pair.motherId != pair.fatherId)
            addChildrenOf(pair.motherId);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (const int i : candidates) {
            const RelationData& r = index.relations[size_t(i)];
            if (r.childId == lngBaseID)
                continue;
            const bool sameFather = r.fatherId == pair.fatherId && r.fatherId >= 1;
            const bool sameMother = r.motherId == pair.motherId && r.motherId >= 1;
            if (!sameFather && !sameMother)
                continue;
            if (!seen.contains(r.childId)) {
                seen.insert(r.childId);
                siblings.push_back({i, 1, r.familyType});
            }
        }
    }
    // Over all the sibling's relations: the parents he shares, and the link.
    for (SiblingLink& s : siblings) {
        const RelationsByPerson::Range own = index.byChild.of(index.relations[size_t(s.relation)].childId);
        bool first = true;
        for (const AncestorEntry& pair : ancestors) {
            if (pair.generation != 0)
                continue;
            bool father = false, mother = false;
            for (const int i : own) {
                const RelationData& r = index.relations[size_t(i)];
                const bool sameFather = r.fatherId == pair.fatherId && r.fatherId >= 1;
                const bool sameMother = r.motherId == pair.motherId && r.motherId >= 1;
                if (!sameFather && !sameMother)
                    continue;
                father = father || sameFather;
                mother = mother || sameMother;
                s.familyType = first ? r.familyType : FullerFamilyType(s.familyType, r.familyType);
                first = false;
            }
            if (father && mother)
                s.half = 0;
        }
    }
    return siblings;
}

// Siblings by birth, each with its line.
void HeirTable::addSiblingRows(int32_t lngBaseID, const std::vector<AncestorEntry>& ancestors,
                               const BuildIndex& index) {
    const std::vector<SiblingLink> siblings = findSiblings(lngBaseID, ancestors, index);
    std::vector<int32_t> keys;
    keys.reserve(siblings.size());
    for (const SiblingLink& s : siblings)
        keys.push_back(index.childOf(s.relation).birth.adDate);
    std::vector<int32_t> married = index.marriedSpouses;
    std::sort(married.begin(), married.end());
    for (const int k : ExchangeSortOrder(keys)) {
        const SiblingLink& s = siblings[size_t(k)];
        const PersonData& sibling = index.childOf(s.relation);
        const int row = appendRow();
        startRow(row, HeirCategory::Sibling, 0, QStringLiteral("3.兄弟姉妹"));
        Row& cells = rowForWrite(row);
        cells.cells[HeirCol::FamilyType] = CellText(s.familyType);
        cells.cells[HeirCol::HalfSibling] = CellText(s.half);
        if (s.half == 1)
            cells.cells[HeirCol::Lineage] = QStringLiteral("腹違い");
        else if (s.familyType == FamilyType::Illegitimate)
            cells.cells[HeirCol::Lineage] = QStringLiteral("非嫡出");
        const bool duplicate = std::binary_search(married.begin(), married.end(), sibling.id);
        cells.cells[HeirCol::Duplicate] = duplicate ? QStringLiteral("1") : QStringLiteral("0");
        SetPersonRow(sibling, row, HeirCategory::Sibling, 0, 0);
        if (lineBuilt(sibling))
            AddDescendantRows(HeirCategory::Sibling, sibling.id, Rows(), 1, SiblingLineDepth);
    }
}

// Every other stored person, hidden.
void HeirTable::addOtherPersonRows(int32_t lngBaseID, const BuildIndex& index) {
    // Taken before these rows mark their own persons: records sharing an id
    // all get a row when the id had none.
    const std::vector<bool> listed = index.listed;
    // A table for a check needs the rows its records go into, and no other.
    std::vector<int32_t> heirs;
    if (m_forCheck) {
        QVector<InheritanceData> records;
        m_person.GetInheritanceDataByDecedentIDExact(lngBaseID, records);
        for (const InheritanceData& r : std::as_const(records))
            heirs.push_back(r.heirId);
        std::sort(heirs.begin(), heirs.end());
    }
    for (const PersonData* each : index.persons) {
        const PersonData& person = *each;
        // A check's few heirs are asked first: most persons end there.
        if (m_forCheck && !std::binary_search(heirs.begin(), heirs.end(), person.id))
            continue;
        if (person.id == lngBaseID || listed[size_t(index.personAt.find(person.id))])
            continue;
        const int row = appendRow();
        startRow(row, HeirCategory::Other, 0, QStringLiteral("その他"));
        SetPersonRow(person, row, HeirCategory::Other, 0, 0);
        rowForWrite(row).hidden = true;
    }
}

// The default kind and date: the decedent's first stored record decides,
// else retirement, a death before the current law, or the current law.
void HeirTable::chooseDefaultKind() {
    QVector<InheritanceData> records;
    const int16_t n = m_person.GetInheritanceDataByDecedentIDExact(m_decedent.id, records);
    int kind = HeirKind::Current;
    ADDate date = m_inhDate;
    QString text = m_inhDateText;
    if (m_decedent.id >= 1 && n > 0) {
        kind = KindRowOfRecord(records[0]);
        date = records[0].inheritanceDate;
        text = m_calendar.ConvDateStrCode(date, DateStrType::Aligned);
    } else if (m_decedent.retired) {
        kind = HeirKind::HouseRetire;
        date = m_decedent.retirement.adDate;
        text = m_calendar.ConvDateDataStr(m_decedent.retirement, QStringLiteral("1"));
    } else if (m_decedent.deceased && m_decedent.death.adDate >= 1 &&
               m_decedent.death.adDate < CivilLawDate::CurrentLawFrom) {
        kind = HeirKind::HouseDeath;
        // The date stays the death date the panel has just set.
    } else {
        kind = HeirKind::Current;
        date = m_decedent.deceased ? m_decedent.death.adDate : 0;
        text = m_decedent.deceased ? m_calendar.ConvDateDataStr(m_decedent.death, QStringLiteral("1")) : QString();
    }
    SelectKindRow(kind);
    m_inhDate = date;
    m_inhDateText = text;
    m_illegitimateHalf = IllegitimateHalfByDate(m_inhDate);
}

void HeirTable::SetInheriteeInfo(const PersonData& person) {
    m_panel.personKana = VbText::trim(person.surnameKana + QLatin1Char(' ') + person.givenNameKana);
    m_panel.personName = VbText::trim(person.surname + QStringLiteral("　") + person.givenName);
    m_panel.sex = person.sex == Sex::Male     ? QStringLiteral("男")
                  : person.sex == Sex::Female ? QStringLiteral("女")
                                              : QString();
    m_panel.sexColour = SexTextColour(person.sex);
    m_panel.condition = QStringLiteral("出生：") +
                        (person.birth.adDate < 1 ? QStringLiteral(" -- ")
                                                 : m_calendar.ConvDateDataStr(person.birth, QStringLiteral("1")));
    QString line;
    if (person.deceased) {
        line += QStringLiteral("  死亡：");
        if (person.death.adDate < 1) {
            line += QStringLiteral(" -- ");
        } else {
            const QString text = m_calendar.ConvDateDataStr(person.death, QStringLiteral("1"));
            line += text;
            m_inhDate = person.death.adDate;
            m_inhDateText = text;
        }
    }
    if (person.retired) {
        line += QStringLiteral("  隠居：");
        line += person.retirement.adDate < 1 ? QStringLiteral(" -- ")
                                             : m_calendar.ConvDateDataStr(person.retirement, QStringLiteral("1"));
    }
    m_panel.condition2 = VbText::trim(line);
    markKindsFor(person);
}

// The old-law kinds apply only to a decedent born before the current law,
// and marriage into a female head's house only to a woman.
void HeirTable::markKindsFor(const PersonData& person) {
    auto takeOut = [this](int row) {
        m_kinds[size_t(row - 1)].choosable = false;
        m_kinds[size_t(row - 1)].grey = true;
    };
    if (person.birth.adDate < CivilLawDate::CurrentLawFrom) {
        if (person.sex != Sex::Female)
            takeOut(HeirKind::HouseMarriage);
    } else {
        for (int row = HeirKind::HouseDeath; row <= HeirKind::Estate; ++row)
            takeOut(row);
    }
}

bool HeirTable::SetPersonRow(const PersonData& person, int row, int16_t intCategory, int16_t intGeneration,
                             int16_t intCoupleCode) {
    Row& r = rowForWrite(row);
    r.cells[HeirCol::PersonID] = CellText(person.id);
    if (m_index)
        if (const int at = m_index->personAt.find(person.id); at >= 0)
            m_index->listed[size_t(at)] = true;
    r.cells[HeirCol::Sex] = CellText(person.sex);
    r.cells[HeirCol::Birth] = CellText(person.birth.adDate);
    r.cells[HeirCol::Deceased] = CellText(person.deceased);
    if (person.deceased && person.death.adDate >= 1)
        r.cells[HeirCol::Death] = CellText(person.death.adDate);
    if (m_forCheck)
        return true;
    r.cells[HeirCol::Name] = NameText(RelationLabel(person, m_decedent, intCategory, intGeneration, intCoupleCode),
                                      person.surname, person.givenName);
    r.fore[HeirCol::Name] = SexCellColour(person.sex);
    r.cells[HeirCol::BirthText] = person.birth.adDate < 1
                                      ? QStringLiteral("不明")
                                      : m_calendar.ConvDateDataStr(person.birth, QStringLiteral("1"));
    if (person.deceased)
        r.cells[HeirCol::DeathText] = person.death.adDate < 1
                                          ? QStringLiteral("不明")
                                          : m_calendar.ConvDateDataStr(person.death, QStringLiteral("1"));
    return true;
}

int16_t HeirTable::AddDescendantRows(int16_t intCategory, int32_t lngParentID, int lngRow, int16_t intGeneration,
                                     int16_t intDepth) {
    Q_UNUSED(lngRow); // rows are always appended at the end, which is lngRow
    if (intDepth <= 0 || !m_index)
        return 0;
    const QString group = m_rows.empty() ? QString() : m_rows.back().cells[HeirCol::Group];
    if (lngParentID == 0 || m_index->byParent.of(lngParentID).empty())
        return 0;
    const std::vector<LineRow> line = descendantLine(lngParentID, intDepth);
    // The parent of each level's rows: the child written last one level up.
    std::vector<int32_t> parentAt(static_cast<size_t>(intDepth), 0);
    parentAt[0] = lngParentID;
    for (const LineRow& visit : line) {
        const size_t level = size_t(visit.level);
        const RelationData& r = m_index->relations[size_t(visit.relation)];
        if (level + 1 < parentAt.size())
            parentAt[level + 1] = r.childId;
        const int row = appendRow();
        const int16_t generation = int16_t(intGeneration + visit.level);
        startRow(row, intCategory, generation, group);
        Row& cells = rowForWrite(row);
        writeFamilyType(cells, visit.familyType);
        cells.cells[HeirCol::RepresentedID] = CellText(parentAt[level]);
        SetPersonRow(m_index->childOf(visit.relation), row, intCategory, generation, 0);
    }
    return int16_t(line.size());
}

std::vector<HeirTable::LineRow> HeirTable::descendantLine(int32_t lngParentID, int16_t intDepth) const {
    // Depth first, each child followed by its own line, down to intDepth
    // levels; a child with id 0 has no line.
    struct Open {
        const int* next;
        const int* last;
        int16_t level;
    };
    std::vector<LineRow> line;
    std::vector<Open> open;
    const RelationsByPerson::Range first = m_index->byParent.of(lngParentID);
    open.push_back({first.first, first.last, 0});
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.last) {
            open.pop_back();
            continue;
        }
        const int16_t familyType = m_index->byParent.familyTypeAt(top.next);
        const int relation = *top.next++;
        const int16_t level = top.level;
        line.push_back({relation, level, familyType});
        const int32_t child = m_index->relations[size_t(relation)].childId;
        if (level + 1 >= intDepth || child == 0 || !lineBuilt(m_index->childOf(relation)))
            continue;
        const RelationsByPerson::Range below = m_index->byParent.of(child);
        if (!below.empty())
            open.push_back({below.first, below.last, int16_t(level + 1)});
    }
    return line;
}

bool HeirTable::GetAncestorList(int32_t lngPersonID, int16_t intGeneration, std::vector<AncestorEntry>& list) {
    if (!m_index)
        return false;
    const RelationsByPerson::Range found = m_index->byChild.of(lngPersonID);
    if (found.empty())
        return false;
    if (found.last - found.first > 1)
        if (const PersonData* child = m_index->personOf(lngPersonID); child && child->birth.adDate > 0)
            m_tiedParents = true;
    std::vector<int32_t> parents;
    for (const int i : found) {
        const RelationData& r = m_index->relations[size_t(i)];
        if (list.size() >= size_t(MaxRows))
            throw RuntimeError::overflow();
        list.push_back({r.fatherId, r.motherId, r.familyType, intGeneration});
        if (r.fatherId >= 1)
            parents.push_back(r.fatherId);
        if (r.motherId >= 1)
            parents.push_back(r.motherId);
    }
    if (intGeneration + 1 >= AncestorGenerations)
        return true;
    std::vector<int32_t>& path = m_index->path;
    for (const int32_t parent : parents) {
        // A parent already on the way up closes a loop in the relations.
        if (std::find(path.begin(), path.end(), parent) != path.end())
            continue;
        path.push_back(parent);
        GetAncestorList(parent, int16_t(intGeneration + 1), list);
        path.pop_back();
    }
    return true;
}

void HeirTable::GetLawType(int16_t& intLaw, int16_t& intCause) const {
    switch (m_kindRow) {
    case HeirKind::HouseDeath:
        intLaw = CivilLawType::OldHouse;
        intCause = InheritanceCause::Death;
        break;
    case HeirKind::HouseRetire:
        intLaw = CivilLawType::OldHouse;
        intCause = InheritanceCause::Retirement;
        break;
    case HeirKind::HouseMarriage:
        intLaw = CivilLawType::OldHouse;
        intCause = InheritanceCause::MarriageIntoHouse;
        break;
    case HeirKind::HouseOther:
        intLaw = CivilLawType::OldHouse;
        intCause = InheritanceCause::Other;
        break;
    case HeirKind::Estate:
        intLaw = CivilLawType::OldEstate;
        intCause = InheritanceCause::Death;
        break;
    default:
        intLaw = CivilLawType::Current;
        intCause = InheritanceCause::Death;
        break;
    }
}

bool HeirTable::SelectKindRow(int row) {
    if (row < 1 || row > HeirKind::Count || !Kind(row).choosable)
        return false;
    if (row == m_kindRow)
        return true;
    m_kindRow = row;
    KindChanged(row);
    return true;
}

void HeirTable::LoadInheritanceData(const QVector<InheritanceData>& records, int16_t intCount) {
    if (intCount < 1 || records.isEmpty())
        return;
    const int count = std::min<int>(intCount, int(records.size()));
    const InheritanceData& first = records[0];
    const int kind = KindRowOfRecord(first);
    if (kind >= HeirKind::HouseDeath)
        m_kinds[size_t(kind - 1)].choosable = true; // its grey text stays
    SelectKindRow(kind);
    int16_t cause = InheritanceCause::Death;
    if (first.inheritanceCause == InheritanceCause::Retirement ||
        first.inheritanceCause == InheritanceCause::MarriageIntoHouse)
        cause = first.inheritanceCause;
    m_inhDate = first.inheritanceDate;
    m_inhDateText = m_calendar.ConvDateStrCode(m_inhDate, DateStrType::Aligned);

    // Rows of each heir, so that a record finds its row without a scan.
    QHash<int32_t, std::vector<int>> rowsOf;
    for (int row = 1; row < Rows(); ++row)
        rowsOf[CellInt(RowAt(row).cells[HeirCol::PersonID])].push_back(row);
    auto put = [this](int row, const InheritanceData& record) {
        Row& r = rowForWrite(row);
        r.cells[HeirCol::RecordID] = CellText(record.id);
        r.cells[HeirCol::HeirType] = CellText(record.inheritanceKind);
        r.cells[HeirCol::Condition] = CellText(record.condition);
        r.cells[HeirCol::Share] = record.share;
        r.hidden = false;
    };
    // Two records of the same heir, category and represented person (stored
    // when a sibling had a row for each parent pair) never share one row:
    // the later one goes to another row of the person, else to a copy of
    // his row (see RepeatedHeirs).
    m_repeatedHeirs.clear();
    m_repeatedFrom = 0;
    std::vector<int> setAside;
    for (int i = 0; i < count; ++i) {
        const InheritanceData& record = records[i];
        bool placed = false;
        for (const int row : rowsOf.value(record.heirId)) {
            const Row& r = RowAt(row);
            if (ValueMatrix(row, HeirCol::Category) == record.heirCategory &&
                ValueMatrix(row, HeirCol::RepresentedID) == record.representedId &&
                r.cells[HeirCol::RecordID].isEmpty()) {
                put(row, record);
                placed = true;
                break;
            }
        }
        if (!placed)
            setAside.push_back(i);
    }
    for (const int i : setAside) {
        const InheritanceData& record = records[i];
        const std::vector<int> own = rowsOf.value(record.heirId);
        const auto free =
            std::find_if(own.begin(), own.end(), [&](int row) { return ValueMatrix(row, HeirCol::RecordID) == 0; });
        if (free != own.end()) {
            put(*free, record);
            continue;
        }
        if (own.empty())
            continue;
        int source = own.front();
        for (const int row : own)
            if (ValueMatrix(row, HeirCol::Category) == record.heirCategory &&
                ValueMatrix(row, HeirCol::RepresentedID) == record.representedId) {
                source = row;
                break;
            }
        const Row copy = RowAt(source);
        const int row = appendRow();
        rowForWrite(row) = copy;
        if (m_repeatedFrom == 0)
            m_repeatedFrom = row;
        put(row, record);
        m_repeatedHeirs.push_back(record.heirId);
    }
    SetHeirMark(first.civilLawType, cause);
}

void HeirTable::DropRepeatedRows() {
    if (m_repeatedFrom > 0 && m_repeatedFrom < Rows())
        SetRows(m_repeatedFrom);
    m_repeatedFrom = 0;
}

QVector<InheritanceData> HeirTable::BuildRecords() const {
    int16_t law = 0, cause = 0;
    GetLawType(law, cause);
    QVector<InheritanceData> records;
    for (int row = 1; row < Rows(); ++row) {
        if (ValueMatrix(row, HeirCol::HeirType) <= 0)
            continue;
        InheritanceData record;
        record.DataVersion = DataVersion::Current;
        record.id = int32_t(ValueMatrix(row, HeirCol::RecordID));
        record.decedentId = m_decedent.id;
        record.heirId = int32_t(ValueMatrix(row, HeirCol::PersonID));
        record.civilLawType = uint8_t(law);
        record.inheritanceCause = uint8_t(cause);
        record.inheritanceKind = int16_t(ValueMatrix(row, HeirCol::HeirType));
        record.condition = int16_t(ValueMatrix(row, HeirCol::Condition));
        record.inheritanceDate = m_inhDate;
        if (record.condition == InheritanceCondition::Accepted || record.condition == InheritanceCondition::Divided)
            record.share = TextMatrix(row, HeirCol::Share);
        record.heirCategory = int16_t(ValueMatrix(row, HeirCol::Category));
        record.representedId = int32_t(ValueMatrix(row, HeirCol::RepresentedID));
        if (records.size() >= MaxRows)
            throw RuntimeError::overflow();
        records.append(record);
    }
    return records;
}

void HeirTable::ShowUnknown(bool blnShow) {
    for (Row& r : m_rows) {
        if (CellInt(r.cells[HeirCol::Category]) != HeirCategory::Other)
            continue;
        bool ok = false;
        const double type = r.cells[HeirCol::HeirType].trimmed().toDouble(&ok);
        r.hidden = (ok && type > 0) ? false : !blnShow;
    }
}
