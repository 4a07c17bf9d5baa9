// The main road through the program, as a user walks it: File > New, a family
// entered person by person through the person editor and the relation step,
// saved, closed and opened again. Every dialog is the real one, filled the
// way a user fills it; only the answers come from the test.
//
// Set QUORVANE_SCREENSHOTS to a folder to keep a picture of the main window
// after each main step.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgMarginInfo.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineF>
#include <memory>

namespace {

QString xdataText(const CanvasEntity& entity, const QString& name) {
    for (const CanvasXDataItem& item : entity.extData()) {
        if (item.name == name)
            return item.isText() ? item.text : QString::number(item.number);
    }
    return QString();
}

// What a reader sees of an entity, without its handle and the handles it
// names (a renewed box may get new ones).
QString describe(const CanvasEntity& entity) {
    const CanvasBox box = entity.boundingBox();
    QString text = QStringLiteral("%1|%2|%3,%4,%5,%6|%7")
                       .arg(entity.typeName(), entity.layer())
                       .arg(box.minX, 0, 'f', 2)
                       .arg(box.minY, 0, 'f', 2)
                       .arg(box.maxX, 0, 'f', 2)
                       .arg(box.maxY, 0, 'f', 2)
                       .arg(entity.typeName() == QLatin1String("VDTEXT") ? entity.text() : QString());
    for (const CanvasXDataItem& item : entity.extData()) {
        if (!item.name.startsWith(QLatin1String("HJoint")) && item.name != DgXData::hLineBack)
            text += QLatin1Char('|') + item.name + QLatin1Char('=') +
                    (item.isText() ? item.text : QString::number(item.number));
    }
    return text;
}

struct Snapshot {
    QStringList persons;
    QStringList relations;
    QStringList couples;
    QStringList grid;
    QStringList drawing;
    bool operator==(const Snapshot& o) const {
        return persons == o.persons && relations == o.relations && couples == o.couples && grid == o.grid &&
               drawing == o.drawing;
    }
};

Snapshot snapshot(frmDiagram& window) {
    Snapshot s;
    const CPerson& store = window.State().gclsPerson;
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    for (const PersonData& p : persons)
        s.persons << QStringLiteral("%1 %2%3 %4 sex%5 dec%6")
                         .arg(p.id)
                         .arg(p.surname, p.givenName, p.relationName)
                         .arg(p.sex)
                         .arg(p.isDecedent);
    QVector<RelationData> relations;
    store.GetRelationDataAll(relations);
    for (const RelationData& r : relations)
        s.relations << QStringLiteral("%1 child%2 of %3+%4 code%5 type%6")
                           .arg(r.id)
                           .arg(r.childId)
                           .arg(r.fatherId)
                           .arg(r.motherId)
                           .arg(r.relationCode)
                           .arg(r.familyType);
    QVector<CoupleRelData> couples;
    store.GetCoupleRelDataAll(couples);
    for (const CoupleRelData& c : couples)
        s.couples << QStringLiteral("%1 %2+%3 code%4").arg(c.id).arg(c.husbandId).arg(c.wifeId).arg(c.coupleRelCode);
    GridControl* grid = window.vsfgPerson;
    for (int r = 0; r < grid->rows(); ++r)
        s.grid << grid->textMatrix(r, 0) + QLatin1Char('|') + grid->textMatrix(r, 1) + QLatin1Char('|') +
                      grid->textMatrix(r, 2);
    for (CanvasEntity* entity : window.State().Document.entities())
        s.drawing << describe(*entity);
    s.drawing.sort();
    return s;
}

bool onSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double tolerance = 0.01;
    const double length = QLineF(a, b).length();
    return std::abs(QLineF(a, p).length() + QLineF(p, b).length() - length) < tolerance;
}

bool inside(const CanvasBox& box, const QPointF& p) {
    return p.x() >= box.minX && p.x() <= box.maxX && p.y() >= box.minY && p.y() <= box.maxY;
}

