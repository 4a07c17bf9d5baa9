// ファイル > エクスポート > Word出力 on a started window: the paper check, the
// proposed file name, the .doc name saved as .docx, the texts and options
// gathered through the print settings dialogs (watched through a recording
// exporter), what an answer changes in the diagram, the cancel paths, the
// offer to open the written file, and a real export.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "mainwindow/support/PrintSettingsFixture.h"
#include "output/PrintComposition.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

// What the exporter was handed.
struct ExportCall {
    QString path;
    PrintComposition composition;
    bool busy = false; // the hourglass showed
};

class frmDiagramWordTest : public PrintSettingsTest {
protected:
    void SetUp() override {
        PrintSettingsTest::SetUp();
        m_folder = m_tmp.filePath(QStringLiteral("export"));
        QDir().mkpath(m_folder);
    }

    // A started window with a new diagram (its decedent 山田 太郎, deceased)
    // whose exports are recorded.
    void open(int16_t figureType, int16_t direction = 0) {
        w = started();
        newDiagram(*w, figureType, direction);
        w->SetWordExporter([this](const DiagramState&, const QString& path, const PrintComposition& c, QWidget*) {
            const QCursor* cursor = QApplication::overrideCursor();
            call = ExportCall{path, c, cursor && cursor->shape() == Qt::WaitCursor};
            return exportSucceeds;
        });
        w->LastExportFolder = QStringLiteral("/start");
        w->State().IsModified = false;
        m_ui.clearRecord();
    }
    void exportWord() { w->MenuItem(QStringLiteral("mnuFileExportWord"))->trigger(); }
    QString file(const QString& name) const { return QDir(m_folder).filePath(name); }
    // The chooser answered with a file of the export folder.
    void choose(const QString& name) { m_ui.answerSaveFile(file(name)); }

    std::optional<ExportCall> call;
    bool exportSucceeds = false;
    QString m_folder;
};

// Only A3, A4, A5, B4 and B5 are exported; any other paper is refused
// before the chooser.
TEST_F(frmDiagramWordTest, PaperCheckedFirst) {
    open(DiagramKind::Explanation);
    const struct {
        int16_t code;
        bool exported;
    } cases[] = {{10, false}, {11, false}, {12, false}, {13, true}, {14, true}, {15, true},
                 {20, false}, {21, false}, {23, false}, {24, true}, {25, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        m_ui.clearRecord();
        w->State().PaperSetting.paperCode = c.code;
        if (c.exported)
            m_ui.answerSaveFile(QString());
        else
            m_ui.answer(MsgResult::OK);
        exportWord();
        EXPECT_EQ(m_ui.saveFileRequests().size(), c.exported ? 1u : 0u);
        if (!c.exported) {
            ASSERT_EQ(m_ui.boxes().size(), 1u);
            EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("出力できる用紙サイズは、A3 までです。"));
            EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("Word出力"));
            EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(m_ui.boxes().empty());
        }
    }
    EXPECT_FALSE(call);
    EXPECT_EQ(w->LastExportFolder, QStringLiteral("/start"));
}

// The proposed name: the diagram's name cleaned, else the decedent's name
// cleaned, else the kind's long name; the chooser offers .docx first and
// starts in the last export folder.
TEST_F(frmDiagramWordTest, ProposedFileNames) {
    const struct {
        int16_t kind;
        const char* diagramName;
        const char* surname; // nullptr: no decedent
        const char* proposed;
    } cases[] = {
        {0, "山田/家:*", "山田", "山田家.docx"},       {0, "", "山/田", "山田　太郎.docx"},
        {0, "\\/:*?<>|\"", "山田", "山田　太郎.docx"}, {0, "", nullptr, "相続関係説明図.docx"},
        {1, "", nullptr, "法定相続情報一覧図.docx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        w.reset();
        open(c.kind, c.kind == 1 ? 1 : 0);
        w->Session().FileData.DiagramName = QString::fromUtf8(c.diagramName);
        setDecedent([&](PersonData& p) {
            p.isDecedent = c.surname ? 1 : 0;
            if (c.surname)
                p.surname = QString::fromUtf8(c.surname);
        });
        m_ui.answerSaveFile(QString());
        exportWord();
        ASSERT_EQ(m_ui.saveFileRequests().size(), 1u);
        const SaveFileRequest& r = m_ui.saveFileRequests()[0];
        EXPECT_EQ(r.fileName, QString::fromUtf8(c.proposed));
        EXPECT_EQ(r.folder, QStringLiteral("/start"));
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("docx"));
        EXPECT_EQ(r.nameFilters, (QStringList{"Wordファイル(docx) (*.docx)",
                                              "旧Wordファイル(doc：docx形式で保存) (*.doc)", "全てのファイル (*.*)"}));
        EXPECT_TRUE(m_ui.boxes().empty()) << "a cancelled chooser ends quietly";
        EXPECT_FALSE(call);
    }
}

