// Person > 相続情報入力 through the window with scripted dialogs: its
// refusals and questions, the choice of the decedent, and what OK stores.
#include "mainwindow/frmDiagram.h"

#include "entry/frmDgSelPerson.h"
#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/support/WindowWalk.h"
#include "model/support/FamilyBuilder.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>

namespace {

// Runs the inheritance command against a small stored family and compares messages, dialogs and
// records before and after. Opened builds the window and family, and the test puts the result back
// into the window member, because State, Record, Stored and Run all work through it. Record plants
// inheritance records and Stored turns them into text lines that can be compared whole. Answers
// and dialog steps are queued first and used up in order while Run triggers the menu item, so
// results are read after Run returns.
const QString Title = QStringLiteral("相続情報入力");

class frmDiagramInheritanceTest : public MainWindowTest {
public: // the cases of a table reach the fixture through a reference
    // An explanation diagram whose decedent 太郎 (died 2015) has a wife 花子,
    // sons 一郎 and 次郎 (died 2020, with a daughter 陽子) and 一郎's brother-in-law
    // nobody; 次郎 accepted his share.
    std::unique_ptr<frmDiagram> Opened(int16_t figureType = DiagramKind::Explanation) {
        window = started();
        frmDiagram* w = window.get();
        newDiagram(*w, figureType);
        CPerson& store = w->State().gclsPerson;
        PersonData d;
        store.GetPersonData(idOf(*w, QStringLiteral("太郎")), d);
        d.deceased = 1;
        d.death.adDate = 20150101;
        store.UpdatePersonData(d);
        builder = std::make_unique<FamilyBuilder>(store);
        ids.insert(QStringLiteral("太郎"), d.id);
        for (const QString& name : {QStringLiteral("花子"), QStringLiteral("一郎"), QStringLiteral("次郎"),
                                    QStringLiteral("陽子"), QStringLiteral("他人")})
            ids.insert(name, builder->person(name, Sex::Male, 19600101));
        PersonData jiro;
        store.GetPersonData(ids[QStringLiteral("次郎")], jiro);
        jiro.deceased = 1;
        jiro.death.adDate = 20200101;
        store.UpdatePersonData(jiro);
        link(QStringLiteral("一郎"), QStringLiteral("太郎"), QStringLiteral("花子"));
        link(QStringLiteral("次郎"), QStringLiteral("太郎"), QStringLiteral("花子"));
        link(QStringLiteral("陽子"), QStringLiteral("次郎"), QString());
        CoupleRelData couple;
        couple.husbandId = ids[QStringLiteral("太郎")];
        couple.wifeId = ids[QStringLiteral("花子")];
        store.AddCoupleRelData(couple);
        // The set-up is finished: flag, selection and recorded boxes are cleared so that what a
        // test finds later comes from its own steps and the command.
        w->State().IsModified = false;
        w->Edit().SelPersonID = 0;
        m_ui.clearRecord();
        // A member is not moved implicitly on return and a unique_ptr cannot be copied, so the
        // move has to be written out.
        return std::move(window);
    }
    void link(const QString& child, const QString& father, const QString& mother) {
        RelationData r;
        r.childId = ids.value(child);
        r.fatherId = ids.value(father);
        r.motherId = ids.value(mother);
        r.relationCode = 30;
        ASSERT_NE(State().gclsPerson.AddRelationData(r), 0);
    }
    // Stores an accepted legal heir's record and returns its id, which the store writes into r
    // during the call. An empty decedent name gives decedent id 0, as the records of the older
    // layout are planted below.
    int32_t Record(const QString& decedent, const QString& heir, int16_t category, const QString& share,
                   int16_t version = DataVersion::Current, ADDate date = 20150101) {
        InheritanceData r;
        r.DataVersion = version;
        r.decedentId = ids.value(decedent);
        r.heirId = ids.value(heir);
        r.heirCategory = category;
        r.inheritanceKind = InheritanceKind::LegalHeir;
        r.condition = InheritanceCondition::Accepted;
        r.share = share;
        r.inheritanceDate = date;
        State().gclsPerson.SetInheritanceData(r);
        return r.id;
    }
    // Asking with id 0 returns the records of every decedent. Each line reads like 3:太郎>次郎 1/4;
    // the leading record id shows whether a record was kept or replaced by an equal one.
    QStringList Stored() const {
        QVector<InheritanceData> all;
        const int16_t n = State().gclsPerson.GetInheritanceDataByInheriteeID(0, all);
        QStringList rows;
        for (int i = 0; i < n; ++i)
            rows << QString("%1:%2>%3 %4")
                        .arg(all[i].id)
                        .arg(nameOf(all[i].decedentId), nameOf(all[i].heirId), all[i].share);
        return rows;
    }
    // An id without a name is shown as its number, so a record with no decedent reads 0>花子.
    QString nameOf(int32_t id) const { return ids.key(id, QString::number(id)); }
    DiagramState& State() const { return window->State(); }
    // The trigger returns after the command has ended, dialogs included. Whatever the command will
    // ask must be queued before this call.
    void Run() { window->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger(); }
    // The next dialog is the inheritance dialog: step works in it.
    void InDialog(std::function<void(frmDgEditInheritance&)> step) {
        m_ui.thenDialog([step](QDialog& shown) {
            auto* dialog = dynamic_cast<frmDgEditInheritance*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.windowTitle().toStdString();
            step(*dialog);
        });
    }
    // Gives the first matching row at or after from, or -1 when the person is not in the table.
    // One person can have several rows, and a larger from looks past the first of them.
    static int RowOf(frmDgEditInheritance& dialog, int32_t id, int from = 1) {
        for (int row = from; row < dialog.Table().Rows(); ++row)
            if (dialog.Table().ValueMatrix(row, HeirCol::PersonID) == id)
                return row;
        return -1;
    }

