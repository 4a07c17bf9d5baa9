#include "mainwindow/PersonGrid.h"

#include "common/modQuorvane_canvas.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <utility>

namespace {

const QColor CurrentRowColor(255, 255, 128); // &H80FFFF
constexpr int IdCol = 0;
constexpr int NameCol = 1;
constexpr int RelationCol = 2;
constexpr int MarkCol = 3;


// Sets the flag for the duration of a move the program makes.
class IgnoreScope {
public:
    explicit IgnoreScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~IgnoreScope() { m_flag = false; }
    IgnoreScope(const IgnoreScope&) = delete;
    IgnoreScope& operator=(const IgnoreScope&) = delete;

private:
    bool& m_flag;
};

// A person's row: id, kanji name, "被相続人" or the relation name, "代" for a
// representative, text colour by sex.
QString kanjiName(const PersonData& person) {
    return (person.surname + QStringLiteral("　") + person.givenName).trimmed();
}
QString relationText(const PersonData& person) {
    return person.isDecedent == 1 ? QStringLiteral("被相続人") : person.relationName;
}
QString representativeMark(const PersonData& person) {
    return person.representative != 0 ? QStringLiteral("代") : QString();
}

GridRowData personRowData(const PersonData& person) {
    GridRowData row;
    row.texts.reserve(4);
    row.texts << QString::number(person.id) << kanjiName(person) << relationText(person)
              << representativeMark(person);
    row.foreColor = SexTextColour(person.sex);
    return row;
}

// Whether `shown` is the kanji name kanjiName() would build, compared in
// place: the surname, an ideographic space and the given name, without the
// white space at either end of the whole.
bool showsKanjiName(const QString& shown, const PersonData& person) {
    const QChar gap(0x3000);
    const qsizetype surname = person.surname.size();
    const qsizetype length = surname + 1 + person.givenName.size();
    auto at = [&](qsizetype i) {
        return i < surname ? person.surname[i] : i == surname ? gap : person.givenName[i - surname - 1];
    };
    qsizetype first = 0, end = length;
    while (first < end && at(first).isSpace())
        ++first;
    while (end > first && at(end - 1).isSpace())
        --end;
    // An empty name is rare: rewritten, it keeps the null or empty text kanjiName() gives.
    if (first == end || shown.size() != end - first)
        return false;
    for (qsizetype i = first; i < end; ++i)
        if (shown[i - first] != at(i))
            return false;
    return true;
}

// Whether `shown` is the id as QString::number writes it.
bool showsId(const QString& shown, int32_t id) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, id);
    return shown == QLatin1StringView(digits, written.ptr - digits);
}

// Whether the row already shows the person as personRowData would write
// it: a renewal of every box sends every person, and most rows stay as they
// were. Compared in place, with no text built.
bool rowShows(const GridControl& grid, int32_t row, const PersonData& person) {
    const int texts = std::min(4, grid.cols());
    auto same = [&](int col, const QString& text) {
        if (col >= texts)
            return true;
        const QString shown = grid.textMatrix(row, col);
        return shown.isNull() == text.isNull() && shown == text;
    };
    if (!same(RelationCol, relationText(person)) || !same(MarkCol, representativeMark(person)))
        return false;
    if (NameCol < texts && !showsKanjiName(grid.textMatrix(row, NameCol), person))
        return false;
    if (IdCol < texts && !showsId(grid.textMatrix(row, IdCol), person.id))
        return false;
    const QColor colour = SexTextColour(person.sex);
    for (int col = 0; col < grid.cols(); ++col)
        if (grid.cellForeColor(row, col) != colour)
            return false;
    return true;
}

} // namespace

int32_t PersonGrid::Rows() const { return m_grid->rows(); }

void PersonGrid::SetRows(int32_t lngRows) { m_grid->setRows(lngRows); }

void PersonGrid::SetRedraw(bool blnRedraw) { m_grid->setRedraw(blnRedraw ? 1 : 0); }

bool PersonGrid::DgSetPersonRow(int32_t lngRow, const PersonData& person) {
    if (lngRow <= 0 || lngRow >= m_grid->rows())
        return false;
    m_grid->setRowData(lngRow, personRowData(person));
    return true;
}

int32_t PersonGrid::PersonIdAt(int32_t lngRow) const {
    return static_cast<int32_t>(m_grid->valueMatrix(lngRow, IdCol));
}

