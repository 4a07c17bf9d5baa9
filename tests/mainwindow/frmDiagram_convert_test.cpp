// 図面編集 > 法定相続情報一覧図に変換 and 縦書き・横書き 変更 in the main
// window: the questions, the save question before a conversion, what the
// conversion keeps and replaces, the pages at the diagram's scale, the
// caption and menus, the save and close after it, and an edit that fails
// half way. Set QUORVANE_SCREENSHOTS to a folder to keep pictures of a
// three-generation diagram before and after each command.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/mdlSetIniFile.h"
#include "document/DiagramCommands.h"
#include "document/DiagramCommands_inheritance.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "document/support/HeirRecord.h"
#include "drawing/support/RelLineChecks.h"
#include "mainwindow/support/WindowWalk.h"
#include "output/PrintComposition.h"
#include "output/WordDocumentBuilder.h"
#include "output/support/PrintToPdf.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

using DiagramCommands::NewRelation;

const QString ListTitle = QStringLiteral("法定相続情報一覧図");
const QString ConvertQuestion = QStringLiteral("法定相続情報一覧図に変換します。よろしいですか？");
const QString SaveQuestion = QStringLiteral("図面が更新されています。一旦、保存しますか？");

// What a user could tell apart of the open diagram: kind, direction, paper,
// pages, every entity where it lies, the relation names, the inheritance
// records, the grid's rows, the flags, the caption and the list's menu item.
QStringList describe(frmDiagram& w) {
    DiagramState& s = w.State();
    QStringList out;
    const PaperSettingData& p = s.PaperSetting;
    out << QStringLiteral("type %1 direction %2 modified %3 converted %4 printCreator %5")
               .arg(s.DiagramType)
               .arg(s.Direction)
               .arg(s.IsModified)
               .arg(w.Session().IsConverted)
               .arg(w.Session().State().PrintSettingInfo.PrintCreator);
    out << QStringLiteral("paper %1 %2 %3x%4 margins %5 %6 %7 %8 pos %9 %10 %11 %12")
               .arg(p.paperCode)
               .arg(p.orientation)
               .arg(p.paperWidth)
               .arg(p.paperHeight)
               .arg(p.leftMargin)
               .arg(p.topMargin)
               .arg(p.rightMargin)
               .arg(p.bottomMargin)
               .arg(p.titlePos)
               .arg(p.footerPos)
               .arg(p.certifyWidth)
               .arg(p.creatorHeight);
    QStringList flags;
    for (PagePrintFlag f : s.Pages.PrintFlags)
        flags << QString::number(f);
    out << QStringLiteral("pages %1x%2 title %3 footer %4 flags %5 extents %6 %7 %8 %9")
               .arg(s.Pages.SheetsDown)
               .arg(s.Pages.SheetsAcross)
               .arg(s.Pages.TitlePageNo)
               .arg(s.Pages.FooterPageNo)
               .arg(flags.join(u','))
               .arg(s.Pages.Extents.minX)
               .arg(s.Pages.Extents.minY)
               .arg(s.Pages.Extents.maxX)
               .arg(s.Pages.Extents.maxY);
    QStringList drawing;
    for (const CanvasEntity* e : s.Document.entities()) {
        const CanvasBox b = e->boundingBox();
        drawing << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(e->handle(), e->typeName(), e->layer())
                       .arg(b.minX, 0, 'f', 6)
                       .arg(b.minY, 0, 'f', 6)
                       .arg(b.maxX, 0, 'f', 6)
                       .arg(b.maxY, 0, 'f', 6)
                       .arg(e->kind() == CanvasEntityKind::Text ? e->text() + e->styleName() : QString());
    }
    out << drawing;
    QVector<PersonData> persons;
    s.gclsPerson.GetPersonDataAll(persons);
    for (const PersonData& person : persons)
        out << QStringLiteral("person %1 %2 share %3/%4")
                   .arg(person.id)
                   .arg(person.relationName)
                   .arg(person.shareNumerator)
                   .arg(person.shareDenominator);
    QVector<InheritanceData> records;
    const int16_t n = s.gclsPerson.GetInheritanceDataByInheriteeID(0, records);
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("record %1 -> %2").arg(records[i].decedentId).arg(records[i].heirId);
    for (int r = 0; r < w.vsfgPerson->rows(); ++r)
        out << QStringLiteral("row ") + w.vsfgPerson->textMatrix(r, 1) + QLatin1Char('|') +
                   w.vsfgPerson->textMatrix(r, 2);
    out << QStringLiteral("caption ") + w.windowTitle();
    out << QStringLiteral("marginInfoItem %1").arg(w.MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
    return out;
}

std::vector<CanvasEntity*> marginNotes(frmDiagram& w) {
    std::vector<CanvasEntity*> notes;
    for (CanvasEntity* e : w.State().Document.entities())
        if (e->kind() == CanvasEntityKind::Text && e->text() == QStringLiteral("以下余白"))
            notes.push_back(e);
    return notes;
}

// One "以下余白", fromLeft in from its page's left edge, its top 3 units
// below the lowest box of that page.
void expectNoteUnderLowestBox(frmDiagram& w, double fromLeft) {
    const DiagramState& s = w.State();
    const std::vector<CanvasEntity*> notes = marginNotes(w);
    ASSERT_EQ(notes.size(), 1u);
    const CanvasBox note = notes[0]->boundingBox();
    const auto page = std::find_if(s.Pages.Areas.begin(), s.Pages.Areas.end(), [&](const PageArea& a) {
        return a.x1 <= note.minX && note.maxX <= a.x2 && a.y1 <= note.minY && note.maxY <= a.y2;
    });
    ASSERT_NE(page, s.Pages.Areas.end()) << "the note lies on no page";
    EXPECT_DOUBLE_EQ(notes[0]->insertionPoint().x(), page->x1 + fromLeft);
    double lowest = page->y2;
    for (const PersonOutline& b : PersonOutlines(s.Document)) {
        const QPointF middle((b.outline.minX + b.outline.maxX) / 2, (b.outline.minY + b.outline.maxY) / 2);
        if (page->x1 <= middle.x() && middle.x() <= page->x2 && page->y1 <= middle.y() && middle.y() <= page->y2)
            lowest = std::min(lowest, b.outline.minY);
    }
    EXPECT_NEAR(note.maxY, lowest - 3, 1e-9) << "not just below the lowest box";
}

void lookAt(frmDiagram& w, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    if (const std::optional<CanvasBox> family = w.State().Document.entityExtents()) {
        w.VDStd1->fitBox(*family);
        w.VDStd1->redraw();
        QApplication::processEvents();
        w.grab().save(QDir(folder).filePath(name + QStringLiteral("_close.png")));
        w.mnuViewAll_Click();
    }
}

class frmDiagramConvertTest : public MainWindowTest {
protected:
    // An empty explanation diagram from File > New (the first person cancelled).
    std::unique_ptr<frmDiagram> emptyDiagram(int16_t direction) {
        auto w = started();
        chooseFormat(m_ui, DiagramKind::Explanation, direction, 14, 1);
        closeDialog(m_ui);
        w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
        EXPECT_TRUE(w->Session().IsOpen);
        m_ui.clearRecord();
        return w;
    }

    int32_t add(frmDiagram& w, const QString& givenName, uint8_t sex, int birthYear, NewRelation relation,
                bool decedent = false) {
        PersonData person;
        person.surname = QStringLiteral("山田");
        person.givenName = givenName;
        person.sex = sex;
        person.isDecedent = decedent ? 1 : 0;
        if (birthYear) {
            person.birth.adDate = birthYear * 10000 + 101;
            person.birth.era = QString();
            person.birth.eraYear = int16_t(birthYear);
        }
        return DiagramCommands::AddPerson(w.Session(), person, relation);
    }
    static NewRelation none() { return NewRelation(); }
    static NewRelation partnerOf(int32_t husband, int32_t wife, const QString& text) {
        NewRelation r;
        r.mode = RelType::Couple;
        r.text = text;
        r.couple.husbandId = husband;
        r.couple.wifeId = wife;
        r.couple.coupleRelCode = 1;
        return r;
    }
    static NewRelation parentOf(int32_t child, int16_t childCode, const QString& text) {
        NewRelation r;
        r.mode = RelType::Parent;
        r.text = text;
        r.childID = child;
        r.childRelation = childCode;
        return r;
    }
    void record(frmDiagram& w, int32_t decedent, int32_t heir, const QString& share) {
        InheritanceData r;
        r.decedentId = decedent;
        r.heirId = heir;
        r.inheritanceKind = InheritanceKind::LegalHeir;
        r.condition = InheritanceCondition::Accepted;
        r.share = share;
        w.State().gclsPerson.SetInheritanceData(r);
    }

    // Three generations around the decedent 太郎 (born 1950): his parents,
    // his wife and son, and his brothers and sisters, older, younger and of
    // unknown birth; inheritance records of 太郎 and of his father.
    std::unique_ptr<frmDiagram> family(int16_t direction) {
        auto w = emptyDiagram(direction);
        const int32_t taro = add(*w, QStringLiteral("太郎"), Sex::Male, 1950, none(), true);
        const int32_t hanako =
            add(*w, QStringLiteral("花子"), Sex::Female, 1952, partnerOf(taro, 0, QStringLiteral("妻")));
        const int32_t ichiro =
            add(*w, QStringLiteral("一郎"), Sex::Male, 1980, childOf(taro, hanako, 31, QStringLiteral("長男")));
        const int32_t father =
            add(*w, QStringLiteral("松吉"), Sex::Male, 1920, parentOf(taro, 32, QStringLiteral("父")));
        m_ui.answer(MsgResult::Yes); // 太郎 becomes the child of both parents
        const int32_t mother =
            add(*w, QStringLiteral("ウメ"), Sex::Female, 1922, partnerOf(father, 0, QStringLiteral("母")));
        const struct {
            const char* name;
            uint8_t sex;
            int birth;
        } siblings[] = {{"兄男", Sex::Male, 1945},   {"弟男", Sex::Male, 1955}, {"姉女", Sex::Female, 1940},
                        {"妹女", Sex::Female, 1960}, {"不明男", Sex::Male, 0},  {"不明女", Sex::Female, 0}};
        for (const auto& sibling : siblings)
            add(*w, QString::fromUtf8(sibling.name), sibling.sex, sibling.birth,
                childOf(father, mother, sibling.sex == Sex::Male ? 31 : 51, QStringLiteral("子")));
        record(*w, taro, hanako, QStringLiteral("1/2"));
        record(*w, taro, ichiro, QStringLiteral("1/2"));
        record(*w, father, taro, QStringLiteral("1/1"));
        w->mnuViewAll_Click();
        m_ui.clearRecord();
        return w;
    }

    // Answers the save-name dialog with name() (Cancel when it is empty).
    void nameSavesAs(std::function<QString()> name) {
        answerFileDialogs(m_ui, std::move(name), [this] { return m_chosen; });
    }

    // The save-type dialog after a conversion: picks the option and presses OK.
    void chooseSaveType(const char* option) {
        m_ui.thenDialog([option](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QString::fromLatin1(option))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
    }
};

// A statutory list refuses at once, before any question.
TEST_F(frmDiagramConvertTest, AStatutoryListIsRefused) {
    auto w = started();
    chooseFormat(m_ui, DiagramKind::StatutoryList);
    closeDialog(m_ui);
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    m_ui.clearRecord();
    const QStringList before = describe(*w);
    m_ui.answer(MsgResult::OK);
    w->mnuMapConvInfo_Click();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("この図面は、法定相続情報一覧図です。"));
    EXPECT_EQ(m_ui.boxes()[0].title, ListTitle);
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(describe(*w), before);
    // Without an open diagram neither command asks anything.
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    m_ui.clearRecord();
    w->mnuMapConvInfo_Click();
    w->mnuMapDirection_Click();
    EXPECT_TRUE(m_ui.boxes().empty());
}

// The first question; for a modified diagram the save question: Yes saves
// as File > Save does (a save that fails or is cancelled ends the command
// with nothing changed), No converts the unsaved state, Cancel ends. A
// command that ends before converting leaves 元に戻す as it was.
TEST_F(frmDiagramConvertTest, QuestionsAndTheSaveBeforeConverting) {
    struct Case {
        const char* name;
        MsgResult first;
        MsgResult save; // MsgResult::OK: no save question expected
        const char* saveName;
        bool converted;
        const char* folder;
    } cases[] = {
        {"No to the conversion", MsgResult::No, MsgResult::OK, "山田家", false, ""},
        {"saved first", MsgResult::Yes, MsgResult::Yes, "山田家", true, "DATA0001"},
        {"save cancelled", MsgResult::Yes, MsgResult::Yes, "", false, ""},
        {"not saved", MsgResult::Yes, MsgResult::No, "山田家", true, ""},
        {"Cancel", MsgResult::Yes, MsgResult::Cancel, "山田家", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = family(WritingDirection::Vertical);
        ASSERT_TRUE(w->State().IsModified);
        const QString typed = QString::fromUtf8(c.saveName);
        nameSavesAs([typed] { return typed; });
        const QStringList before = describe(*w);
        m_ui.answer(c.first);
        if (c.save != MsgResult::OK)
            m_ui.answer(c.save);
        w->State().CanUndo = 1;
        w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();

        ASSERT_GE(m_ui.boxes().size(), 1u);
        const ScriptedUi::Box& question = m_ui.boxes()[0];
        EXPECT_EQ(question.text, ConvertQuestion);
        EXPECT_EQ(question.title, ListTitle);
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        if (c.save != MsgResult::OK) {
            ASSERT_EQ(m_ui.boxes().size(), 2u);
            EXPECT_EQ(m_ui.boxes()[1].text, SaveQuestion);
            EXPECT_EQ(m_ui.boxes()[1].title, QStringLiteral("保存"));
            EXPECT_EQ(m_ui.boxes()[1].buttons, MsgButtons::YesNoCancel);
        } else {
            EXPECT_EQ(m_ui.boxes().size(), 1u);
        }
        EXPECT_EQ(w->State().CanUndo, c.converted ? 0 : 1) << "only a conversion takes the undo step";
        EXPECT_EQ(w->MenuItem(QStringLiteral("mnuMapUndo"))->isEnabled(), !c.converted);
        EXPECT_EQ(w->Session().DataFolder, QString::fromLatin1(c.folder));
        if (c.converted) {
            EXPECT_EQ(w->State().DiagramType, DiagramKind::StatutoryList);
            EXPECT_TRUE(w->Session().IsConverted);
            EXPECT_TRUE(w->State().IsModified);
        } else {
            EXPECT_EQ(describe(*w), before) << "nothing changes";
        }
        m_ui.clearRecord();
    }
}

// An unmodified diagram is converted without the save question.
TEST_F(frmDiagramConvertTest, AnUnmodifiedDiagramIsNotOfferedASave) {
    auto w = family(WritingDirection::Horizontal);
    w->State().IsModified = false;
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(w->State().DiagramType, DiagramKind::StatutoryList);
    EXPECT_TRUE(w->State().IsModified);
}

// The conversion of a vertical diagram of 2 x 1 pages at 80 %: transposed to
// 1 x 2 pages of CInt(210 / 0.8) = 262 by CInt(297 / 0.8) = 371 units, both
// printed, with one "以下余白" closing the list just below its lowest box;
// the list's paper, print settings and menus.
TEST_F(frmDiagramConvertTest, VerticalDiagramBecomesAHorizontalList) {
    auto w = family(WritingDirection::Vertical);
    DiagramState& s = w->State();
    s.DrawScale = 0.8;
    s.PaperSetting.paperWidth = 262;
    s.PaperSetting.paperHeight = 371;
    w->DgMakePageArea(WritingDirection::Vertical, 262, 371, 2, 1);
    s.Pages.PrintFlags = {0, 1};
    s.Pages.TitlePageNo = 1;
    s.Pages.FooterPageNo = 2;
    w->Session().State().PrintSettingInfo.Title = QStringLiteral("前の表題");
    w->Session().State().PrintSettingInfo.CreatorName = QStringLiteral("前の作成者");
    const auto corner = [&s](int32_t id) {
        return s.Document.indexes()
            .findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, id)
            ->insertionPoint();
    };
    const int32_t taroId = 1, fatherId = 4;
    const QPointF taroCorner = corner(taroId), fatherCorner = corner(fatherId);
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();

    EXPECT_EQ(s.DiagramType, DiagramKind::StatutoryList);
    EXPECT_EQ(s.Direction, WritingDirection::Horizontal);
    EXPECT_DOUBLE_EQ(s.DrawScale, 0.8);
    const CanvasEntity* taro =
        s.Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, 1);
    // Transposed, (x, y) to (-y, x): the parents' column then lies left of
    // the page, and the tree moves right as a whole until it stands at the
    // left margin.
    const QPointF turnedTaro(-taroCorner.y(), taroCorner.x()), turnedFather(-fatherCorner.y(), fatherCorner.x());
    EXPECT_LT(turnedFather.x(), s.Pages.Areas[0].x1);
    EXPECT_EQ(corner(fatherId), QPointF(s.Pages.Areas[0].x1 + 10 / 0.8, turnedFather.y()));
    EXPECT_EQ(taro->insertionPoint() - corner(fatherId), turnedTaro - turnedFather) << "the drawing was transposed";
    EXPECT_GT(taro->width(), 0);
    const PaperSettingData& p = s.PaperSetting;
    EXPECT_EQ(p.paperCode, 14);
    EXPECT_EQ(p.orientation, 1);
    EXPECT_EQ(p.paperWidth, 262) << "262.5 rounds to the even neighbour";
    EXPECT_EQ(p.paperHeight, 371);
    EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
              std::vector<int>({10, 31, 10, 20}));
    EXPECT_EQ(p.certifyWidth, 50);
    EXPECT_EQ(p.titlePos, 25);
    EXPECT_EQ(p.footerPos, 51);
    EXPECT_EQ(p.creatorHeight, 22);
    EXPECT_EQ(p.legendPos, 0);
    EXPECT_EQ(s.Pages.SheetsDown, 1);
    EXPECT_EQ(s.Pages.SheetsAcross, 2);
    EXPECT_EQ(s.Pages.TitlePageNo, 1);
    EXPECT_EQ(s.Pages.FooterPageNo, 2);
    EXPECT_EQ(s.Pages.PrintFlags, (std::vector<PagePrintFlag>{0, 0}));
    PageGrid want;
    DgMakePageArea(want, WritingDirection::Horizontal, 262, 371, 1, 2);
    EXPECT_EQ(s.Pages.Extents, want.Extents);
    EXPECT_EQ(w->VDStd1->pageExtents(), want.Extents) << "the view shows the new pages";

    const PrintSettingInfoData& print = w->Session().State().PrintSettingInfo;
    EXPECT_TRUE(print.Title.isEmpty());
    EXPECT_TRUE(print.CreatorName.isEmpty());
    EXPECT_EQ(print.PrintCreator, 1);

    // The creator box at its default place on the last page; one note, in
    // from the left margin of its page, just below the lowest box.
    const PageArea& last = s.Pages.Areas[1];
    EXPECT_DOUBLE_EQ(s.Pages.CreatorBoxOffset.x(), (last.x2 - last.x1) - 123 / 0.8);
    expectNoteUnderLowestBox(*w, 30 / 0.8);

    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
    for (const char* item : {"mnuMapConvInfo", "mnuMapDirection", "mnuMapSetHeader"})
        EXPECT_FALSE(w->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_EQ(w->MenuItem(QStringLiteral("mnuPersonOffer"))->isEnabled(), w->HasHandler("mnuPersonOffer"));
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileSave"))->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 法定相続情報一覧図 - <新規>"))
        << "a diagram never saved is captioned as a new one, of its new kind";
    EXPECT_TRUE(w->Session().IsConverted);
    EXPECT_TRUE(s.IsModified);
    EXPECT_EQ(s.CanUndo, 0);
}