    std::unique_ptr<frmDiagram> window;
    std::unique_ptr<FamilyBuilder> builder;
    QHash<QString, int32_t> ids;
};

// The refusals: a parent-child loop, no decedent, a person without any
// inheritance; and the living decedent's question answered No. None opens the
// dialog or changes anything.
TEST_F(frmDiagramInheritanceTest, RefusalsAndQuestions) {
    // Each case changes one thing in a newly built family. The loop case makes 太郎 a child of his
    // granddaughter, which closes the ring 太郎, 次郎, 陽子, 太郎.
    struct Case {
        const char* what;
        // Takes the fixture as an argument because the table is built before any window exists; it
        // runs after Opened.
        std::function<void(frmDiagramInheritanceTest&)> arrange;
        QString text;
        MsgIcon icon;
        MsgResult answer;
    } cases[] = {
        {"loop",
         [](frmDiagramInheritanceTest& t) { t.link(QStringLiteral("太郎"), QStringLiteral("陽子"), QString()); },
         QStringLiteral("親子関係がループしている箇所があります。\r\n関係を確認してください。"), MsgIcon::Exclamation,
         MsgResult::OK},
        {"no decedent",
         [](frmDiagramInheritanceTest& t) {
             PersonData d;
             t.State().gclsPerson.GetPersonData(t.ids[QStringLiteral("太郎")], d);
             d.isDecedent = 0;
             t.State().gclsPerson.UpdatePersonData(d);
         },
         QStringLiteral("被相続人が存在しません。"), MsgIcon::Exclamation, MsgResult::OK},
        {"selected person without inheritance",
         [](frmDiagramInheritanceTest& t) { t.window->Edit().SelPersonID = t.ids[QStringLiteral("一郎")]; },
         QStringLiteral("指定した人物には、相続情報が存在しません。\r\n\r\n被相続人または、相続を受けている人物を指定し"
                        "てください。"),
         MsgIcon::Exclamation, MsgResult::OK},
        {"living decedent",
         [](frmDiagramInheritanceTest& t) {
             PersonData d;
             t.State().gclsPerson.GetPersonData(t.ids[QStringLiteral("太郎")], d);
             // The date of death stays in place, so the question has to come from this flag and
             // not from the date.
             d.deceased = 0;
             t.State().gclsPerson.UpdatePersonData(d);
             // With 太郎 selected, the message that the decedent is taken does not appear, and the
             // question stays the single box.
             t.window->Edit().SelPersonID = d.id;
         },
         QStringLiteral("山田　太郎は、生存しています。\r\n\r\n相続情報を入力しますか？"), MsgIcon::Question,
         MsgResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round has a new window with its own store, so ids from the round before no longer
        // mean anything.
        ids.clear();
        window = Opened();
        c.arrange(*this);
        m_ui.answer(c.answer);
        Run();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, c.text);
        EXPECT_EQ(m_ui.boxes()[0].title, Title);
        EXPECT_EQ(m_ui.boxes()[0].icon, c.icon);
        EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
        // The arrange step writes straight to the store after the flag was cleared, so a set flag
        // would come from the command.
        EXPECT_FALSE(State().IsModified);
        window.reset();
    }
}

// Nothing selected: the decedent after the message; the decedent selected: no
// message; Cancel changes nothing.
TEST_F(frmDiagramInheritanceTest, DecedentWithOrWithoutSelection) {
    window = Opened();
    Record(QStringLiteral("太郎"), QStringLiteral("花子"), HeirCategory::Spouse, QStringLiteral("1/2"));
    const QStringList before = Stored();
    int32_t shownFor = 0;
    // Answers the notice that comes before the dialog when nobody is selected.
    m_ui.answer(MsgResult::OK);
    InDialog([&](frmDgEditInheritance& d) {
        shownFor = d.GetDecedentID();
        d.cmdCancel->click();
    });
    Run();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, "被相続人を基準に、相続情報を入力します。");
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(shownFor, ids["太郎"]);
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(State().IsModified);