// A name ending in .doc, in any case, is written as .docx beside it; an
// existing .docx there is overwritten only when the user says so.
TEST_F(frmDiagramWordTest, DocNameSavedAsDocx) {
    open(DiagramKind::Explanation);
    choose(QStringLiteral("x.DOC"));
    settings();
    exportWord();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->path, file(QStringLiteral("x.docx")));
    EXPECT_TRUE(m_ui.boxes().empty()) << "no question while there is no x.docx";
    EXPECT_EQ(w->LastExportFolder, m_folder);

    QFile existing(file(QStringLiteral("x.docx")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        call.reset();
        m_ui.clearRecord();
        w->LastExportFolder = QStringLiteral("/start");
        choose(QStringLiteral("x.doc"));
        m_ui.answer(answer);
        if (answer == MsgResult::Yes)
            settings();
        exportWord();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("x.docx は既に存在します。上書きしますか？"));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("Word出力"));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(call.has_value(), answer == MsgResult::Yes);
        EXPECT_EQ(m_ui.shownDialogs().size(), answer == MsgResult::Yes ? 1 : 0);
        EXPECT_EQ(w->LastExportFolder, answer == MsgResult::Yes ? m_folder : QStringLiteral("/start"));
    }

    // A .docx name was asked about by the chooser itself.
    m_ui.clearRecord();
    call.reset();
    choose(QStringLiteral("x.docx"));
    settings();
    exportWord();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->path, file(QStringLiteral("x.docx")));
    EXPECT_TRUE(m_ui.boxes().empty());
}