int32_t PersonGrid::AppendPerson(const PersonData& person) {
    const int32_t row = m_grid->rows();
    m_grid->setRows(row + 1);
    DgSetPersonRow(row, person);
    return row;
}

void PersonGrid::DgSetPersonRows(const QVector<PersonData>& persons) {
    m_grid->beginUpdate(); // one repaint for the batch
    if (HoldsInOrder(persons)) {
        // Every person, row by row (a renewal of every box): no look-up.
        for (int32_t i = 0; i < persons.size(); ++i)
            if (!rowShows(*m_grid, i + 1, persons[i]))
                DgSetPersonRow(i + 1, persons[i]);
    } else {
        QHash<int32_t, int32_t> rowOf;
        for (int32_t row = m_grid->rows() - 1; row >= 1; --row)
            rowOf.insert(PersonIdAt(row), row); // the first row with the id wins
        for (const PersonData& person : persons) {
            const auto it = rowOf.constFind(person.id);
            if (it != rowOf.constEnd() && !rowShows(*m_grid, *it, person))
                DgSetPersonRow(*it, person);
        }
    }
    m_grid->endUpdate();
}

bool PersonGrid::HoldsInOrder(const QVector<PersonData>& persons) const {
    // The store's ids are unique, so rows that hold them one for one each
    // are also the first row with their id.
    if (m_grid->rows() - 1 != persons.size())
        return false;
    for (int32_t i = 0; i < persons.size(); ++i)
        if (PersonIdAt(i + 1) != persons[i].id)
            return false;
    return true;
}

int32_t PersonGrid::DgFindPersonRow(int32_t lngPersonID) const {
    for (int32_t row = 1; row < m_grid->rows(); ++row)
        if (PersonIdAt(row) == lngPersonID)
            return row;
    return -1;
}

void PersonGrid::Fill(const CPerson& store) {
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    SetRedraw(false);
    SetRows(persons.size() + 1);
    QVector<GridRowData> rows;
    rows.reserve(persons.size());
    for (const PersonData& person : std::as_const(persons)) // read only: the store's list stays shared
        rows.append(personRowData(person));
    m_grid->setRowsData(1, rows);
    SetRedraw(true);
}

void PersonGrid::Clear() { SetRows(1); }

void PersonGrid::SelectRow(int32_t lngRow) {
    IgnoreScope ignore(m_ignoreRowChange);
    m_grid->setRow(lngRow);
    m_grid->showCell(lngRow, NameCol);
}

void PersonGrid::ShowSelectedPerson(int32_t lngPersonID) {
    if (lngPersonID > 0 && CurrentPersonID() == lngPersonID)
        return;
    const int32_t row = lngPersonID > 0 ? DgFindPersonRow(lngPersonID) : -1;
    if (row >= 1) {
        SelectRow(row);
        return;
    }
    if (m_grid->row() < 1)
        return;
    IgnoreScope ignore(m_ignoreRowChange);
    m_grid->setRow(-1);
}

int32_t PersonGrid::CurrentPersonID() const {
    const int row = m_grid->row();
    return row >= 1 && row < m_grid->rows() ? PersonIdAt(row) : 0;
}

int32_t PersonGrid::RowChange() {
    const int last = m_grid->cols() - 1;
    if (m_grid->rows() > 1)
        m_grid->setCellBackColor(1, 0, m_grid->rows() - 1, last, m_grid->backColor());
    const int row = m_grid->row();
    if (row < 1)
        return 0;
    m_grid->setCellBackColor(row, 0, row, last, CurrentRowColor);
    if (m_ignoreRowChange)
        return 0;
    return PersonIdAt(row);
}

bool PersonGrid::MoveCurrentPerson(int16_t intIndex, CPerson& store) {
    const int row = m_grid->row();
    if (row <= 0)
        return false;
    int neighbour = 0;
    if (intIndex == 1) {
        if (row > m_grid->rows() - 2)
            return false;
        neighbour = row + 1;
    } else {
        if (row < 2)
            return false;
        neighbour = row - 1;
    }
    store.ChangePersonOrder(PersonIdAt(row), PersonIdAt(neighbour));
    IgnoreScope ignore(m_ignoreRowChange);
    m_grid->moveRow(row, neighbour);
    m_grid->setRow(neighbour);
    m_grid->showCell(row, NameCol);
    return true;
}