    m_ui.clearRecord();
    window->Edit().SelPersonID = ids["太郎"];
    // Closes the window itself instead of pressing Cancel; both must leave the records alone.
    InDialog([](frmDgEditInheritance& d) { d.close(); });
    Run();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(m_ui.shownDialogs(), QStringList{Title});
    EXPECT_EQ(Stored(), before);
}

// An heir removed in the dialog loses exactly that record; the other records
// of this decedent and every record of another decedent stay.
TEST_F(frmDiagramInheritanceTest, RemovedHeirLosesExactlyThatRecord) {
    window = Opened();
    const int32_t wife = Record(QStringLiteral("太郎"), QStringLiteral("花子"), HeirCategory::Spouse, "1/2");
    const int32_t ichiro = Record(QStringLiteral("太郎"), QStringLiteral("一郎"), HeirCategory::Descendant, "1/4");
    const int32_t jiro = Record(QStringLiteral("太郎"), QStringLiteral("次郎"), HeirCategory::Descendant, "1/4");
    // Belongs to 次郎's own estate. He is also an heir of 太郎, so a deletion that mixed up the two
    // roles would show here.
    const int32_t later = Record(QStringLiteral("次郎"), QStringLiteral("陽子"), HeirCategory::Descendant, "1/1");
    window->Edit().SelPersonID = ids["太郎"];
    InDialog([&](frmDgEditInheritance& d) {
        // Heir type 0 takes the person out of the heirs while the row stays in the table; OK then
        // deletes the record behind it.
        d.Table().SetTextMatrix(RowOf(d, ids["一郎"]), HeirCol::HeirType, "0");
        d.cmdOK->click();
    });
    Run();
    // The same ids as before show that the other records were kept, not deleted and written anew.
    EXPECT_EQ(Stored(), (QStringList{QString("%1:太郎>花子 1/2").arg(wife), QString("%1:太郎>次郎 1/4").arg(jiro),
                                     QString("%1:次郎>陽子 1/1").arg(later)}));
    Q_UNUSED(ichiro);
    EXPECT_TRUE(State().IsModified);
    EXPECT_EQ(State().CanUndo, 0);
    PersonData hanako;
    State().gclsPerson.GetPersonData(ids["花子"], hanako);
    EXPECT_EQ(hanako.shareNumerator, 1) << "the share totals are renewed";
    EXPECT_EQ(hanako.shareDenominator, 2);
}