// An explanation diagram: the title with "%1" and "%2" replaced, the note by
// the date options, the footer (its full-width hyphen as vertical writing
// prints it) and the options; the hourglass while exporting.
TEST_F(frmDiagramWordTest, ExplanationTextsAndOptions) {
    const struct {
        uint8_t roleOption;
        bool deceased;
        uint8_t dateOn, dateKanji;
        const char* title;
        const char* note;
    } cases[] = {
        {1, false, 1, 0, "所有者「山田　太郎」の相続関係説明図（所有者）", "作成年月日　令和７年３月１日"},
        {0, false, 1, 1, "被相続人「山田　太郎」の相続関係説明図（被相続人）", "作成年月日　令和七年三月一日"},
        {1, true, 0, 1, "被相続人「山田　太郎」の相続関係説明図（被相続人）", ""},
    };
    open(DiagramKind::Explanation);
    ConfigData& config = w->State().Config;
    config.帳票名 = QStringLiteral("%1「%2」の相続関係説明図（%1）");
    config.奥書 = QStringLiteral("以上のとおり－");
    config.氏名サイズ = 2;
    config.人物枠線印刷 = 1;
    config.人物背景印刷 = 1;
    w->State().PaperSetting.legendPos = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        call.reset();
        config.被相続人生存時表記 = c.roleOption;
        config.作成日記載 = c.dateOn;
        config.日付数字漢字変換 = c.dateKanji;
        setDecedent([&](PersonData& p) { p.deceased = c.deceased ? 1 : 0; });
        choose(QStringLiteral("a.docx"));
        settings();
        exportWord();
        ASSERT_TRUE(call);
        const PrintComposition& d = call->composition;
        EXPECT_EQ(d.figureType, DiagramKind::Explanation);
        EXPECT_EQ(d.title, QString::fromUtf8(c.title));
        EXPECT_EQ(d.note, QString::fromUtf8(c.note));
        EXPECT_EQ(d.footer, QStringLiteral("以上のとおり‐")) << "the hyphen of vertical writing, as printed";
        EXPECT_TRUE(d.info.OfferPersonName.isEmpty());
        EXPECT_EQ(d.nameHeight, GetNameTextHeight(2));
        EXPECT_EQ(d.frameMode, 1);
        EXPECT_EQ(d.paintFlag, 1);
        EXPECT_EQ(d.legendPos, 3);
        EXPECT_EQ(w->State().PaperSetting.legendPos, 3) << "the legend's corner the composition reads";
        EXPECT_TRUE(call->busy);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without a decedent: said after the chooser, and the export goes on.
    m_ui.clearRecord();
    call.reset();
    setDecedent([](PersonData& p) { p.isDecedent = 0; });
    config.帳票名 = QStringLiteral("%1%2");
    choose(QStringLiteral("b.docx"));
    m_ui.answer(MsgResult::OK);
    settings();
    exportWord();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("被相続人が存在しません。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("印刷"));
    ASSERT_TRUE(call);
    EXPECT_EQ(call->composition.title, QStringLiteral("被相続人"));
}

// A statutory list: the applicant question while nobody is the applicant,
// then the dialog's record as the decoration texts, no frames, fills or
// legend.
TEST_F(frmDiagramWordTest, StatutoryListTextsAndOptions) {
    open(DiagramKind::StatutoryList, 1);
    w->State().Config.人物背景印刷 = 1;
    w->State().Config.人物枠線印刷 = 2;
    w->State().Config.氏名サイズ = 1;
    w->State().PaperSetting.legendPos = 2;
    choose(QStringLiteral("list.docx"));
    m_ui.answer(MsgResult::OK);
    infoSettings([](frmDgPrintSettingInfo& frm) {
        EXPECT_EQ(frm.txtTitle->text(), QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
        EXPECT_EQ(frm.txtDate->text(), QStringLiteral("令和７年３月１日"));
        frm.txtOffer->setText(QStringLiteral("山田　花子"));
        frm.txtName->setText(QStringLiteral("鈴木　一郎"));
        frm.optOffice->click();
        frm.optVAlignTop->click();
    });
    exportWord();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("申出人が指定されていません。\r\n")));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::OKCancel);
    ASSERT_TRUE(call);
    const PrintComposition& c = call->composition;
    EXPECT_EQ(c.figureType, DiagramKind::StatutoryList) << "composed without frames, fills or legend";
    EXPECT_EQ(c.info.Title, QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
    EXPECT_EQ(c.info.Date, QStringLiteral("令和７年３月１日"));
    EXPECT_EQ(c.info.OfferPersonName, QStringLiteral("山田　花子"));
    EXPECT_EQ(c.info.CreatorName, QStringLiteral("鈴木　一郎"));
    EXPECT_EQ(c.info.CreatorAddrType, 1);
    EXPECT_EQ(c.info.CreatorVAlign, 1);
    EXPECT_EQ(c.info.PrintCreator, w->Session().State().PrintSettingInfo.PrintCreator);
    EXPECT_TRUE(c.note.isEmpty());
    EXPECT_EQ(c.nameHeight, GetNameTextHeight(1));
    EXPECT_EQ(w->State().PaperSetting.legendPos, 2) << "kept: a statutory list draws no legend";

    // An applicant on the drawing: no question.
    m_ui.clearRecord();
    w->Session().State().PrintSettingInfo.OfferPersonName.clear();
    w->State().OfferPersonID = idOf(*w, QStringLiteral("太郎"));
    choose(QStringLiteral("list.docx"));
    infoSettings([](frmDgPrintSettingInfo& frm) { EXPECT_FALSE(frm.txtOffer->isEnabled()); });
    exportWord();
    EXPECT_TRUE(m_ui.boxes().empty());
}

