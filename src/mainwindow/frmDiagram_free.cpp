// The main window's free figures: the style panels in the side column, the
// palette picker behind their colour labels, and the 自由図形 commands.
#include "mainwindow/frmDiagram.h"

#include "editing/CanvasEditor.h"
#include "editing/FreeFigureCommands.h"
#include "editing/widgets/FreeStylePanels.h"
#include "editing/widgets/LineEditPanels.h"
#include "folders/frmDgSelColor.h"
#include "platform/ui/UiServices.h"

#include <QBoxLayout>

namespace {

// The program's palette picker behind the panels' colour labels.
class PalettePicker : public ColorPicker {
public:
    PalettePicker(const CanvasPalette& palette, QWidget* owner) : m_form(palette, owner) {}
    void SetDefault(int16_t intColorNo) override { m_form.SetDefault(intColorNo); }
    void Show() override { UiServices::current().runDialog(m_form); }
    bool IsOK() const override { return m_form.IsOK(); }
    int16_t SelColorNo() const override { return m_form.SelColorNo(); }

private:
    frmDgSelColor m_form;
};

} // namespace

void frmDiagram::buildStylePanels() {
    // Below the person column's controls: showing a panel leaves the
    // canvas's size, and so the drawing under the pointer, as it is.
    QWidget* side = centralWidget()->findChild<QWidget*>(QStringLiteral("fraPerson"));
    StylePanels = new FreeStylePanels(side);
    qobject_cast<QBoxLayout*>(side->layout())->addWidget(StylePanels);
}

void frmDiagram::connectFreeFigures() {
    m_freeFigures = std::make_unique<FreeFigureCommands>(State(), *m_editor, static_cast<CanvasEditorWindow&>(*this),
                                                         *StylePanels, m_toolStyles);
    StylePanels->SetColorPalette(&State().Document.palette());
    StylePanels->SetColorPickerMaker([this](QWidget* owner) -> std::unique_ptr<ColorPicker> {
        return std::make_unique<PalettePicker>(State().Document.palette(), owner);
    });
    auto renew = [this](const char* handler, void (FreeFigureCommands::*command)()) {
        return [this, handler, command] {
            guarded(QString::fromLatin1(handler), [this, command] { (m_freeFigures.get()->*command)(); });
        };
    };
    StylePanels->SetRenewCommands(renew("cmdRenewLineStyle_Click", &FreeFigureCommands::cmdRenewLineStyle_Click),
                                  renew("cmdRenewPaintStyle_Click", &FreeFigureCommands::cmdRenewPaintStyle_Click),
                                  renew("cmdRenewTextStyle_Click", &FreeFigureCommands::cmdRenewTextStyle_Click));
}

void frmDiagram::mnuMapFreeAddLine_Click() {
    m_freeFigures->mnuMapFreeAddLine_Click();
}

void frmDiagram::mnuMapFreeAddArrow_Click() {
    m_freeFigures->mnuMapFreeAddArrow_Click();
}

void frmDiagram::mnuMapFreeAddRect_Click() {
    m_freeFigures->mnuMapFreeAddRect_Click();
}

void frmDiagram::mnuMapFreeAddCircle_Click() {
    m_freeFigures->mnuMapFreeAddCircle_Click();
}

void frmDiagram::mnuMapFreeAddText_Click() {
    m_freeFigures->mnuMapFreeAddText_Click();
}

void frmDiagram::mnuMapFreeAddMark_Click() {
    m_freeFigures->mnuMapFreeAddMark_Click();
}

void frmDiagram::mnuMapFreeAddMarginInfo_Click() {
    m_freeFigures->mnuMapFreeAddMarginInfo_Click();
}

void frmDiagram::mnuMapFreeDelete_Click() {
    m_freeFigures->mnuMapFreeDelete_Click();
    // The picked line is gone or no longer picked: its panel goes with the style panels.
    LinePanels->hideFreeLinePanel();
}
