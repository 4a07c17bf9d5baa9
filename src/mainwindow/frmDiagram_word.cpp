// ファイル > エクスポート > Word出力: the open diagram written as a .docx
// document, one document page per printed page. The texts are settled in
// the print settings dialog of the diagram's kind, as for printing, and the
// document is composed as the print is; it is made by our own writer, so no
// word processor is needed.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_ui.h"
#include "mainwindow/PrintSettingsRun.h"
#include "output/DiagramOutput.h"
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
    if (!IsWordPaper(state.PaperSetting.paperCode)) {
        ShowWordPaperRefused(this);
        return;
    }

    const DecedentTexts decedent = GetDecedentTexts(state.gclsPerson, state.Config);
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

    // The texts as printing takes them from the same dialogs; the answer is
    // kept whole, shown defaults included.
    PrintComposition texts;
    if (!AskOutputTexts(session, decedent, true, texts, this))
        return;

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