// The family of six: the decedent 太郎 with his last address and domicile,
// his wife, two sons and the elder son's two children. The list's boxes
// grow (the decedent's by his address lines): after the conversion no two
// boxes overlap, the boxes that grew stay where they were, and only boxes
// that would have been covered moved. In both writing directions.
TEST_F(frmDiagramConvertTest, ConvertedBoxesDoNotOverlap) {
    for (const int16_t direction : {WritingDirection::Vertical, WritingDirection::Horizontal}) {
        SCOPED_TRACE(direction == WritingDirection::Vertical ? "vertical" : "horizontal");
        auto w = emptyDiagram(direction);
        const int32_t taro = add(*w, QStringLiteral("太郎"), Sex::Male, 1930, none(), true);
        const int32_t hanako =
            add(*w, QStringLiteral("花子"), Sex::Female, 1932, partnerOf(taro, 0, QStringLiteral("妻")));
        const int32_t ichiro =
            add(*w, QStringLiteral("一郎"), Sex::Male, 1955, childOf(taro, hanako, 31, QStringLiteral("長男")));
        const int32_t jiro =
            add(*w, QStringLiteral("二郎"), Sex::Male, 1957, childOf(taro, hanako, 32, QStringLiteral("二男")));
        const int32_t g1 =
            add(*w, QStringLiteral("一太"), Sex::Male, 1980, childOf(ichiro, 0, 31, QStringLiteral("長男")));
        const int32_t g2 =
            add(*w, QStringLiteral("一子"), Sex::Female, 1982, childOf(ichiro, 0, 51, QStringLiteral("長女")));
        DiagramState& s = w->State();
        const QHash<int32_t, CanvasBox> drawn = PersonBoxExtents(s);
        PersonData decedent;
        ASSERT_TRUE(s.gclsPerson.GetPersonData(taro, decedent));
        decedent.address = QStringLiteral("東京都千代田区千代田一丁目一番一号");
        decedent.domicile = QStringLiteral("東京都千代田区千代田一丁目一番");
        decedent.deceased = 1;
        decedent.death.adDate = 20200101;
        ASSERT_TRUE(s.gclsPerson.UpdatePersonData(decedent));
        record(*w, taro, hanako, QStringLiteral("1/2"));
        record(*w, taro, ichiro, QStringLiteral("1/4"));
        record(*w, taro, jiro, QStringLiteral("1/4"));
        s.IsModified = false;

        m_ui.answer(MsgResult::Yes);
        w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
        ASSERT_EQ(s.DiagramType, DiagramKind::StatutoryList);
        lookAt(*w, QStringLiteral("convert_six_from_%1")
                       .arg(direction == WritingDirection::Vertical ? "vertical" : "horizontal"));

        // Where a plain renewal of the list would leave every box.
        const QHash<int32_t, CanvasBox> converted = PersonBoxExtents(s);
        ASSERT_EQ(converted.size(), 6);
        const std::vector<int32_t> ids = {taro, hanako, ichiro, jiro, g1, g2};
        for (size_t i = 0; i < ids.size(); ++i)
            for (size_t j = i + 1; j < ids.size(); ++j) {
                const CanvasBox a = converted.value(ids[i]), b = converted.value(ids[j]);
                const bool overlap = a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
                EXPECT_FALSE(overlap) << ids[i] << " and " << ids[j];
            }
        // The decedent's box grew over his wife's, which stood just below
        // it: she alone moved, the others are where they were drawn.
        if (direction == WritingDirection::Horizontal) {
            for (const int32_t id : ids) {
                const bool moved = converted.value(id).maxY != drawn.value(id).maxY ||
                                   converted.value(id).minX != drawn.value(id).minX;
                EXPECT_EQ(moved, id == hanako) << id;
            }
        }
        EXPECT_EQ(s.CanUndo, 0);
        EXPECT_TRUE(s.IsModified);
    }
}

