/*
 * Lets the user pick a diagram kind with its format and holds the accepted choice for the caller.
 * The controls carry what is shown, while the members serve twice: they remember the explanation
 * diagram's format as long as the statutory list is shown, and OK overwrites them with the result.
 * The constructor builds and connects the controls and runs Form_Load last; from then on the two
 * kind buttons drive remembering, showing and greying. GetData just copies the members, so it
 * gives an accepted choice only after OK has gone through.
 */
#include "folders/frmDgFormat.h"

#include "common/widgets/modQuorvane_combo.h"
#include "model/CMaterial.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A statutory list is always horizontal on A4 portrait.
constexpr int16_t PaperA4 = 14;
constexpr int16_t Portrait = 1;
constexpr int16_t Landscape = 2;
// The value read back for a horizontal choice, whatever was passed in: SetData with direction 2
// shows horizontal, and ReadShown then gives 1.
constexpr int16_t Horizontal = 1;

QFrame* ruleLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

frmDgFormat::frmDgFormat(const CMaterial& material, QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("様式"));

    optFigureTypeExplan =
        FormKit::named(new QRadioButton(QStringLiteral("相続関係説明図"), this), "optFigureTypeExplan");
    optFigureTypeInfo =
        FormKit::named(new QRadioButton(QStringLiteral("法定相続情報一覧図"), this), "optFigureTypeInfo");
    auto* figureFrame = FormKit::rowFrame(this, {optFigureTypeExplan, optFigureTypeInfo});
    lblDir = FormKit::named(new QLabel(QStringLiteral("様　式"), this), "lblDir");
    // Each pair of radio buttons sits in a frame of its own, because Qt unchecks the other radio
    // buttons under the same parent; in one shared frame, choosing a direction would clear the
    // orientation.
    optVertical = FormKit::named(new QRadioButton(QStringLiteral("縦書き")), "optVertical");
    optHorizontal = FormKit::named(new QRadioButton(QStringLiteral("横書き")), "optHorizontal");
    fraDir = FormKit::named(FormKit::rowFrame(this, {optVertical, optHorizontal}), "fraDir");
    lblPaper = FormKit::named(new QLabel(QStringLiteral("用　紙"), this), "lblPaper");
    cmbPaperSize = FormKit::named(new QComboBox, "cmbPaperSize");
    cmbPaperSize->setMinimumWidth(cmbPaperSize->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    optPaperOrP = FormKit::named(new QRadioButton(QStringLiteral("縦")), "optPaperOrP");
    optPaperOrL = FormKit::named(new QRadioButton(QStringLiteral("横")), "optPaperOrL");
    fraPaper = FormKit::named(FormKit::rowFrame(this, {cmbPaperSize, optPaperOrP, optPaperOrL}), "fraPaper");
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("図面種類"), this), 0, 0);
    grid->addWidget(figureFrame, 0, 1);
    grid->addWidget(ruleLine(this), 1, 0, 1, 2);
    grid->addWidget(lblDir, 2, 0);
    grid->addWidget(fraDir, 2, 1);
    grid->addWidget(lblPaper, 3, 0);
    grid->addWidget(fraPaper, 3, 1);
    grid->setHorizontalSpacing(16);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ruleLine(this));
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({cmdOK, cmdCancel, optFigureTypeExplan, optFigureTypeInfo, optVertical, optHorizontal, cmbPaperSize,
                    optPaperOrP, optPaperOrL});

    // Only a change of kind counts: choosing the shown kind again must not
    // remember the statutory list's fixed values as the explanation diagram's.
    connect(optFigureTypeExplan, &QRadioButton::toggled, this, [this](bool on) {
        // At a switch both buttons of the pair emit toggled; the one going off is ignored here, so
        // a single handler runs per change.
        if (on)
            optFigureTypeExplan_Click();
    });
    connect(optFigureTypeInfo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optFigureTypeInfo_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmDgFormat::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgFormat::cmdCancel_Click);

    Form_Load(material);
}