// No two person boxes overlap, and every relation record has one line whose
// ends lie in the boxes (or on the couple line) it names.
void checkDrawing(frmDiagram& window) {
    const CanvasDocument& document = window.State().Document;
    std::vector<CanvasEntity*> frames;
    std::vector<CanvasEntity*> lines;
    for (CanvasEntity* entity : document.entities()) {
        if (entity->typeName() == QLatin1String("VDRECT") && entity->layer() == DgLayer::AttrRect)
            frames.push_back(entity);
        if (entity->typeName() == QLatin1String("VDPOLYLINE") && !xdataText(*entity, DgXData::RelationID).isEmpty())
            lines.push_back(entity);
    }
    EXPECT_EQ(int(frames.size()), window.State().gclsPerson.PersonNum()) << "one box per person";
    for (size_t i = 0; i < frames.size(); ++i) {
        for (size_t j = i + 1; j < frames.size(); ++j) {
            const CanvasBox a = frames[i]->boundingBox();
            const CanvasBox b = frames[j]->boundingBox();
            const bool overlap = a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
            EXPECT_FALSE(overlap) << "boxes of persons " << xdataText(*frames[i], DgXData::PersonID).toStdString()
                                  << " and " << xdataText(*frames[j], DgXData::PersonID).toStdString() << " overlap";
        }
    }
    QVector<RelationData> relations;
    window.State().gclsPerson.GetRelationDataAll(relations);
    QVector<CoupleRelData> couples;
    window.State().gclsPerson.GetCoupleRelDataAll(couples);
    EXPECT_EQ(lines.size(), size_t(relations.size() + couples.size())) << "one line per relation";
    for (CanvasEntity* line : lines) {
        SCOPED_TRACE("line of relation " + xdataText(*line, DgXData::RelationID).toStdString() + " type " +
                     xdataText(*line, DgXData::RelationType).toStdString());
        const std::vector<QPointF>& points = line->vertices();
        ASSERT_GE(points.size(), 2u);
        CanvasEntity* first = document.findByHandle(xdataText(*line, DgXData::HJoint1));
        ASSERT_NE(first, nullptr) << "the line names no first box";
        EXPECT_TRUE(inside(first->boundingBox(), points.front())) << "the line does not start in its box";
        if (CanvasEntity* last = document.findByHandle(xdataText(*line, DgXData::HJoint2))) {
            EXPECT_TRUE(inside(last->boundingBox(), points.back())) << "the line does not end in its box";
        } else {
            CanvasEntity* couple = document.findByHandle(xdataText(*line, DgXData::HJointLine));
            ASSERT_NE(couple, nullptr) << "the line hangs on nothing";
            const std::vector<QPointF>& on = couple->vertices();
            bool met = false;
            for (size_t k = 1; k < on.size(); ++k)
                met = met || onSegment(points.back(), on[k - 1], on[k]);
            EXPECT_TRUE(met) << "the line does not end on its couple line";
        }
    }
}

void lookAt(frmDiagram& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    // A second picture close up on the family, so its texts can be read.
    const std::optional<CanvasBox> family = window.State().Document.entityExtents();
    if (!family)
        return;
    window.VDStd1->fitBox(*family);
    window.VDStd1->redraw();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral("_close.png")));
    // And as View > 全体表示 shows it: the pages and every box.
    window.mnuViewAll_Click();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral("_viewall.png")));
}

QString gridRelation(frmDiagram& window, int row) {
    return window.vsfgPerson->textMatrix(row, 2);
}

