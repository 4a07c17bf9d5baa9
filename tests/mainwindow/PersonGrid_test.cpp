// The person grid: rows from the store, colours, the current-row mark, row
// changes by the user and by the program, and the order buttons.
#include "mainwindow/PersonGrid.h"

#include "common/modQuorvane_canvas.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Gives each test a five-person store and a grid filled from it. Person i sits in grid row i + 1,
// because row 0 is the header, so m_ids[3] belongs to row 4.
class PersonGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_grid.setFixedRows(1);
        m_grid.setCols(4);
        m_grid.setRows(1);
        // Connected before Fill, so any signal raised while filling is recorded too. A test
        // therefore reads the last entry or clears m_selected before the step it judges.
        QObject::connect(&m_grid, &GridControl::rowChange, [this] { m_selected.push_back(m_persons.RowChange()); });
        const char* const names[] = {"一", "二", "三", "四", "五"};
        for (int i = 0; i < 5; ++i) {
            PersonData p;
            p.surname = QStringLiteral("山田");
            p.givenName = QString::fromUtf8(names[i]);
            p.sex = uint8_t(i % 3); // 0, 1, 2, 0, 1
            p.relationName = QStringLiteral("子");
            // Index 1 becomes row 2 and index 2 becomes row 3, the rows where the tests look for
            // 被相続人 and 代.
            p.isDecedent = i == 1 ? 1 : 0;
            p.representative = i == 2 ? 1 : 0;
            m_ids.push_back(m_store.AddPersonData(p));
        }
        m_persons.Fill(m_store);
    }

    // The ids as the store lists them, to be compared with gridOrder() after a move: both must
    // change together.
    std::vector<int32_t> storeOrder() const {
        QVector<PersonData> all;
        m_store.GetPersonDataAll(all);
        std::vector<int32_t> ids;
        for (const PersonData& p : all)
            ids.push_back(p.id);
        return ids;
    }
    // Column 0 holds the person id as text. Reading starts at row 1 to pass over the header.
    std::vector<int32_t> gridOrder() const {
        std::vector<int32_t> ids;
        for (int row = 1; row < m_grid.rows(); ++row)
            ids.push_back(m_grid.textMatrix(row, 0).toInt());
        return ids;
    }

    GridControl m_grid;
    // Declared before m_persons because members are initialised in declaration order and
    // PersonGrid's constructor takes both the grid and this flag.
    bool m_ignore = false;
    PersonGrid m_persons{&m_grid, m_ignore};
    CPerson m_store;
    std::vector<int32_t> m_ids;
    std::vector<int32_t> m_selected;
};

TEST_F(PersonGridTest, RowsTextsAndColours) {
    ASSERT_EQ(m_grid.rows(), 6);
    EXPECT_EQ(gridOrder(), m_ids);
    EXPECT_EQ(m_grid.textMatrix(1, 1), QStringLiteral("山田　一"));
    EXPECT_EQ(m_grid.textMatrix(1, 2), QStringLiteral("子"));
    // This person's stored relation is 子 like the others'; the decedent flag takes its place in
    // the column.
    EXPECT_EQ(m_grid.textMatrix(2, 2), QStringLiteral("被相続人"));
    EXPECT_EQ(m_grid.textMatrix(3, 3), QStringLiteral("代"));
    EXPECT_EQ(m_grid.textMatrix(1, 3), QString());
    // Sex runs 0, 1, 2 down rows 1 to 3, giving black, blue and red. Each check reads a different
    // column, since the colour belongs to the whole row.
    EXPECT_EQ(m_grid.cellForeColor(1, 3), QColor(0, 0, 0));
    EXPECT_EQ(m_grid.cellForeColor(2, 0), QColor(0, 0, 192));
    EXPECT_EQ(m_grid.cellForeColor(3, 1), QColor(192, 0, 0));
    PersonData p;
    // Row 0 is the header and row 6 is one past the last person. Both are refused, and the row
    // count below shows that no row was added.
    EXPECT_FALSE(m_persons.DgSetPersonRow(0, p));
    EXPECT_FALSE(m_persons.DgSetPersonRow(6, p));
    EXPECT_EQ(m_grid.rows(), 6);
    EXPECT_EQ(m_persons.DgFindPersonRow(m_ids[3]), 4);
    EXPECT_EQ(m_persons.DgFindPersonRow(999), -1);
    m_persons.Clear();
    EXPECT_EQ(m_grid.rows(), 1);
}

