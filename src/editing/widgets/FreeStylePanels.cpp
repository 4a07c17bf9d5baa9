/*
 * Builds the style panels and turns their widgets into style values and back. Combos carry the
 * stored code as item data, so the Get methods read data, not captions, while the Set methods look
 * the code up again. Colours take another path: the index and RGB fields are the state, and
 * showColor writes them together with the label's background, whether the colour comes from a
 * loaded style, a new palette or the picker. Label clicks arrive through the event filter, because
 * a plain label has no click signal. The renew buttons just call the stored commands, and the
 * panels themselves touch no figure.
 */
#include "editing/widgets/FreeStylePanels.h"

#include "common/modQuorvane_text.h"
#include "common/widgets/modQuorvane_combo.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasPalette.h"
#include "platform/ui/widgets/FormKit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using FormKit::named;

namespace {

// One combo item: the UTF-8 caption the user sees and the code stored as its item data.
struct Entry {
    const char* caption;
    int16_t data;
};

// Shared by the line panel and the outline part of the paint panel. The latter puts なし in front,
// so the same line type sits one index higher there: 実線 is 0 in one and 1 in the other.
const Entry LineTypes[] = {{"実線", PanelLineType::Solid},
                           {"破線", PanelLineType::Dashed},
                           {"点線", PanelLineType::Dotted},
                           {"点鎖線", PanelLineType::DashDot}};
// The code is the width in hundredths of a millimetre (0.7 gives 70), except that 0.1 is stored as
// 9. Take the code from this table rather than computing it from the caption.
const Entry Weights[] = {{"0.1", 9},  {"0.2", 20},  {"0.3", 30},  {"0.4", 40},  {"0.5", 50},
                         {"0.7", 70}, {"1.0", 100}, {"1.2", 120}, {"1.4", 140}, {"2.0", 200}};
// The order is the display order and differs from the codes. Two positions matter to the code:
// index 0 is no fill, and index 1 is the solid fill that lblPaintColor_Click switches to.
const Entry Fills[] = {{"なし", PanelFillMode::None},
                       {"べた塗り", PanelFillMode::Solid},
                       {"水平ハッチング", 6},
                       {"垂直ハッチング", 7},
                       {"右上ハッチング", 2},
                       {"左上ハッチング", 5},
                       {"クロス", 3},
                       {"斜めクロス", 4}};
// Only suggestions: the size combo is editable and its text is read, so these entries carry no
// item data.
const char* const TextSizes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30", "40", "50"};

// The font combo's entries: 0 ＭＳ ゴシック, 1 ＭＳ 明朝.
constexpr int MinchoIndex = 1;

// Fills a combo with the extra entries first, then the table. The table's type is a template
// parameter so that an array of any length arrives by reference and the loop knows its size.
template <typename Entries>
QComboBox* comboOf(QWidget* parent, const char* name, std::initializer_list<Entry> first, const Entries& entries) {
    auto* combo = named(new QComboBox(parent), name);
    for (const Entry& e : first)
        combo->addItem(QString::fromUtf8(e.caption), e.data);
    for (const Entry& e : entries)
        combo->addItem(QString::fromUtf8(e.caption), e.data);
    return combo;
}

// The item data of the chosen entry; none chosen gives noneValue.
int16_t chosenData(const QComboBox* combo, int16_t noneValue) {
    // Index -1 means that nothing is chosen; the caller names the code to report then, since an
    // invalid item data would simply read as 0.
    return combo->currentIndex() < 0 ? noneValue : static_cast<int16_t>(combo->currentData().toInt());
}

// A label that serves as a colour swatch. Without autoFillBackground the Window colour set by
// showColor would not be painted.
QLabel* colourLabel(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setFixedSize(48, 18);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

FreeStylePanels::FreeStylePanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FreeStylePanels"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The build methods assign the public widget pointers, which have no initial value, so they
    // must run before anything below uses a widget.
    buildLinePanel();
    buildPaintPanel();
    buildTextPanel();
    layout->addWidget(fraLineStyle);
    layout->addWidget(fraPaintStyle);
    layout->addWidget(fraTextStyle);

    // The filter turns a left-button release on one of these labels into its click handler; a new
    // colour label needs an entry here and a branch in eventFilter.
    for (QLabel* label : {lblLineColor, lblPaintLineColor, lblPaintColor, lblTextColor})
        label->installEventFilter(this);
    connect(cmdRenewLineStyle, &QPushButton::clicked, this, &FreeStylePanels::cmdRenewLineStyle_Click);
    connect(cmdRenewPaintStyle, &QPushButton::clicked, this, &FreeStylePanels::cmdRenewPaintStyle_Click);
    connect(cmdRenewTextStyle, &QPushButton::clicked, this, &FreeStylePanels::cmdRenewTextStyle_Click);
    connect(cmdClearFreeText, &QPushButton::clicked, this, &FreeStylePanels::cmdClearFreeText_Click);

    // The start state.
    cmbLineStyle->setCurrentIndex(0);
    // Index 0 is the 0.1 mm entry, stored as 9.
    cmbLineWidth->setCurrentIndex(0);
    cmbPaintLineStyle->setCurrentIndex(1); // 実線, after なし
    cmbPaintLineWidth->setCurrentIndex(0);
    cmbPaintStyle->setCurrentIndex(0);
    cmbTextFont->setCurrentIndex(0);
    optFreeTextHorizontal->setChecked(true);
    // With no palette given this still paints all four labels and sets their RGB fields from the
    // default palette. It needs the labels built.
    SetColorPalette(nullptr);
    // Hides each panel as well as the widget itself, so that showing the widget later does not
    // bring up all three at once.
    hideStylePanels();
}

void FreeStylePanels::buildLinePanel() {
    fraLineStyle = named(new QGroupBox(QStringLiteral("線スタイル"), this), "fraLineStyle");
    auto* grid = new QGridLayout(fraLineStyle);
    // Kept as a field, unlike the other captions, because showStylePanel hides it together with
    // its combo.
    lblLineStyle = named(caption("線種", fraLineStyle), "lblLineStyle");
    cmbLineStyle = comboOf(fraLineStyle, "cmbLineStyle", {}, LineTypes);
    cmbLineWidth = comboOf(fraLineStyle, "cmbLineWidth", {}, Weights);
    lblLineColor = colourLabel(fraLineStyle, "lblLineColor");
    cmdRenewLineStyle = FormKit::pushButton(QStringLiteral("更新"), fraLineStyle, "cmdRenewLineStyle");
    grid->addWidget(lblLineStyle, 0, 0);
    grid->addWidget(cmbLineStyle, 0, 1);
    grid->addWidget(caption("太さ", fraLineStyle), 1, 0);
    grid->addWidget(cmbLineWidth, 1, 1);
    grid->addWidget(caption("mm", fraLineStyle), 1, 2);
    grid->addWidget(caption("色", fraLineStyle), 2, 0);
    grid->addWidget(lblLineColor, 2, 1, Qt::AlignLeft);
    grid->addWidget(cmdRenewLineStyle, 3, 1, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
}

void FreeStylePanels::buildPaintPanel() {
    // The outer box has no title; the outline and fill boxes inside carry their own.
    fraPaintStyle = named(new QGroupBox(this), "fraPaintStyle");
    auto* column = new QVBoxLayout(fraPaintStyle);

    auto* outline = new QGroupBox(QStringLiteral("線スタイル"), fraPaintStyle);
    auto* outlineGrid = new QGridLayout(outline);
    // The extra entry lets a figure have no outline; it takes index 0 and moves the line types up
    // by one.
    cmbPaintLineStyle = comboOf(outline, "cmbPaintLineStyle", {{"なし", PanelLineType::None}}, LineTypes);
    cmbPaintLineWidth = comboOf(outline, "cmbPaintLineWidth", {}, Weights);
    lblPaintLineColor = colourLabel(outline, "lblPaintLineColor");
    outlineGrid->addWidget(caption("線種", outline), 0, 0);
    outlineGrid->addWidget(cmbPaintLineStyle, 0, 1);
    outlineGrid->addWidget(caption("太さ", outline), 1, 0);
    outlineGrid->addWidget(cmbPaintLineWidth, 1, 1);
    outlineGrid->addWidget(caption("mm", outline), 1, 2);
    outlineGrid->addWidget(caption("色", outline), 2, 0);
    outlineGrid->addWidget(lblPaintLineColor, 2, 1, Qt::AlignLeft);
    outlineGrid->setColumnStretch(1, 1);

    auto* fill = new QGroupBox(QStringLiteral("面スタイル"), fraPaintStyle);
    auto* fillGrid = new QGridLayout(fill);
    cmbPaintStyle = comboOf(fill, "cmbPaintStyle", {}, Fills);
    lblPaintColor = colourLabel(fill, "lblPaintColor");
    fillGrid->addWidget(caption("彩色方法", fill), 0, 0);
    fillGrid->addWidget(cmbPaintStyle, 0, 1);
    fillGrid->addWidget(caption("色", fill), 1, 0);
    fillGrid->addWidget(lblPaintColor, 1, 1, Qt::AlignLeft);
    fillGrid->setColumnStretch(1, 1);

    cmdRenewPaintStyle = FormKit::pushButton(QStringLiteral("更新"), fraPaintStyle, "cmdRenewPaintStyle");
    column->addWidget(outline);
    column->addWidget(fill);
    column->addWidget(cmdRenewPaintStyle, 0, Qt::AlignRight);
}

void FreeStylePanels::buildTextPanel() {
    fraTextStyle = named(new QGroupBox(QStringLiteral("文字スタイル"), this), "fraTextStyle");
    auto* grid = new QGridLayout(fraTextStyle);
    txtFreeText = FormKit::textBox(fraTextStyle, "txtFreeText");
    cmdClearFreeText = FormKit::pushButton(QStringLiteral("クリア"), fraTextStyle, "cmdClearFreeText");
    // Both radio buttons share this parent, which makes them exclusive: checking one unchecks the
    // other. Another radio button placed directly in this box would join the group.
    optFreeTextHorizontal = named(new QRadioButton(QStringLiteral("横"), fraTextStyle), "optFreeTextHorizontal");
    optFreeTextVertical = named(new QRadioButton(QStringLiteral("縦"), fraTextStyle), "optFreeTextVertical");
    cmbTextFont = named(new QComboBox(fraTextStyle), "cmbTextFont");
    cmbTextFont->addItems({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝")});
    cmbTextSize = named(new QComboBox(fraTextStyle), "cmbTextSize");
    // Lets the user type a size outside the list, so GetTextStyle has to parse the text and cope
    // with bad values.
    cmbTextSize->setEditable(true);
    for (const char* size : TextSizes)
        cmbTextSize->addItem(QString::fromLatin1(size));
    lblTextColor = colourLabel(fraTextStyle, "lblTextColor");
    cmdRenewTextStyle = FormKit::pushButton(QStringLiteral("更新"), fraTextStyle, "cmdRenewTextStyle");

    auto* direction = new QHBoxLayout();
    direction->addWidget(optFreeTextHorizontal);
    direction->addWidget(optFreeTextVertical);
    direction->addStretch(1);
    grid->addWidget(caption("文字列", fraTextStyle), 0, 0);
    grid->addWidget(txtFreeText, 0, 1);
    grid->addWidget(cmdClearFreeText, 0, 2);
    grid->addWidget(caption("方向", fraTextStyle), 1, 0);
    grid->addLayout(direction, 1, 1, 1, 2);
    grid->addWidget(caption("フォント", fraTextStyle), 2, 0);
    grid->addWidget(cmbTextFont, 2, 1, 1, 2);
    grid->addWidget(caption("サイズ", fraTextStyle), 3, 0);
    grid->addWidget(cmbTextSize, 3, 1);
    grid->addWidget(caption("mm", fraTextStyle), 3, 2);
    grid->addWidget(caption("色", fraTextStyle), 4, 0);
    grid->addWidget(lblTextColor, 4, 1, Qt::AlignLeft);
    grid->addWidget(cmdRenewTextStyle, 5, 1, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
}

// ---------------------------------------------------------------- reading and loading

LineStyle FreeStylePanels::GetLineStyle() const {
    // The colour comes from the field, not from the label, so the label never has to be read back.
    return {chosenData(cmbLineStyle, 0), chosenData(cmbLineWidth, 0), PanelLineColorNo};
}

void FreeStylePanels::SetLineStyle(const LineStyle& style) {
    SearchComboItemData(cmbLineStyle, style.LineType, 0);
    SearchComboItemData(cmbLineWidth, style.Weight, 0);
    // Goes through showColor rather than assigning the index, so that the RGB field and the label
    // change with it.
    showColor(style.ColorNo, PanelLineColorNo, PanelLineColorRGB, lblLineColor);
}

PaintStyle FreeStylePanels::GetPaintStyle() const {
    // With no entry chosen the line type and width read as 0, but the fill reads as solid, not as
    // none.
    return {chosenData(cmbPaintLineStyle, 0), chosenData(cmbPaintLineWidth, 0), PanelPaintLineColorNo,
            chosenData(cmbPaintStyle, PanelFillMode::Solid), PanelFillColorNo};
}

void FreeStylePanels::SetPaintStyle(const PaintStyle& style) {
    SearchComboItemData(cmbPaintLineStyle, style.LineType, 0);
    SearchComboItemData(cmbPaintLineWidth, style.Weight, 0);
    SearchComboItemData(cmbPaintStyle, style.FillMode, 0);
    showColor(style.LineColorNo, PanelPaintLineColorNo, PanelPaintLineColorRGB, lblPaintLineColor);
    showColor(style.FillColorNo, PanelFillColorNo, PanelFillColorRGB, lblPaintColor);
}

TextStyle FreeStylePanels::GetTextStyle() const {
    TextStyle style;
    style.Text = txtFreeText->text();
    style.Vertical = optFreeTextVertical->isChecked() ? 1 : 0;
    // Only the Mincho index selects Mincho; no choice (-1) falls to Gothic like index 0.
    const QString& face = cmbTextFont->currentIndex() == MinchoIndex ? DgTextStyle::MSMincho : DgTextStyle::MSGothic;
    // Vertical writing is encoded in the style name too: the same face gets a V in front.
    // Direction and name are both derived from the radio buttons here, so they cannot disagree.
    style.StyleName = style.Vertical == 1 ? QStringLiteral("V") + face : face;
    const double height = ValDouble(cmbTextSize->currentText());
    // Keeps the height positive: a typed 0 or -3 gives 1.0, while 3.5 passes unchanged.
    style.Height = height > 0 ? height : 1.0;
    style.ColorNo = PanelTextColorNo;
    return style;
}

void FreeStylePanels::SetTextStyle(const TextStyle& style) {
    txtFreeText->setText(style.Text);
    // Any value other than 1 counts as horizontal.
    if (style.Vertical == 1)
        optFreeTextVertical->setChecked(true);
    else
        optFreeTextHorizontal->setChecked(true);
    // Both the plain and the V name select the same font entry, since the direction is held by the
    // radio buttons. A name that is neither Mincho form shows as Gothic, and GetTextStyle then
    // reports the Gothic name.
    const bool mincho = style.StyleName == DgTextStyle::MSMincho || style.StyleName == DgTextStyle::VMSMincho;
    cmbTextFont->setCurrentIndex(mincho ? MinchoIndex : 0);
    // Sets the edit text instead of searching the list, so a height such as 3.5, which has no
    // entry, still shows and can be read back.
    cmbTextSize->setEditText(QString::number(style.Height));
    showColor(style.ColorNo, PanelTextColorNo, PanelTextColorRGB, lblTextColor);
}

// ---------------------------------------------------------------- visibility

void FreeStylePanels::showStylePanel(FreePanel panel, bool withLineType, bool withRenew) {
    // The three comparisons with one value let at most one panel show, so no earlier hide call is
    // needed when switching.
    fraLineStyle->setVisible(panel == FreePanel::Line);
    fraPaintStyle->setVisible(panel == FreePanel::Paint);
    fraTextStyle->setVisible(panel == FreePanel::Text);
    // Affects the line panel alone; the outline's line type in the paint panel stays visible. Both
    // flags are applied on every call, which undoes what the previous call hid.
    lblLineStyle->setVisible(withLineType);
    cmbLineStyle->setVisible(withLineType);
    // All three buttons are set alike; those in the hidden panels stay unseen with their parent.
    cmdRenewLineStyle->setVisible(withRenew);
    cmdRenewPaintStyle->setVisible(withRenew);
    cmdRenewTextStyle->setVisible(withRenew);
    // Needed because hideStylePanels hides the widget as well, and a shown child in a hidden
    // parent does not appear.
    setVisible(true);
}

void FreeStylePanels::hideStylePanels() {
    // Changes visibility only: the chosen entries, text and colours remain and show again with the
    // next showStylePanel.
    fraLineStyle->setVisible(false);
    fraPaintStyle->setVisible(false);
    fraTextStyle->setVisible(false);
    setVisible(false);
}

// ---------------------------------------------------------------- colours

void FreeStylePanels::SetColorPalette(const CanvasPalette* palette) {
    // Only the pointer is kept, and null means the default palette. The indices stay while RGB
    // values and labels are taken afresh; the labels do not follow later changes to the palette's
    // entries by themselves, so call this again after such a change.
    m_palette = palette;
    showColor(PanelLineColorNo, PanelLineColorNo, PanelLineColorRGB, lblLineColor);
    showColor(PanelPaintLineColorNo, PanelPaintLineColorNo, PanelPaintLineColorRGB, lblPaintLineColor);
    showColor(PanelFillColorNo, PanelFillColorNo, PanelFillColorRGB, lblPaintColor);
    showColor(PanelTextColorNo, PanelTextColorNo, PanelTextColorRGB, lblTextColor);
}

// The one place that writes a colour's index, RGB value and label, which keeps the three in step.
// The number comes by value, so SetColorPalette may pass the same field as both number and index.
void FreeStylePanels::showColor(int16_t intColorNo, int16_t& index, int32_t& rgb, QLabel* label) {
    // One default palette, built on first use and shared by all instances.
    static const CanvasPalette defaults;
    const CanvasPalette& palette = m_palette ? *m_palette : defaults;
    index = intColorNo;
    rgb = palette.colorValue(intColorNo);
    QPalette look = label->palette();
    // Window is the role that fills the label's background.
    look.setColor(QPalette::Window, palette.color(intColorNo));
    label->setPalette(look);
}

// Runs one picker and reports whether the user confirmed, not whether the colour changed. No
// picker maker or a cancelled picker gives false and leaves index, RGB value and label as they
// were.
bool FreeStylePanels::pickColor(int16_t& index, int32_t& rgb, QLabel* label) {
    if (!m_pickerMaker)
        return false;
    // The panel owns the picker for this one choice; it is destroyed on every return below.
    const std::unique_ptr<ColorPicker> picker = m_pickerMaker(this);
    picker->SetDefault(index);
    picker->Show();
    if (!picker->IsOK())
        return false;
    const int16_t chosen = picker->SelColorNo();
    // Confirming the current colour skips the refresh but still returns true, which
    // lblPaintColor_Click relies on.
    if (chosen != index)
        showColor(chosen, index, rgb, label);
    return true;
}

void FreeStylePanels::lblLineColor_Click() {
    pickColor(PanelLineColorNo, PanelLineColorRGB, lblLineColor);
}

void FreeStylePanels::lblPaintLineColor_Click() {
    pickColor(PanelPaintLineColorNo, PanelPaintLineColorRGB, lblPaintLineColor);
}

// The picker runs first, and the fill is looked at only after a confirmed choice. Index 0 (no
// fill) or -1 (none chosen) becomes 1, solid; a hatching at index 3 is kept. Confirming the old
// colour also switches the fill on.
void FreeStylePanels::lblPaintColor_Click() {
    // A fill colour is chosen to be seen: a panel without fill gets one.
    if (pickColor(PanelFillColorNo, PanelFillColorRGB, lblPaintColor) && cmbPaintStyle->currentIndex() < 1)
        cmbPaintStyle->setCurrentIndex(1);
}

void FreeStylePanels::lblTextColor_Click() {
    pickColor(PanelTextColorNo, PanelTextColorRGB, lblTextColor);
}

bool FreeStylePanels::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid only for mouse events. Other buttons and
    // events take the normal route at the end.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblLineColor)
            lblLineColor_Click();
        else if (watched == lblPaintLineColor)
            lblPaintLineColor_Click();
        else if (watched == lblPaintColor)
            lblPaintColor_Click();
        else if (watched == lblTextColor)
            lblTextColor_Click();
        else
            return QWidget::eventFilter(watched, event);
        // Marks the release as handled, so the label does not receive it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- buttons

void FreeStylePanels::SetRenewCommands(std::function<void()> line, std::function<void()> paint,
                                       std::function<void()> text) {
    // Replaces all three commands at once; an empty function leaves its button without effect.
    m_renewLine = std::move(line);
    m_renewPaint = std::move(paint);
    m_renewText = std::move(text);
}

// The command gets no arguments, so the style in the panel is not handed over here.
void FreeStylePanels::cmdRenewLineStyle_Click() {
    if (m_renewLine)
        m_renewLine();
}

void FreeStylePanels::cmdRenewPaintStyle_Click() {
    if (m_renewPaint)
        m_renewPaint();
}

void FreeStylePanels::cmdRenewTextStyle_Click() {
    if (m_renewText)
        m_renewText();
}

void FreeStylePanels::cmdClearFreeText_Click() {
    // Empties the text alone; direction, font, size and colour stay, and no renew command runs.
    txtFreeText->clear();
}