// The registry's example family drawn in horizontal writing and laid out
// (人物整列), its heirs set, the wife's box dragged left before the
// conversion, then converted and printed. 一郎 died before his father: his
// box prints only 「被代襲者」 and his death date, without frame or name. The
// lines of his children 健 and 愛 leave his box at one point beside those
// rows, and the printed list names every heir with the address whole, the
// date and the maker. QUORVANE_SCREENSHOTS keeps the PDF and its page.
TEST_F(frmDiagramConvertTest, ARepresentedFathersChildrenMeetOnThePrintedList) {
    auto w = emptyDiagram(WritingDirection::Horizontal);
    DiagramState& s = w->State();
    struct Entered {
        const char* given;
        uint8_t sex;
        int32_t born, died;
        const char* address;
    };
    const auto enter = [&](const Entered& e, const NewRelation& relation) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QString::fromUtf8(e.given);
        p.sex = e.sex;
        p.birth.adDate = e.born;
        p.deceased = e.died ? 1 : 0;
        p.death.adDate = e.died;
        p.address = QString::fromUtf8(e.address);
        return DiagramCommands::AddPerson(w->Session(), p, relation);
    };
    PersonData decedent;
    const Entered family[] = {
        {"太郎", Sex::Male, 19400404, 20230301, "東京都千代田区千代田一丁目１番１号"},
        {"花子", Sex::Female, 19420505, 0, "東京都千代田区千代田一丁目１番１号"},
        {"一郎", Sex::Male, 19650606, 20190601, ""},
        {"春子", Sex::Female, 19680808, 0, "神奈川県横浜市中区山下町１番地"},
        {"健", Sex::Male, 19920909, 0, "埼玉県さいたま市浦和区高砂三丁目１５番１号"},
        {"愛", Sex::Female, 19951010, 0, "千葉県千葉市中央区市場町１番１号"},
    };
    const int32_t taro = enter(family[0], none());
    ASSERT_TRUE(s.gclsPerson.GetPersonData(taro, decedent));
    decedent.isDecedent = 1;
    ASSERT_TRUE(s.gclsPerson.UpdatePersonData(decedent));
    const int32_t hanako = enter(family[1], partnerOf(taro, 0, QStringLiteral("妻")));
    const int32_t ichiro = enter(family[2], childOf(taro, hanako, 31, QStringLiteral("長男")));
    const int32_t haruko = enter(family[3], childOf(taro, hanako, 51, QStringLiteral("長女")));
    const int32_t ken = enter(family[4], childOf(ichiro, 0, 31, QStringLiteral("長男")));
    const int32_t ai = enter(family[5], childOf(ichiro, 0, 51, QStringLiteral("長女")));
    ASSERT_GT(ai, 0);
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapAutoLayout"))->trigger();
    const QVector<InheritanceData> records{
        HeirRecord(taro, hanako, "1/2", HeirCategory::Spouse),
        HeirRecord(taro, haruko, "1/4", HeirCategory::Descendant),
        HeirRecord(taro, ken, "1/8", HeirCategory::Descendant, ichiro),
        HeirRecord(taro, ai, "1/8", HeirCategory::Descendant, ichiro),
    };
    ASSERT_TRUE(DiagramCommands::StoreInheritanceData(w->Session(), taro, records, int16_t(records.size()), false));

    // The wife's box dragged 16 left, by its middle.
    const CanvasBox wife =
        s.Document.indexes()
            .findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, hanako)
            ->boundingBox();
    const QPointF from((wife.minX + wife.maxX) / 2, (wife.minY + wife.maxY) / 2);
    w->VDStd1->fitBox({wife.minX - 60, wife.minY - 60, wife.maxX + 140, wife.maxY + 60});
    dragThrough(*w->VDStd1, {from, from + QPointF(-8, 0), from + QPointF(-16, 0)});
    ASSERT_NE(s.Document.indexes()
                  .findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, hanako)
                  ->boundingBox()
                  .minX,
              wife.minX)
        << "the drag moved nothing";

    m_ui.answer(MsgResult::Yes); // convert
    m_ui.answer(MsgResult::No);  // no save first
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    ASSERT_EQ(s.DiagramType, DiagramKind::StatutoryList);

    const CanvasBox father =
        s.Document.indexes()
            .findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, ichiro)
            ->boundingBox();
    const std::vector<QPointF> exits = ChildLineExits(s, ichiro);
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_NEAR(exits[0].x(), exits[1].x(), 0.01) << "健's and 愛's lines leave 一郎's box apart";
    EXPECT_NEAR(exits[0].y(), exits[1].y(), 0.01) << "健's and 愛's lines leave 一郎's box apart";
    EXPECT_NEAR(exits[0].x(), father.maxX, 0.01) << "not on the side facing his children";
    EXPECT_EQ(RelLineFaults(s), QStringList());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    PrintPreviewState print;
    ASSERT_TRUE(ComposeWordPrint(s, ListTexts(s), print));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    m_ui.clearRecord();
    m_ui.setInstalledPrinters({QStringLiteral("PDF")});
    ASSERT_TRUE(PrintToPdf(m_ui, print, pdf));
    EXPECT_TRUE(m_ui.boxes().empty()) << "the check before printing found a fault";
    const QString kept = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!kept.isEmpty()) {
        QDir().mkpath(kept);
        const QString name = QDir(kept).filePath(QStringLiteral("convert_represented_father"));
        QFile::remove(name + QStringLiteral(".pdf"));
        QFile::copy(pdf, name + QStringLiteral(".pdf"));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf, name});
    }
    // In the content stream's order, each box's texts one after the other: a
    // wrapped address reads whole.
    const std::optional<QString> text = PdfTextWithoutBlanks(pdf, QStringLiteral("-raw"));
    ASSERT_TRUE(text);
    const QString& flat = *text;
    for (const Entered& e : family) {
        SCOPED_TRACE(e.given);
        if (QByteArray(e.given) != "一郎") {
            EXPECT_TRUE(flat.contains(QStringLiteral("山田") + QString::fromUtf8(e.given))) << flat.toStdString();
        }
        if (*e.address) {
            EXPECT_TRUE(flat.contains(QString::fromUtf8(e.address))) << flat.toStdString();
        }
    }
    for (const char* expected : {"被代襲者", "作成日", "作成者", "令和６年４月１日", "鈴木一郎"})
        EXPECT_TRUE(flat.contains(QString::fromUtf8(expected))) << expected;
}

