// The main window's settings commands: 図面編集 > 用紙設定... (also the key
// "PaperSetting") on the open diagram's paper, and ファイル > 環境設定...
// (also the key "Config") on the program's display and print options, with
// or without an open diagram.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "document/AppSettings.h"
#include "editing/CanvasMapCommands.h"
#include "editing/PaperSettingDialog.h"
#include "folders/frmDgConfig.h"
#include "folders/frmDgPaperSetting.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

namespace {

// The paper command's view of the paper dialog. The form takes the sheets
// across before down and hands them back down before across; this is the
// one place that knows.
class PaperSettingForm : public PaperSettingDialog {
public:
    PaperSettingForm(const CMaterial& material, QWidget* owner) : m_form(material, owner) {}
    void SetData(int16_t intDiagramType, int16_t intDirection, const PaperDialogValues& values) override {
        m_form.SetData(intDiagramType, intDirection, values.Paper, values.SheetsAcross, values.SheetsDown,
                       values.DrawScale);
    }
    void Run() override { UiServices::current().runDialog(m_form); }
    bool IsOK() const override { return m_form.IsOK(); }
    void GetData(PaperDialogValues& values) const override {
        m_form.GetData(values.Paper, values.SheetsDown, values.SheetsAcross, values.DrawScale);
    }

private:
    frmDgPaperSetting m_form;
};

} // namespace

void frmDiagram::mnuMapPaper_Click() {
    if (!m_session->IsOpen)
        return;
    PaperSettingForm dialog(State().gclsMaterial, this);
    CanvasMapCommands commands(State(), *m_editor, *this, {});
    if (commands.mnuMapPaper_Click(dialog))
        mnuViewAll_Click();
}

void frmDiagram::mnuFileConfig_Click() {
    if (!HasState())
        return;
    DiagramState& state = State();
    const ConfigData before = state.Config;
    frmDgConfig dialog(this);
    dialog.SetData(before, m_session->Settings.InputDateCode);
    UiServices::current().runDialog(dialog);
    if (!dialog.IsOK())
        return;
    ConfigData edited;
    uint8_t inputDateCode = 0;
    dialog.GetData(edited, inputDateCode);
    // A failed write is said, so that nobody expects the options back at
    // the next start; this session still works with them.
    if (!WriteConfigSettings(SettingsFilePath(), edited, inputDateCode))
        ShowErrorBox(QStringLiteral("環境設定"),
                     RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("パス/ファイル アクセス エラーです。")),
                     ErrorBoxSeparator::OneBlank, this);
    state.Config = edited;
    m_session->Settings.InputDateCode = inputDateCode;
    if (ConfigChangeNeedsRenewal(before, edited))
        mnuMapRenewAttr_Click();
}
