// Person > 相続情報入力 end to end: 相続設定 in the dialog, OK, and the
// share totals the store forms from the records it keeps.
#include "mainwindow/frmDiagram.h"

#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/support/WindowWalk.h"
#include "model/support/FamilyBuilder.h"
#include "platform/canvas/CanvasEntity.h"

#include <QAction>
#include <QPushButton>

namespace {

// Builds a family around 太郎 in a real window, runs 相続情報入力 on him, and compares the shares in the
// dialog with the fractions kept on each person afterwards. StartWithDecedent has to come first,
// because Add works through the builder and the store belongs to the window. Add then fills the
// map from name to id, which Link, Total and the readers of the dialog's rows all use. Each test
// queues its dialog step before it triggers the menu item, and checks the store once the trigger
// has returned.
class frmDiagramInheritanceSharesTest : public MainWindowTest {
protected:
    // Dates are numbers of the form yyyymmdd, and a death of 0 means the person is living. The
    // record is read back before the update, so what the builder stored is kept. Names must differ
    // within a test, since a repeated one would replace the earlier id.
    int32_t Add(const QString& name, uint8_t sex, ADDate birth, ADDate death = 0) {
        const int32_t id = builder->person(name, sex, birth);
        if (death > 0) {
            PersonData p;
            store().GetPersonData(id, p);
            p.deceased = 1;
            p.death.adDate = death;
            store().UpdatePersonData(p);
        }
        ids.insert(name, id);
        return id;
    }
    // An empty parent name gives id 0, the default of QHash::value, which stands for no such
    // parent. An unknown name would do the same without a message.
    void Link(const QString& child, const QString& father, const QString& mother, int16_t familyType) {
        RelationData r;
        r.childId = ids.value(child);
        r.fatherId = ids.value(father);
        r.motherId = ids.value(mother);
        r.relationCode = 30;
        r.familyType = familyType;
        ASSERT_NE(store().AddRelationData(r), 0);
    }
    CPerson& store() { return window->State().gclsPerson; }
    // A new explanation diagram whose first person, 太郎, died on that date;
    // the family is then built beside him.
    void StartWithDecedent(ADDate death) {
        window = started();
        newDiagram(*window, DiagramKind::Explanation);
        ids.insert(QStringLiteral("太郎"), idOf(*window, QStringLiteral("太郎")));
        PersonData taro;
        store().GetPersonData(ids.value("太郎"), taro);
        taro.deceased = 1;
        taro.death.adDate = death;
        store().UpdatePersonData(taro);
        builder = std::make_unique<FamilyBuilder>(store());
    }
    // The two stored numbers are shown as they are, without reducing them, so the tests also see
    // whether the store reduced the sum.
    QString Total(const QString& name) {
        PersonData p;
        store().GetPersonData(ids.value(name), p);
        return QStringLiteral("%1/%2").arg(p.shareNumerator).arg(p.shareDenominator);
    }

    // Members are destroyed in reverse order, so the builder goes before the window whose store it
    // was given.
    std::unique_ptr<frmDiagram> window;
    std::unique_ptr<FamilyBuilder> builder;
    QHash<QString, int32_t> ids;
};

// 太郎 (died 2020) leaves his wife, a son, and a granddaughter who inherits
// twice: in place of her father, who died first, and as 太郎's adopted child.
TEST_F(frmDiagramInheritanceSharesTest, AutomaticSettingStoresTheShares) {
    StartWithDecedent(20200101);
    Add("花子", Sex::Female, 19330101);
    Add("一郎", Sex::Male, 19550101);
    // Died in 2010, ten years before 太郎, so his daughter can take his place.
    Add("次郎", Sex::Male, 19570101, 20100101);
    Add("陽子", Sex::Female, 19850101);
    Link("一郎", "太郎", "花子", FamilyType::Legitimate);
    Link("次郎", "太郎", "花子", FamilyType::Legitimate);
    Link("陽子", "次郎", "", FamilyType::Legitimate);
    // The second parent link of 陽子, beside the one to 次郎, gives her a second row in the heir
    // table.
    Link("陽子", "太郎", "花子", FamilyType::Adopted);
    CoupleRelData couple;
    couple.husbandId = ids.value("太郎");
    couple.wifeId = ids.value("花子");
    store().AddCoupleRelData(couple);
    window->Edit().SelPersonID = ids.value("太郎");
    m_ui.clearRecord();

    QStringList shares;
    m_ui.thenDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<frmDgEditInheritance&>(shown);
        dialog.cmdSetAuto->click();
        // Row 0 is skipped. A person with two rows adds two entries, which is why 陽子 appears twice
        // below.
        for (int row = 1; row < dialog.Table().Rows(); ++row)
            if (!dialog.Table().TextMatrix(row, HeirCol::Share).isEmpty())
                shares << ids.key(int32_t(dialog.Table().ValueMatrix(row, HeirCol::PersonID))) + " " +
                              dialog.Table().TextMatrix(row, HeirCol::Share);
        dialog.cmdOK->click();
    });
    window->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger();
    EXPECT_TRUE(m_ui.boxes().empty());
    // The wife has 1/2. The other half falls into three equal parts, for 一郎, for 次郎's place and
    // for 陽子 as adopted child: 1/2 divided by 3 is 1/6.
    EXPECT_EQ(shares, QStringList({"花子 1/2", "一郎 1/6", "陽子 1/6", "陽子 1/6"}));

    QVector<InheritanceData> stored;
    // Four records for three heirs, because each of 陽子's two rows is stored separately.
    EXPECT_EQ(store().GetInheritanceDataByDecedentIDExact(ids.value("太郎"), stored), 4);
    store().CalcInhRateTotal();
    EXPECT_EQ(Total("花子"), "1/2");
    EXPECT_EQ(Total("一郎"), "1/6");
    // 1/6 + 1/6 = 2/6, kept as 1/3.
    EXPECT_EQ(Total("陽子"), "1/3");
    // 次郎 is no heir himself, so no share reaches him and both numbers stay 0.
    EXPECT_EQ(Total("次郎"), "0/0");
    EXPECT_TRUE(window->State().IsModified);
}