// Only the flagged decedent's records stay (none when that decedent left
// none); the relation names are the list's: siblings by birth against the
// decedent's (兄, 弟, 姉, 妹), 兄弟 without a date, 姉妹 for two women; the
// grid shows them and the boxes are the list's.
TEST_F(frmDiagramConvertTest, KeepsTheDecedentsRecordsAndNamesRelationsForAList) {
    struct Case {
        const char* decedent;
        int records;
        QStringList names; // grid rows 1..11
    } cases[] = {
        {"太郎", 2, {"被相続人", "妻", "長男", "父", "母", "兄", "弟", "姉", "妹", "兄弟", "兄弟"}},
        {"姉女", 0, {"弟", "", "", "父", "母", "弟", "弟", "被相続人", "妹", "兄弟", "姉妹"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decedent);
        auto w = family(WritingDirection::Horizontal);
        CPerson& store = w->State().gclsPerson;
        const int32_t decedentId = idOf(*w, QString::fromUtf8(c.decedent));
        PersonData person;
        for (int32_t id : {idOf(*w, QStringLiteral("太郎")), decedentId}) {
            ASSERT_TRUE(store.GetPersonData(id, person));
            person.isDecedent = id == decedentId ? 1 : 0;
            store.UpdatePersonData(person);
        }
        m_ui.answer(MsgResult::Yes);
        m_ui.answer(MsgResult::No);
        w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
        QVector<InheritanceData> records;
        ASSERT_EQ(store.GetInheritanceDataByInheriteeID(0, records), c.records);
        for (int i = 0; i < c.records; ++i)
            EXPECT_EQ(records[i].decedentId, decedentId) << "another decedent's record stayed";
        QStringList names;
        for (int row = 1; row < w->vsfgPerson->rows(); ++row)
            names << w->vsfgPerson->textMatrix(row, 2);
        if (c.records > 0) {
            EXPECT_EQ(names, c.names);
        } else {
            // Only the decedent's own kin are named anew.
            for (int row : {0, 3, 4, 5, 6, 7, 8, 9, 10})
                EXPECT_EQ(names[row], c.names[row]) << "row " << row + 1;
        }
        // The list's box of the decedent: every row carries its print type.
        QStringList texts;
        for (const CanvasEntity* e : w->State().Document.indexes().entitiesWithExtData(DgXData::PersonID, decedentId)) {
            if (e->kind() != CanvasEntityKind::Text)
                continue;
            texts << e->text();
            EXPECT_NE(e->findExtData(DgXData::PrintType), nullptr) << e->text().toStdString();
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("(被相続人)"))) << texts.join(u' ').toStdString();
        m_ui.clearRecord();
    }
}