void frmDgFormat::Form_Load(const CMaterial& material) {
    std::vector<PaperSizeMaster> papers;
    material.GetPaperSizeMaster(papers);
    for (const PaperSizeMaster& paper : papers)
        cmbPaperSize->addItem(paper.name, int(paper.code));
    SearchComboItemData(cmbPaperSize, PaperA4, -1);
    // The connections are already made, so checking the button unblocked would run
    // optFigureTypeExplan_Click. That shows the members, whose paper code is still 0, and the A4
    // selection made above would be lost.
    QSignalBlocker block(optFigureTypeExplan);
    optFigureTypeExplan->setChecked(true);
    optVertical->setChecked(true);
    optPaperOrP->setChecked(true);
}

// Touches neither the members nor the diagram kind, so both kind handlers can use it to show
// values. It works on greyed controls too.
void frmDgFormat::SetData(int16_t intDirection, int16_t intPaperType, int16_t intPaperOr) {
    (intDirection != 0 ? optHorizontal : optVertical)->setChecked(true);
    SearchComboItemData(cmbPaperSize, intPaperType, -1);
    (intPaperOr == Portrait ? optPaperOrP : optPaperOrL)->setChecked(true);
}

void frmDgFormat::GetData(int16_t& FigureType, int16_t& intDirection, int16_t& intPaperType,
                          int16_t& intPaperOr) const {
    FigureType = m_figureType;
    intDirection = m_direction;
    intPaperType = m_paperType;
    intPaperOr = m_paperOr;
}

void frmDgFormat::ReadShown(int16_t& intDirection, int16_t& intPaperType, int16_t& intPaperOr) const {
    intDirection = optVertical->isChecked() ? 0 : Horizontal;
    intPaperType = cmbPaperSize->currentIndex() < 0 ? 0 : int16_t(cmbPaperSize->currentData().toInt());
    intPaperOr = optPaperOrP->isChecked() ? Portrait : Landscape;
}

// Disabling a frame also disables the widgets inside it; they keep their values and can still be
// set and read.
void frmDgFormat::EnableFormatChoices(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{fraDir, fraPaper, lblDir, lblPaper})
        control->setEnabled(enabled);
}

void frmDgFormat::optFigureTypeInfo_Click() {
    // Must come before SetData, which overwrites the controls. With vertical and landscape shown,
    // the members become 0 and 2, and then the controls change to horizontal and portrait.
    ReadShown(m_direction, m_paperType, m_paperOr);
    SetData(Horizontal, PaperA4, Portrait);
    EnableFormatChoices(false);
}

void frmDgFormat::optFigureTypeExplan_Click() {
    EnableFormatChoices(true);
    SetData(m_direction, m_paperType, m_paperOr);
}

void frmDgFormat::cmdOK_Click() {
    const int16_t figureType = optFigureTypeExplan->isChecked() ? 0 : 1;
    // These defaults are the result for a statutory list; the controls are read for an explanation
    // diagram alone.
    int16_t direction = Horizontal, paperType = PaperA4, paperOr = Portrait;
    if (figureType == 0) {
        // Tested before ReadShown, which turns a missing selection into paper code 0 and would
        // pass that on as a choice. The return keeps the dialog open and the members as they were.
        if (cmbPaperSize->currentIndex() < 0) {
            MsgBox(QStringLiteral("用紙サイズを選択してください。"), MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("用紙サイズ"), 1, this);
            return;
        }
        ReadShown(direction, paperType, paperOr);
    }
    m_figureType = figureType;
    m_direction = direction;
    m_paperType = paperType;
    m_paperOr = paperOr;
    endWith(true);
}

void frmDgFormat::cmdCancel_Click() {
    // The members may hold a remembered format by now, so the caller has to check IsOK before
    // using GetData.
    endWith(false);
}