// 太郎 died in 1955, his wife and both sons before him: 相続設定 and
// 相続分計算 make the five grandchildren heirs in their own right, a fifth
// each; after OK their boxes show the share.
TEST_F(frmDiagramInheritanceSharesTest, GrandchildrenBefore1962ShareByHead) {
    StartWithDecedent(19550101);
    Add("花子", Sex::Female, 18850101, 19400101);
    Add("一郎", Sex::Male, 19050101, 19450101);
    Add("次郎", Sex::Male, 19070101, 19500101);
    Link("一郎", "太郎", "花子", FamilyType::Legitimate);
    Link("次郎", "太郎", "花子", FamilyType::Legitimate);
    const QStringList grandchildren = {"進", "清", "和子", "茂", "幸子"};
    for (int i = 0; i < grandchildren.size(); ++i) {
        // Adding 10000 moves the year by one, so the births run from 1930 to 1934. Indexes 2 and 4
        // are 和子 and 幸子.
        Add(grandchildren[i], i == 2 || i == 4 ? Sex::Female : Sex::Male, 19300101 + 10000 * i);
        Link(grandchildren[i], i < 3 ? "一郎" : "次郎", "", FamilyType::Legitimate);
    }
    window->State().Config.相続分記載 = 1;
    window->Edit().SelPersonID = ids.value("太郎");
    m_ui.clearRecord();

    QStringList heirs;
    m_ui.thenDialog([&](QDialog& shown) {
        auto& dialog = dynamic_cast<frmDgEditInheritance&>(shown);
        dialog.cmdSetAuto->click();
        // Comes after 相続設定, which has to mark the heirs before the shares can be worked out for
        // them.
        dialog.cmdCalcInhRate->click();
        const HeirTable& table = dialog.Table();
        for (int row = 1; row < table.Rows(); ++row)
            if (table.ValueMatrix(row, HeirCol::HeirType) > 0)
                heirs << ids.key(int32_t(table.ValueMatrix(row, HeirCol::PersonID))) + " " +
                             table.TextMatrix(row, HeirCol::HeirType) + " " + table.TextMatrix(row, HeirCol::Share);
        dialog.cmdOK->click();
    });
    // Queued before the trigger, because the question comes up while the dialog's step is still
    // running.
    m_ui.answer(MsgResult::Yes); // 相続分計算 asks before it rewrites the shares
    window->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("相続分再計算"));
    // Three children of 一郎 and two of 次郎 tell the two ways of sharing apart: by branch they would
    // get 1/6 and 1/4, by head each gets 1/5.
    EXPECT_EQ(heirs, QStringList({"進 11 1/5", "清 11 1/5", "和子 11 1/5", "茂 11 1/5", "幸子 11 1/5"}));
    for (const QString& name : grandchildren) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Total(name), "1/5");
        QStringList texts;
        // Several entities can carry one person's id. The texts are joined with a bar so that a
        // match cannot run across two of them.
        for (const CanvasEntity* e :
             window->State().Document.indexes().entitiesWithExtData(QStringLiteral("PersonID"), ids.value(name)))
            if (e->kind() == CanvasEntityKind::Text)
                texts << e->text();
        EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("１／５"))) << texts.join(u'|').toStdString();
    }
}

} // namespace