// Records of the older layout go only when the dialog ends with OK, and then
// all of them, replaced by the dialog's result.
TEST_F(frmDiagramInheritanceTest, OlderLayoutRecordsReplacedOnlyOnOk) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        ids.clear();
        window = Opened();
        // Older records are planted without a decedent, so they cannot be matched to 太郎 by id.
        Record(QString(), QStringLiteral("花子"), HeirCategory::Spouse, "1/2", DataVersion::Old);
        Record(QString(), QStringLiteral("陽子"), HeirCategory::Other, "1/3", DataVersion::Old);
        const QStringList before = Stored();
        // 一郎 has no inheritance, which alone would be refused. With older records present and the
        // question answered Yes, the command goes on to the decedent instead.
        window->Edit().SelPersonID = ids["一郎"];
        // The order of the two answers matters, as they are used up in the order of the boxes.
        m_ui.answer(MsgResult::Yes); // the older-layout question
        m_ui.answer(MsgResult::OK);  // the decedent is taken
        InDialog([&](frmDgEditInheritance& d) {
            EXPECT_EQ(d.GetDecedentID(), ids["太郎"]);
            // Type, condition and share together make 一郎 a complete heir to the whole estate, the
            // one record expected after OK.
            d.Table().SetTextMatrix(RowOf(d, ids["一郎"]), HeirCol::HeirType, "11");
            d.Table().SetTextMatrix(RowOf(d, ids["一郎"]), HeirCol::Condition, "1");
            d.Table().SetTextMatrix(RowOf(d, ids["一郎"]), HeirCol::Share, "1/1");
            if (ok)
                d.cmdOK->click();
            else
                d.cmdCancel->click();
        });
        Run();
        ASSERT_GE(m_ui.boxes().size(), 2u);
        EXPECT_TRUE(m_ui.boxes()[0].text.startsWith("現在入力されている相続情報は、旧システムでの内容です。"));
        // The new record gets id 1 again because both older ones, including the one that held it,
        // are gone by then.
        EXPECT_EQ(Stored(), ok ? QStringList{"1:太郎>一郎 1/1"} : before);
        window.reset();
    }
}

// Two records of one heir in two rows (a brother through his birth and his
// adoptive parents) both survive an OK.
TEST_F(frmDiagramInheritanceTest, DuplicateRecordsOfOneHeirBothStay) {
    window = Opened();
    CPerson& store = State().gclsPerson;
    for (const QString& name :
         {QStringLiteral("父"), QStringLiteral("母"), QStringLiteral("養父"), QStringLiteral("弟")})
        ids.insert(name, builder->person(name, Sex::Male, 19000101));
    // 太郎 and 弟 share a birth couple here and an adoptive father below, so 弟 is a sibling by two
    // routes and fills two rows.
    link(QStringLiteral("太郎"), QStringLiteral("父"), QStringLiteral("母"));
    link(QStringLiteral("弟"), QStringLiteral("父"), QStringLiteral("母"));
    RelationData adoptive;
    adoptive.childId = ids["太郎"];
    adoptive.fatherId = ids["養父"];
    adoptive.familyType = FamilyType::Adopted;
    store.AddRelationData(adoptive);
    // The same relation is used again for 弟; just the child changes, so both have the same
    // adoptive father.
    adoptive.childId = ids["弟"];
    store.AddRelationData(adoptive);
    // The two shares differ, so a lost, doubled or swapped record would change the stored lines.
    const int32_t first = Record(QStringLiteral("太郎"), QStringLiteral("弟"), HeirCategory::Sibling, "1/4");
    const int32_t second = Record(QStringLiteral("太郎"), QStringLiteral("弟"), HeirCategory::Sibling, "1/8");
    window->Edit().SelPersonID = ids["太郎"];
    // OK with nothing edited: saving must match each row to its own record, not just to the heir.
    InDialog([](frmDgEditInheritance& d) { d.cmdOK->click(); });
    Run();
    EXPECT_EQ(Stored(), (QStringList{QString("%1:太郎>弟 1/4").arg(first), QString("%1:太郎>弟 1/8").arg(second)}));
}

