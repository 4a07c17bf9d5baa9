/*
 * Shows the check's findings in a modal window. The constructor builds the grid and button and
 * sets up the columns; SetCheckResult then fills the table and copies its rows to the grid, and
 * Show runs the dialog. Positions are kept in twips by the layout and turned into pixels only when
 * the controls are placed.
 */
#include "inheritance/frmDgCheckResult.h"

#include "platform/grid/GridControl.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QPushButton>
#include <QResizeEvent>

frmDgCheckResult::frmDgCheckResult(QWidget* parent) : ModalForm(parent) {
    setWindowTitle(QStringLiteral("チェック結果"));
    setObjectName(QStringLiteral("frmDgCheckResult"));

    vsfgResult = FormKit::named(new GridControl(this), "vsfgResult");
    QFont font = vsfgResult->font();
    font.setFamily(QStringLiteral("IPAGothic"));
    vsfgResult->setFont(font);
    SetUpListGrid(*vsfgResult, m_table.List());
    vsfgResult->setRow(-1);
    cmdOK = FormKit::pushButton(QStringLiteral("閉じる"), this, "cmdOK");
    connect(cmdOK, &QPushButton::clicked, this, &frmDgCheckResult::cmdOK_Click);
    finishControls({vsfgResult, cmdOK});
    // Its one button is 閉じる, not a Cancel: Esc closes the window all the same.
    setEscAsCloseBox(true);

    // No layout: the controls stand where the layout's twips put them.
    resize(toPixelsX(CheckResultLayout::StartWidth), toPixelsY(CheckResultLayout::StartHeight));
    // Qt holds back the resize event of a window not yet shown, so the controls are placed here
    // from the layout's initial values.
    placeControls();
}

// An inch has 1440 twips: at 96 dpi, 1080 twips become 72 pixels.
int frmDgCheckResult::toPixelsX(int twips) const {
    return qRound(twips * logicalDpiX() / 1440.0);
}

int frmDgCheckResult::toPixelsY(int twips) const {
    return qRound(twips * logicalDpiY() / 1440.0);
}

void frmDgCheckResult::SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results) {
    m_table.SetCheckResult(intCount, results);
    ShowListRows(*vsfgResult, m_table.List());
}

void frmDgCheckResult::Show() {
    UiServices::current().runDialog(*this);
}

void frmDgCheckResult::resizeEvent(QResizeEvent* event) {
    ModalForm::resizeEvent(event);
    Form_Resize();
}

void frmDgCheckResult::Form_Resize() {
    // The reverse conversion, pixels to twips: at 96 dpi a width of 300 pixels gives 4500. The
    // layout must be recomputed before the controls are placed from it.
    m_layout.Resize(qRound(width() * 1440.0 / logicalDpiX()), qRound(height() * 1440.0 / logicalDpiY()));
    placeControls();
}

void frmDgCheckResult::placeControls() {
    vsfgResult->setGeometry(toPixelsX(m_layout.gridLeft), toPixelsY(m_layout.gridTop), toPixelsX(m_layout.gridWidth),
                            toPixelsY(m_layout.gridHeight));
    cmdOK->setGeometry(toPixelsX(m_layout.buttonLeft), toPixelsY(m_layout.buttonTop), toPixelsX(m_layout.buttonWidth),
                       toPixelsY(m_layout.buttonHeight));
}

// Serves both the button and the close box. The window is only hidden, so the table can still be
// read until the caller destroys it.
void frmDgCheckResult::cmdOK_Click() {
    hide();
}
