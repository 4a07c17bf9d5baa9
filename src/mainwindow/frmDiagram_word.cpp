// ファイル > エクスポート > Word出力: the open diagram written as a .docx
// document, one document page per printed page. The texts are settled in
// the print settings dialog of the diagram's kind, as for printing, and the
// document is composed as the print is; it is made by our own writer, so no
// word processor is needed.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_ui.h"
#include "inheritance/HeirRecordCheck.h"
#include "mainwindow/PrintSettingsRun.h"
#include "output/PrintGathering.h"
#include "output/WordDocumentBuilder.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QFileInfo>

namespace {

const QString ExportTitle = QStringLiteral("Word出力");
const QString DocxExtension = QStringLiteral("docx");
// Only the .docx format is written; a name typed with the older extension
// is saved as .docx beside it.
const QString WordFilter =
    QStringLiteral("Wordファイル(docx)|*.docx|旧Wordファイル(doc：docx形式で保存)|*.doc|全てのファイル|*.*");
const QString OldExtension = QStringLiteral(".doc");

// The papers a word processor's page takes: A3, A4, A5, B4, B5.
bool IsWordPaper(int16_t intPaperCode) {
    for (int16_t code : {13, 14, 15, 24, 25})
        if (intPaperCode == code)
            return true;
    return false;
}

// The path written for the chosen one: ".doc" (any case) becomes ".docx".
// Empty when the user declines to overwrite the .docx that is there.
QString ResolveDocxPath(const QString& strChosen, QWidget* owner) {
    if (!strChosen.endsWith(OldExtension, Qt::CaseInsensitive))
        return strChosen;
    const QString path = strChosen.left(strChosen.size() - OldExtension.size()) + OldExtension + QLatin1Char('x');
    // The chooser asked about the .doc name only.
    if (QFileInfo::exists(path) &&
        MsgBox(QFileInfo(path).fileName() + QStringLiteral(" は既に存在します。上書きしますか？"), MsgButtons::YesNo,
               MsgIcon::Exclamation, ExportTitle, 2, owner) != MsgResult::Yes)
        return QString();
    return path;
}

} // namespace

void frmDiagram::mnuFileExportWord_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    DgClearMode();
    DiagramSession& session = *m_session;
    DiagramState& state = session.State();
    const ConfigData& config = state.Config;
    if (!IsWordPaper(state.PaperSetting.paperCode)) {
        MsgBox(QStringLiteral("出力できる用紙サイズは、A3 までです。"), MsgButtons::OK, MsgIcon::Exclamation,
               ExportTitle, 1, this);
        return;
    }

    const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, config);
    const QString chosen =
        ShowSaveFileDialog(this, WordFilter, DocxExtension, LastExportFolder,
                           ProposedOutputName(session.FileData.DiagramName, decedent, state.DiagramType) +
                               QLatin1Char('.') + DocxExtension);
    if (chosen.isEmpty())
        return;
    const QString path = ResolveDocxPath(chosen, this);
    if (path.isEmpty())
        return;
    LastExportFolder = QFileInfo(path).absolutePath();

    if (!decedent.found)
        MsgBox(QStringLiteral("被相続人が存在しません。"), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("印刷"),
               1, this);

    // The texts as printing takes them from the same dialogs.
    PrintComposition texts;
    if (!state.IsStatutoryList()) {
        PrintSettingData working;
        if (!RunPrintSetting(session, decedent, working, this))
            return;
        // The answer is kept whole, shown defaults included; whether it
        // changed the diagram (and the legend corner) is judged as printing
        // judges it, on a copy of what is stored, and the document shows the
        // texts as the print shows them.
        PrintSettingData judged = session.FileData.PrintSetting;
        PrintSettingData shown = working;
        if (TakePrintSetting(judged, shown, state.Direction, config.人物背景印刷, state.PaperSetting.legendPos))
            state.IsModified = true;
        session.FileData.PrintSetting = working;
        texts.title = shown.Title;
        texts.note = shown.Note;
        texts.footer = shown.Footer;
    } else {
        if (!RunPrintSettingInfo(session, decedent, texts.info, this))
            return;
        if (TakePrintSettingInfo(session.State().PrintSettingInfo, texts.info))
            state.IsModified = true;
        texts.unrecordedHeirs =
            HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).UnrecordedHeirNamesOfDecedent();
    }

    bool written = false;
    {
        BusyPointer busy;
        // Taken after the dialog: it may have moved the legend corner.
        const PrintComposition c = MakeOutputComposition(state, texts);
        written = m_wordExporter ? m_wordExporter(state, path, c, this) : ExportWord(state, path, c, this);
    }
    if (written && MsgBox(QStringLiteral("Wordファイルを作成しました。\r\n\r\nファイルを開きますか？"),
                          MsgButtons::YesNo, MsgIcon::Information, ExportTitle, 1, this) == MsgResult::Yes)
        OpenWithDesktop(path, QStringLiteral("Wordファイル"), QStringLiteral("ファイル"), ExportTitle, this);
}