// What an answer changes: the settings are kept as the dialog returned them
// and the diagram is marked modified by the print command's rules.
TEST_F(frmDiagramWordTest, ModifiedByThePrintRules) {
    const struct {
        const char* name;
        int16_t kind;
        uint8_t paint;
        std::function<void(QDialog&)> edit;
        bool modified;
    } cases[] = {
        {"defaults as shown", 0, 1, [](QDialog&) {}, false},
        {"title flag on, text as shown", 0, 1,
         [](QDialog& d) { dynamic_cast<frmDgPrintSetting&>(d).chkChangeTitle->click(); }, true},
        {"own footer", 0, 1,
         [](QDialog& d) {
             auto& f = dynamic_cast<frmDgPrintSetting&>(d);
             f.chkChangeFooter->click();
             f.txtFooter->setText(QStringLiteral("独自の奥書"));
         },
         true},
        {"another legend corner", 0, 1, [](QDialog& d) { dynamic_cast<frmDgPrintSetting&>(d).optLegendLT->click(); },
         true},
        {"no fills: the corner stays", 0, 0, [](QDialog&) {}, false},
        {"statutory list as shown", 1, 0, [](QDialog&) {}, false},
        {"another creator", 1, 0,
         [](QDialog& d) { dynamic_cast<frmDgPrintSettingInfo&>(d).txtName->setText(QStringLiteral("鈴木")); }, true},
        {"print-creator flag alone", 1, 0,
         [](QDialog& d) { dynamic_cast<frmDgPrintSettingInfo&>(d).chkPrintCreator->click(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.reset();
        open(c.kind, c.kind);
        DiagramState& state = w->State();
        state.Config.人物背景印刷 = c.paint;
        state.Config.帳票名 = QStringLiteral("%2の図");
        state.PaperSetting.legendPos = 1;
        state.OfferPersonID = idOf(*w, QStringLiteral("太郎")); // no applicant question
        choose(QStringLiteral("m.docx"));
        m_ui.thenDialog([&c](QDialog& dialog) {
            c.edit(dialog);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        exportWord();
        ASSERT_TRUE(call);
        EXPECT_EQ(state.IsModified, c.modified);
        if (c.kind == 0) {
            EXPECT_EQ(state.PaperSetting.legendPos,
                      QString::fromUtf8(c.name).contains(QStringLiteral("corner")) && c.paint != 0 ? 3 : 1);
            // Kept whole: the title shown stays with the stored settings.
            EXPECT_EQ(w->Session().FileData.PrintSetting.Title, QStringLiteral("山田　太郎の図"));
        }
    }
}

// Every refusal ends the command before the export and leaves the stored
// settings, the modified flag and (before the chooser's answer) the export
// folder as they were.
TEST_F(frmDiagramWordTest, CancelPathsChangeNothing) {
    const struct {
        const char* name;
        int16_t kind;
        std::function<void(ScriptedUi&)> script;
        bool folderKept;
    } cases[] = {
        {"chooser cancelled", 0, [](ScriptedUi& ui) { ui.answerSaveFile(QString()); }, true},
        {"settings cancelled", 0,
         [](ScriptedUi& ui) {
             ui.thenDialog([](QDialog& d) {
                 auto& f = dynamic_cast<frmDgPrintSetting&>(d);
                 f.chkChangeTitle->click();
                 f.txtTitle->setText(QStringLiteral("捨てる表題"));
                 f.optLegendLT->click();
                 f.cmdCancel->click();
             });
         },
         false},
        {"applicant question cancelled", 1, [](ScriptedUi& ui) { ui.answer(MsgResult::Cancel); }, false},
        {"statutory settings cancelled", 1,
         [](ScriptedUi& ui) {
             ui.answer(MsgResult::OK);
             ui.thenDialog([](QDialog& d) {
                 auto& f = dynamic_cast<frmDgPrintSettingInfo&>(d);
                 f.txtName->setText(QStringLiteral("捨てる氏名"));
                 f.cmdCancel->click();
             });
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.reset();
        open(c.kind, c.kind);
        w->State().Config.人物背景印刷 = 1;
        w->State().PaperSetting.legendPos = 1;
        const PrintSettingData before = w->Session().FileData.PrintSetting;
        const PrintSettingInfoData beforeInfo = w->Session().State().PrintSettingInfo;
        if (QString::fromUtf8(c.name) != QLatin1String("chooser cancelled"))
            choose(QStringLiteral("c.docx"));
        c.script(m_ui);
        exportWord();
        EXPECT_FALSE(call);
        EXPECT_FALSE(w->State().IsModified);
        EXPECT_EQ(w->State().PaperSetting.legendPos, 1);
        EXPECT_EQ(w->Session().FileData.PrintSetting.Title, before.Title);
        EXPECT_EQ(w->Session().FileData.PrintSetting.TitleEdited, before.TitleEdited);
        EXPECT_EQ(w->Session().State().PrintSettingInfo.CreatorName, beforeInfo.CreatorName);
        EXPECT_EQ(w->LastExportFolder == QStringLiteral("/start"), c.folderKept);
    }
}

// A written file is offered to open: Yes hands it to the desktop, No does
// not; a failed export asks nothing.
TEST_F(frmDiagramWordTest, OfferToOpenTheWrittenFile) {
    open(DiagramKind::Explanation);
    m_ui.setDesktopHandler(QStringLiteral("/usr/bin/lowriter"));
    for (bool written : {true, false}) {
        for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
            if (!written && answer == MsgResult::No)
                continue;
            SCOPED_TRACE(testing::Message() << written << " " << int(answer));
            m_ui.clearRecord();
            exportSucceeds = written;
            choose(QStringLiteral("o.docx"));
            settings();
            if (written)
                m_ui.answer(answer);
            exportWord();
            ASSERT_EQ(m_ui.boxes().size(), written ? 1u : 0u);
            if (written) {
                EXPECT_EQ(m_ui.boxes()[0].text,
                          QStringLiteral("Wordファイルを作成しました。\r\n\r\nファイルを開きますか？"));
                EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("Word出力"));
                EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Information);
                EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
            }
            EXPECT_EQ(m_ui.openedFiles(), written && answer == MsgResult::Yes
                                              ? QStringList{file(QStringLiteral("o.docx"))}
                                              : QStringList{});
        }
    }
}

// When nothing opens the document, Yes says so and where the file is, as
// help does for the manual: no program registered, or the registered one
// cannot be started.
TEST_F(frmDiagramWordTest, NoProgramForTheDocumentIsSaid) {
    open(DiagramKind::Explanation);
    exportSucceeds = true;
    const struct {
        const char* handler;
        bool opens;
    } cases[] = {{"", true}, {"/usr/bin/lowriter", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        m_ui.clearRecord();
        m_ui.setDesktopHandler(QString::fromUtf8(c.handler));
        m_ui.setOpenSucceeds(c.opens);
        choose(QStringLiteral("o.docx"));
        settings();
        m_ui.answer(MsgResult::Yes);
        m_ui.answer(MsgResult::OK);
        exportWord();
        ASSERT_EQ(m_ui.boxes().size(), 2u);
        EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("Wordファイルを表示するプログラムが見つかりません。\n"
                                                       "ファイルは次の場所にあります。\n") +
                                            QDir::toNativeSeparators(file(QStringLiteral("o.docx"))));
        EXPECT_EQ(m_ui.boxes()[1].title, QStringLiteral("Word出力"));
        EXPECT_EQ(m_ui.boxes()[1].icon, MsgIcon::Exclamation);
    }
}

// With the program's own exporter: the menu item works while a diagram is
// open and a .docx package is written where the user chose.
TEST_F(frmDiagramWordTest, WritesTheDocument) {
    w = started();
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuFileExport"))->isEnabled());
    exportWord(); // without a diagram: nothing, a box or chooser would fail here
    newDiagram(*w, DiagramKind::Explanation);
    addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(idOf(*w, QStringLiteral("太郎"))));
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileExport"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileExportWord"))->isEnabled());
    m_ui.clearRecord();
    m_ui.setDesktopHandler(QStringLiteral("/usr/bin/lowriter"));
    choose(QStringLiteral("山田家.doc"));
    settings();
    m_ui.answer(MsgResult::Yes);
    exportWord();
    const QString written = file(QStringLiteral("山田家.docx"));
    QFile docx(written);
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(docx.read(2) == "PK") << "a zip package";
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("山田家.doc"))));
    EXPECT_EQ(m_ui.openedFiles(), QStringList{written});
}

} // namespace