// 変更... inside the dialog: the records go to the decedent the dialog ended
// on, against that decedent's own records; the first decedent's stay.
TEST_F(frmDiagramInheritanceTest, ChangeOfDecedentKeepsBothDecedentsRecords) {
    window = Opened();
    const int32_t wife = Record(QStringLiteral("太郎"), QStringLiteral("花子"), HeirCategory::Spouse, "1/2");
    const int32_t jiro = Record(QStringLiteral("太郎"), QStringLiteral("次郎"), HeirCategory::Descendant, "1/2");
    // Dated on 次郎's death, 2020-01-01, as this is the inheritance he leaves and not the one he
    // receives.
    const int32_t later = Record(QStringLiteral("次郎"), QStringLiteral("陽子"), HeirCategory::Descendant, "1/1",
                                 DataVersion::Current, 20200101);
    window->Edit().SelPersonID = ids["太郎"];
    InDialog([&](frmDgEditInheritance& d) {
        // The picker opens from inside the inheritance dialog, so its step is queued here, before
        // the click that shows it.
        m_ui.thenDialog([&](QDialog& shown) {
            auto& picker = static_cast<frmDgSelPerson&>(shown);
            // Column 0 holds the person id. Making 次郎's row the current one is what the picker's
            // OK takes as the choice.
            for (int r = 1; r < picker.vsfgPerson->rows(); ++r)
                if (picker.vsfgPerson->valueMatrix(r, 0) == ids["次郎"])
                    picker.vsfgPerson->setRow(r);
            picker.cmdOK->click();
        });
        d.cmdChangePerson->click();
        // The record id in 陽子's row shows that the table was filled again for 次郎 from his own
        // stored records.
        EXPECT_EQ(d.Table().TextMatrix(RowOf(d, ids["陽子"]), HeirCol::RecordID), QString::number(later));
        d.cmdOK->click();
    });
    Run();
    // Three records with their old ids: saving for 次郎 neither removes 太郎's two nor adds a second
    // one for 陽子.
    EXPECT_EQ(Stored(), (QStringList{QString("%1:太郎>花子 1/2").arg(wife), QString("%1:太郎>次郎 1/2").arg(jiro),
                                     QString("%1:次郎>陽子 1/1").arg(later)}));
}

// A loop longer than the loop check looks passes it; the dialog opens and
// the table is built without running away.
TEST_F(frmDiagramInheritanceTest, SixtyGenerationLoopDoesNotCrash) {
    window = Opened();
    QString below = QStringLiteral("太郎");
    // Each pass puts one more father above the last, from 祖1 over 太郎 up to 祖60.
    for (int g = 1; g <= 60; ++g) {
        const QString name = QString("祖%1").arg(g);
        ids.insert(name, builder->person(name, Sex::Male, 0));
        link(below, name, QString());
        below = name;
    }
    // Makes 太郎 the father of 祖60, which closes a ring of 61 people.
    link(below, QStringLiteral("太郎"), QString());
    window->Edit().SelPersonID = ids["太郎"];
    int rows = 0;
    InDialog([&](frmDgEditInheritance& d) {
        rows = d.Table().Rows();
        d.cmdCancel->click();
    });
    Run();
    EXPECT_EQ(m_ui.shownDialogs(), QStringList{Title});
    // More than 60 rows mean the long line of ancestors reached the table, and getting here means
    // that building it came to an end.
    EXPECT_GT(rows, 60);
}

} // namespace

namespace {

// In a statutory list a selected heir is not a decedent of its own: the
// message, then the dialog for the decedent.
TEST_F(frmDiagramInheritanceTest, StatutoryListTakesTheDecedent) {
    window = Opened(DiagramKind::StatutoryList);
    // 次郎 has accepted a share and is dead, so he would count as a later decedent in an explanation
    // diagram. The kind of diagram alone makes the difference to HeirAsLaterDecedent.
    Record(QStringLiteral("太郎"), QStringLiteral("次郎"), HeirCategory::Descendant, "1/2");
    window->Edit().SelPersonID = ids["次郎"];
    int32_t shownFor = 0;
    m_ui.answer(MsgResult::OK);
    InDialog([&](frmDgEditInheritance& d) {
        shownFor = d.GetDecedentID();
        d.cmdCancel->click();
    });
    Run();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, "法定相続情報一覧図では、１人の被相続人物についての相続のみ記載します。\r\n\r\n"
                                    "数次相続がある場合は、相続ごとに図面を作成してください。");
    EXPECT_EQ(shownFor, ids["太郎"]);
}

// In an explanation diagram an heir who accepted an inheritance and has died
// is a decedent of a later inheritance.
TEST_F(frmDiagramInheritanceTest, HeirAsLaterDecedent) {
    window = Opened();
    // Supplies the accepted share; the death in 2020 comes from Opened. Together they let 次郎 be
    // taken as decedent.
    Record(QStringLiteral("太郎"), QStringLiteral("次郎"), HeirCategory::Descendant, "1/2");
    window->Edit().SelPersonID = ids["次郎"];
    int32_t shownFor = 0;
    InDialog([&](frmDgEditInheritance& d) {
        shownFor = d.GetDecedentID();
        d.cmdCancel->click();
    });
    Run();
    // The selected person is taken as he is, so there is no notice and no answer is queued.
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(shownFor, ids["次郎"]);
}

} // namespace