// The settings file's section for the list overrides the preset key by key;
// without the file the preset stands (the other test).
TEST_F(frmDiagramConvertTest, SettingsFileOverlaysTheListsPaper) {
    const QString section = QStringLiteral("PaperSetting_InfoMap");
    const std::pair<const char*, const char*> keys[] = {
        {"用紙余白左", "12"}, {"用紙余白上", "33"}, {"用紙余白右", "14"},   {"用紙余白下", "21"},
        {"表題位置", "26"},   {"作成者位置", "40"}, {"認証文貼付欄", "55"}, {"作成者欄高さ", "30"}};
    for (const auto& [key, value] : keys)
        WriteIniString(SettingsFilePath(), section, QString::fromUtf8(key), QString::fromUtf8(value));
    WriteIniString(SettingsFilePath(), QStringLiteral("PaperSetting"), QStringLiteral("用紙余白左"),
                   QStringLiteral("99"));
    auto w = family(WritingDirection::Horizontal);
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    const DiagramState& s = w->State();
    const PaperSettingData& p = s.PaperSetting;
    EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
              std::vector<int>({12, 33, 14, 21}));
    EXPECT_EQ(p.titlePos, 26);
    EXPECT_EQ(p.footerPos, 40);
    EXPECT_EQ(p.certifyWidth, 55);
    EXPECT_EQ(p.creatorHeight, 30);
    EXPECT_EQ(p.paperWidth, 210);
    EXPECT_EQ(s.Pages.CreatorBoxOffset, QPointF(210 - 123, 297 - 70));
    expectNoteUnderLowestBox(*w, 32);
}

