// File > インポート...: the source diagram and its persons are chosen here;
// the canvas places them at the next click (the placement mode's completion,
// ImportPerson), and ending the canvas command drops the waiting import
// window.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "drawing/modDgImport.h"
#include "folders/frmDgImport.h"
#include "common/widgets/ToolbarIcons.h"
#include "platform/core/RuntimeError.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

namespace {
const QString ImportTitle = QStringLiteral("インポート");
} // namespace

frmDiagram::ImportSourceMaker frmDiagram::ImportWindowMaker() {
    return [](QWidget* owner) -> std::unique_ptr<ImportSource> {
        const QStyle* style = owner ? owner->style() : QApplication::style();
        return std::make_unique<frmDgImport>(owner, [style](const QString& key) { return ToolbarIcon(key, style); });
    };
}

void frmDiagram::mnuFileImport_Click() {
    DgClearMode();
    State().CanUndo = 0;
    if (!m_importSourceMaker)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("インポート画面がありません。"));

    // The chooser comes back after each refusal, until a diagram fits or
    // the user cancels.
    QString chosen;
    for (;;) {
        const QString folder = askDataFolder();
        if (folder.isEmpty())
            break;
        if (folder == m_session->DataFolder) {
            MsgBox(QStringLiteral("現在開いている図面は、選択できません。"), MsgButtons::OK, MsgIcon::Exclamation,
                   ImportTitle);
            continue;
        }
        const QString ini = QDir(GroupFolder()).filePath(folder + QStringLiteral("/Data.ini"));
        if (Ini::getInteger(ini, QStringLiteral("Diagram"), QStringLiteral("図面書式"), 0) == State().Direction) {
            chosen = folder;
            break;
        }
        MsgBox(QStringLiteral("図面の様式（縦書き・横書き）が異なるため、インポートできません。"), MsgButtons::OK,
               MsgIcon::Exclamation, ImportTitle);
    }
    if (chosen.isEmpty())
        return;

    std::unique_ptr<ImportSource> source = m_importSourceMaker(this);
    // The window shows whatever it could read of the diagram.
    source->OpenData(chosen);
    source->Show();
    if (!source->IsOK())
        return;
    ImportArea area;
    source->GetImportArea(area);
    SetImportAreaPoints(Edit(), State().Direction, area);
    m_pendingImport = std::move(source);
    Edit().Mode = CanvasModeCode::ImportPlace;
    DgSetNavigation(QStringLiteral("【インポート】\r\n挿入したい位置を指示してください。"));
}