TEST_F(PersonGridTest, UserAndProgramRowChanges) {
    m_grid.setRow(2);
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(m_selected.empty());
    EXPECT_EQ(m_selected.back(), m_ids[1]);
    EXPECT_EQ(m_grid.cellBackColor(2, 3), QColor(255, 255, 128));

    m_selected.clear();
    // The move still raises rowChange, so an entry is recorded, but its id is 0. The highlight
    // follows the move all the same, and row 2 gets the plain back colour again.
    m_persons.SelectRow(4);
    EXPECT_FALSE(m_ignore);
    ASSERT_FALSE(m_selected.empty());
    EXPECT_EQ(m_selected.back(), 0); // the program's move selects nothing
    EXPECT_EQ(m_grid.cellBackColor(4, 0), QColor(255, 255, 128));
    EXPECT_EQ(m_grid.cellBackColor(2, 3), m_grid.backColor());
}

TEST_F(PersonGridTest, OrderButtons) {
    struct Case {
        const char* what;
        int current;
        int16_t index;
        bool moves;
        int newCurrent;
    };
    // Index 0 moves up and 1 moves down. The store keeps its order from case to case: from a b c d
    // e, down on row 3 gives a b d c e, then up on row 3 gives a d b c e.
    const std::vector<Case> cases = {
        {"up on the first row", 1, 0, false, 1},
        {"down on the last row", 5, 1, false, 5},
        {"down on row 3", 3, 1, true, 4},
        {"up on row 3", 3, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled so that grid and store start each case in the same order.
        m_persons.Fill(m_store);
        m_grid.setRow(c.current);
        const std::vector<int32_t> before = storeOrder();
        const int32_t moved = before[size_t(c.current - 1)];
        m_selected.clear();
        EXPECT_EQ(m_persons.MoveCurrentPerson(c.index, m_store), c.moves);
        EXPECT_FALSE(m_ignore);
        EXPECT_EQ(m_grid.row(), c.newCurrent);
        std::vector<int32_t> expected = before;
        // A refused move leaves expected equal to before, so the same checks prove that nothing
        // changed.
        if (c.moves)
            std::swap(expected[size_t(c.current - 1)], expected[size_t(c.newCurrent - 1)]);
        EXPECT_EQ(storeOrder(), expected);
        EXPECT_EQ(gridOrder(), expected);
        EXPECT_EQ(m_grid.textMatrix(c.newCurrent, 0).toInt(), moved);
        // An empty list passes as well; what fails is an entry with a person's id.
        for (int32_t id : m_selected)
            EXPECT_EQ(id, 0); // the move never reselects
    }
}

// A batch of changed persons rewrites each person's row found by its id (the
// first row holding it), passes over persons without a row and leaves the
// other rows alone; a new person gets a new last row.
TEST_F(PersonGridTest, ChangedPersonsRewriteTheirRowsById) {
    // Row 4 still shows the fourth person's texts, so a rewrite that reached this duplicate would
    // replace its 子.
    m_grid.setTextMatrix(4, 0, QString::number(m_ids[0])); // a second row with the first id
    const QString untouched = m_grid.textMatrix(2, 2);
    QVector<PersonData> changed;
    for (int32_t id : {m_ids[0], 9999, m_ids[2]}) {
        PersonData p;
        m_store.GetPersonData(id, p);
        // Set by hand because 9999 is not in the store, yet the batch must carry a person with
        // that id.
        p.id = id;
        p.relationName = QStringLiteral("長男");
        changed.push_back(p);
    }
    m_persons.DgSetPersonRows(changed);
    EXPECT_EQ(m_grid.textMatrix(1, 2), QStringLiteral("長男"));
    EXPECT_EQ(m_grid.textMatrix(3, 2), QStringLiteral("長男"));
    EXPECT_EQ(m_grid.textMatrix(2, 2), untouched);
    EXPECT_EQ(m_grid.textMatrix(4, 2), QStringLiteral("子")) << "only the first row with an id is its row";
    EXPECT_EQ(m_grid.rows(), 6) << "a person without a row gets none";

    PersonData added;
    added.id = 77;
    added.surname = QStringLiteral("佐藤");
    // With the header and five persons in rows 0 to 5, the new row is number 6 and the count
    // becomes 7.
    EXPECT_EQ(m_persons.AppendPerson(added), 6);
    EXPECT_EQ(m_grid.rows(), 7);
    EXPECT_EQ(m_grid.textMatrix(6, 0), QStringLiteral("77"));
}

// Every person at once, as a renewal of every box sends them: in the rows'
// own order and in any other order alike, each row takes its own person's
// texts and colour, whichever of them changed, and the rows keep their order.
TEST_F(PersonGridTest, EveryPersonRewritesTheirOwnRowInAnyOrder) {
    struct Case {
        const char* what;
        bool reversed;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(PersonData&);
    };
    const Case cases[] = {
        {"relation names, in row order", false, [](PersonData& p) { p.relationName += QStringLiteral("の子"); }},
        {"relation names, reversed", true, [](PersonData& p) { p.relationName += QStringLiteral("の孫"); }},
        {"sex only: the colour", false, [](PersonData& p) { p.sex = uint8_t((p.sex + 1) % 3); }},
        {"given name only", true, [](PersonData& p) { p.givenName += QStringLiteral("郎"); }},
        {"representative only", false, [](PersonData& p) { p.representative = p.representative ? 0 : 1; }},
        {"given name emptied: no gap after the surname", false, [](PersonData& p) { p.givenName.clear(); }},
        {"surname with a space before it", true, [](PersonData& p) { p.surname.prepend(QStringLiteral(" ")); }},
        {"nothing", false, [](PersonData&) {}},
    };
    // Read once, outside the loop, so the changes add up: 子 becomes 子の子, then 子の子の孫. The store
    // itself is not updated; the grid learns of the changes from the batch alone.
    QVector<PersonData> all;
    m_store.GetPersonDataAll(all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (PersonData& p : all)
            c.change(p);
        // The copy is what gets reversed, so all stays in row order.
        QVector<PersonData> sent = all;
        if (c.reversed)
            std::reverse(sent.begin(), sent.end());
        m_persons.DgSetPersonRows(sent);
        EXPECT_EQ(gridOrder(), m_ids);
        for (const PersonData& p : all) {
            const int row = m_persons.DgFindPersonRow(p.id);
            ASSERT_GE(row, 1);
            // trimmed() also strips the full-width space, so an emptied given name leaves 山田
            // without a trailing gap, and a space before the surname disappears.
            EXPECT_EQ(m_grid.textMatrix(row, 1), (p.surname + QStringLiteral("　") + p.givenName).trimmed());
            EXPECT_EQ(m_grid.textMatrix(row, 2), p.isDecedent ? QStringLiteral("被相続人") : p.relationName);
            EXPECT_EQ(m_grid.textMatrix(row, 3), p.representative ? QStringLiteral("代") : QString());
            for (int col = 0; col < m_grid.cols(); ++col)
                EXPECT_EQ(m_grid.cellForeColor(row, col), SexTextColour(p.sex));
        }
    }
}

// Without person rows there is no id to return and nothing to move, so the calls must answer 0 and
// false.
TEST(PersonGridEmpty, RowChangeWithHeaderOnly) {
    GridControl grid;
    grid.setFixedRows(1);
    grid.setCols(4);
    grid.setRows(1);
    bool ignore = false;
    PersonGrid persons(&grid, ignore);
    EXPECT_EQ(persons.RowChange(), 0);
    CPerson store;
    EXPECT_FALSE(persons.MoveCurrentPerson(1, store));
}

} // namespace