// A failure half way (a margin the "以下余白" note cannot hold, after the
// drawing was transposed and every box renewed) puts everything back: the
// error box names the command and the explanation diagram is as it was.
TEST_F(frmDiagramConvertTest, AFailureHalfWayPutsEverythingBack) {
    WriteIniString(SettingsFilePath(), QStringLiteral("PaperSetting_InfoMap"), QStringLiteral("用紙余白左"),
                   QStringLiteral("32760"));
    auto w = family(WritingDirection::Vertical);
    const QStringList before = describe(*w);
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    m_ui.answer(MsgResult::OK);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 3u);
    EXPECT_EQ(m_ui.boxes()[2].title, QStringLiteral("mnuMapConvInfo_Click"));
    EXPECT_EQ(m_ui.boxes()[2].text, QStringLiteral("6 オーバーフローしました。"));
    EXPECT_EQ(describe(*w), before);
    EXPECT_EQ(w->VDStd1->pageExtents(), w->State().Pages.Extents);
}

// After a conversion File > Save asks overwrite or new diagram; closing
// without saving leaves the stored explanation diagram as it was.
TEST_F(frmDiagramConvertTest, SaveAndCloseAfterAConversion) {
    auto w = family(WritingDirection::Vertical);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    EXPECT_EQ(m_ui.boxes().size(), 1u) << "a saved diagram is not offered another save";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 法定相続情報一覧図 - 山田家"))
        << "the same name, the new kind";

    // Save: the save-type dialog without "do not save"; Cancel keeps it unsaved.
    m_ui.thenDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("保存"));
        EXPECT_FALSE(dialog.findChild<QRadioButton*>(QStringLiteral("optNoSave"))->isVisibleTo(&dialog));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_TRUE(w->Session().IsConverted);
    EXPECT_TRUE(w->State().IsModified);

    // Close: do not save; the explanation diagram opens again as stored.
    chooseSaveType("optNoSave");
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    ASSERT_FALSE(w->Session().IsOpen);
    m_chosen = QStringLiteral("DATA0001");
    w->MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_TRUE(w->Session().IsOpen);
    EXPECT_EQ(w->State().DiagramType, DiagramKind::Explanation);
    EXPECT_EQ(w->State().Direction, WritingDirection::Vertical);
    QVector<InheritanceData> records;
    EXPECT_EQ(w->State().gclsPerson.GetInheritanceDataByInheriteeID(0, records), 3) << "every record as stored";
    EXPECT_TRUE(marginNotes(*w).empty());

    // Converted again and overwritten: the folder now holds the list.
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    chooseSaveType("optOverwrite");
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_FALSE(w->Session().IsConverted);
    EXPECT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    w->MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(w->State().DiagramType, DiagramKind::StatutoryList);
    EXPECT_EQ(marginNotes(*w).size(), 1u);
}