class frmDiagramWalkTest : public MainWindowTest {
protected:
    // The family of both walks, entered into a new diagram of that kind
    // (File > New goes straight on to the first person); the relation names
    // the grid shows after each addition are checked. typedChildText is typed
    // over the proposed name of the second child.
    void enterFamily(frmDiagram& w, int16_t figureType, int16_t direction, const QString& prefix,
                     const QStringList& expectedNames, const QString& typedChildText = QString()) {
        auto expectNames = [&](int count) {
            QStringList shown;
            for (int r = 1; r <= count; ++r)
                shown << gridRelation(w, r);
            EXPECT_EQ(shown, expectedNames.mid(0, count));
        };
        // The first person: no relation step, the decedent preselected.
        newDiagram(w, figureType, direction);
        ASSERT_TRUE(w.Session().IsOpen);
        EXPECT_EQ(w.State().DiagramType, figureType);
        EXPECT_EQ(w.State().Direction, direction);
        expectNames(1);
        lookAt(w, prefix + QStringLiteral("1_decedent"));

        enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, false, QString(), 1935});
        relateAsPartner(m_ui, idOf(w, QStringLiteral("太郎")), QStringLiteral("夫婦"));
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        expectNames(2);
        lookAt(w, prefix + QStringLiteral("2_spouse"));

        const int32_t taro = idOf(w, QStringLiteral("太郎"));
        const int32_t hanako = idOf(w, QStringLiteral("花子"));
        enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, false, QString(), 1960});
        relateAsChild(m_ui, taro, hanako, QStringLiteral("長男"));
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("和子"), Sex::Female, false, QString(), 1962});
        relateAsChild(m_ui, taro, hanako, QStringLiteral("長女"), FamilyType::Legitimate, typedChildText);
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        expectNames(4);
        lookAt(w, prefix + QStringLiteral("3_children"));

        enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("松吉"), Sex::Male, false, QString(), 1900, 1970});
        relateAsParent(m_ui, taro, QStringLiteral("長男"));
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        expectNames(5);
        lookAt(w, prefix + QStringLiteral("4_parent"));

        enterPerson(m_ui, {QStringLiteral("佐藤"), QStringLiteral("健"), Sex::Male, false, QString(), 1955});
        relateAsChild(m_ui, 0, hanako, QStringLiteral("長男"));
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        expectNames(6);
        lookAt(w, prefix + QStringLiteral("5_spouses_child"));

        // The spouse's former husband: her child recorded with her alone is
        // offered to the new couple.
        enterPerson(m_ui, {QStringLiteral("佐藤"), QStringLiteral("次郎"), Sex::Male, false, QString(), 1930});
        relateAsPartner(m_ui, hanako, QStringLiteral("前夫婦"));
        m_ui.answer(MsgResult::Yes);
        m_ui.clearRecord();
        w.MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("佐藤　健 を\r\n\r\n両親の子にしますか？"));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("関係変更"));
        expectNames(7);
        lookAt(w, prefix + QStringLiteral("6_former_husband"));

        const int32_t jiro = idOf(w, QStringLiteral("次郎"));
        QVector<RelationData> ofKen;
        w.State().gclsPerson.GetRelationDataByChild(idOf(w, QStringLiteral("健")), ofKen);
        ASSERT_EQ(ofKen.size(), 1);
        EXPECT_EQ(ofKen[0].fatherId, jiro);
        EXPECT_EQ(ofKen[0].motherId, hanako);
        QVector<CoupleRelData> couples;
        w.State().gclsPerson.GetCoupleRelDataByPerson(hanako, couples);
        ASSERT_EQ(couples.size(), 2);
        EXPECT_EQ(couples[1].husbandId, jiro);
        EXPECT_EQ(couples[1].coupleRelCode, 2);
        EXPECT_TRUE(w.State().IsModified);
        EXPECT_EQ(w.State().CanUndo, 0);
        EXPECT_EQ(w.Edit().SelPersonID, jiro) << "the new person is selected";
        EXPECT_EQ(w.vsfgPerson->row(), 7);
    }
    // Saves, closes and opens the diagram again, and finds it as it was.
    void saveCloseReopen(frmDiagram& w, const QString& prefix) {
        checkDrawing(w);
        const Snapshot before = snapshot(w);
        w.MenuItem(QStringLiteral("mnuFileSave"))->trigger();
        ASSERT_EQ(w.Session().DataFolder, QStringLiteral("DATA0001"));
        EXPECT_FALSE(w.State().IsModified);
        w.MenuItem(QStringLiteral("mnuFileClose"))->trigger();
        ASSERT_FALSE(w.Session().IsOpen);
        m_chosen = QStringLiteral("DATA0001");
        w.MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
        ASSERT_TRUE(w.Session().IsOpen);
        const Snapshot after = snapshot(w);
        EXPECT_EQ(after.persons, before.persons);
        EXPECT_EQ(after.relations, before.relations);
        EXPECT_EQ(after.couples, before.couples);
        EXPECT_EQ(after.grid, before.grid);
        EXPECT_EQ(after.drawing, before.drawing);
        checkDrawing(w);
        lookAt(w, prefix + QStringLiteral("7_reopened"));
    }
};

// An explanation diagram keeps the relation texts the user chose.
TEST_F(frmDiagramWalkTest, ExplanationDiagramInVerticalWriting) {
    auto w = started();
    enterFamily(*w, DiagramKind::Explanation, WritingDirection::Vertical, QStringLiteral("explanation_"),
                {QStringLiteral("被相続人"), QStringLiteral("妻"), QStringLiteral("長男"), QStringLiteral("長女"),
                 QStringLiteral("父"), QStringLiteral("長男"), QStringLiteral("父")});
    saveCloseReopen(*w, QStringLiteral("explanation_"));
}

// A statutory list recomputes every relation name after each addition, over
// whatever the user typed.
TEST_F(frmDiagramWalkTest, StatutoryListInHorizontalWriting) {
    auto w = started();
    enterFamily(*w, DiagramKind::StatutoryList, WritingDirection::Horizontal, QStringLiteral("statutory_"),
                {QStringLiteral("被相続人"), QStringLiteral("妻"), QStringLiteral("長男"), QStringLiteral("長女"),
                 // The spouse's child is not the decedent's: no pass reaches it and it keeps
                 // its name; the spouse's former husband is named by sex only.
                 QStringLiteral("父"), QStringLiteral("長男"), QStringLiteral("男")},
                QStringLiteral("子"));
    saveCloseReopen(*w, QStringLiteral("statutory_"));
}

} // namespace