// The direction question names the other direction; No changes nothing and
// leaves the modified flag as it was; Yes turns the drawing, marks the
// diagram modified and shows the whole of it.
TEST_F(frmDiagramConvertTest, DirectionCommand) {
    struct Case {
        int16_t direction;
        const char* question;
    } cases[] = {
        {WritingDirection::Vertical, "図面を横書きに変更します。\r\n\r\nよろしいですか？"},
        {WritingDirection::Horizontal, "図面を縦書きに変更します。\r\n\r\nよろしいですか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        auto w = family(c.direction);
        w->State().IsModified = false;
        const QStringList before = describe(*w);
        m_ui.answer(MsgResult::No);
        w->MenuItem(QStringLiteral("mnuMapDirection"))->trigger();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("縦書き・横書き 変更"));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Question);
        EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(describe(*w), before);

        w->VDStd1->fitBox({0, 0, 1, 1});
        m_ui.answer(MsgResult::Yes);
        w->MenuItem(QStringLiteral("mnuMapDirection"))->trigger();
        const DiagramState& s = w->State();
        EXPECT_EQ(s.Direction, c.direction == 0 ? 1 : 0);
        EXPECT_EQ(s.DiagramType, DiagramKind::Explanation);
        EXPECT_TRUE(s.IsModified);
        EXPECT_EQ(s.CanUndo, 0);
        EXPECT_FALSE(w->Session().IsConverted);
        EXPECT_EQ(s.PaperSetting.orientation, 2);
        EXPECT_EQ(w->VDStd1->pageExtents(), s.Pages.Extents);
        // View all: the pages and every box are in view.
        const CanvasBox all = s.Pages.Extents.united(*s.Document.entityExtents());
        const QRect visible = w->VDStd1->rect();
        for (const QPointF& corner : {QPointF(all.minX, all.minY), QPointF(all.maxX, all.maxY)})
            EXPECT_TRUE(visible.contains(w->VDStd1->toPixel(corner).toPoint()));
        m_ui.clearRecord();
    }
}

// The pictures: a three-generation explanation diagram in vertical writing,
// after the direction change, and converted to a statutory list.
TEST_F(frmDiagramConvertTest, Pictures) {
    auto w = family(WritingDirection::Vertical);
    w->State().IsModified = false;
    lookAt(*w, QStringLiteral("convert_1_vertical"));
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapDirection"))->trigger();
    EXPECT_EQ(w->State().Direction, WritingDirection::Horizontal);
    lookAt(*w, QStringLiteral("convert_2_horizontal"));
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapDirection"))->trigger();
    w->State().IsModified = false;
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
    EXPECT_EQ(w->State().DiagramType, DiagramKind::StatutoryList);
    lookAt(*w, QStringLiteral("convert_3_statutory_list"));
}

} // namespace
