/*
 * Builds and runs the form in which one person's record is entered or changed. The constructor
 * makes the controls, wires them and resets the state through Form_Load; SetEditPerson and SetMode
 * then load a record and the kind of diagram, so they must come after construction and before the
 * form is shown. Dates and extra items live in members, with their boxes and list only showing
 * them, while the other values are read from the controls on OK. cmdOK_Click checks the input,
 * builds a new record from the loaded one and replaces m_person only when nothing was refused.
 * Cancelling leaves m_person as loaded.
 */
#include "entry/frmDgEditPerson.h"

#include "common/modQuorvane_text.h"
#include "common/modQuorvane_ui.h"
#include "common/modQuorvane_names.h"
#include "entry/frmDgEditPersonExData.h"
#include "entry/frmDgSelAddressHistory.h"
#include "entry/frmDgSelFNameHistory.h"
#include "entry/frmSearchPost.h"
#include "entry/frmInpDate.h"
#include "model/CCalendar.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Caption is the window title and heads most of the questions about the input; AddTitle heads only
// the refusals of a missing name and of a code that is not numeric.
const QString Caption = QStringLiteral("人物情報");
const QString AddTitle = QStringLiteral("人物追加");
// lblAddressKind switches between these two texts with the death tick box, since the same address
// box serves both.
const QString CurrentAddress = QStringLiteral("現 住 所");
const QString LastAddress = QStringLiteral("最後の住所");
// The widest text a date box shows: the date boxes are sized to it.
const QString DateSample = QStringLiteral("平成 31年 12月 31日");
// Counted in line feeds after the ends are trimmed, so 4 breaks allow an address of five lines.
constexpr int MaxAddressLineFeeds = 4;

// A name box's text without the half- and full-width blanks at its ends: a
// name of blanks alone is no name, and blanks around one only misalign it.
QString nameText(const QLineEdit* box) {
    // Control characters go first, so that one at the very end cannot shield the blanks before it
    // from the trimming below.
    const QString text = InputLimit::withoutControls(box->text());
    // 0x3000 is the full-width blank that Japanese input methods type.
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    int first = 0;
    int end = int(text.size());
    while (first < end && isBlank(text[first]))
        ++first;
    // Stopping at first keeps a text of blanks alone in range: both indexes meet at its end and
    // the result is empty.
    while (end > first && isBlank(text[end - 1]))
        --end;
    // Blanks inside the name stay: for a full-width blank, "山", a blank, "田" and a blank, first is
    // 1 and end is 4, which gives the three characters "山 田".
    return text.mid(first, end - first);
}

// Chooses the drawing drawnIcon makes. A new value needs its own case there, otherwise its button
// shows an empty, transparent picture.
enum class Picture { Copy, History, Search };

// The small pictures of the copy and assistance buttons, drawn so that no
// image files are needed.
QIcon drawnIcon(Picture picture) {
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    switch (picture) {
    case Picture::Copy:
        p.setBrush(QColor(235, 235, 235));
        // The half-pixel corners put the one-pixel outline on pixel centres, which keeps it sharp
        // although antialiasing is on.
        p.drawRect(QRectF(2.5, 1.5, 8, 10));
        p.setBrush(Qt::white);
        // The white sheet is drawn second so that it covers part of the grey one and looks as if
        // it lay on top.
        p.drawRect(QRectF(5.5, 4.5, 8, 10));
        break;
    case Picture::History:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(4, y), QPointF(12, y));
        break;
    case Picture::Search:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        // The handle gets a pen twice as wide as the lens outline.
        p.setPen(QPen(QColor(64, 64, 64), 2));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    }
    return QIcon(pixmap);
}

QToolButton* pictureButton(Picture picture, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(drawnIcon(picture));
    button->setAutoRaise(false);
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(16, 16));
    return button;
}

// The height is fixed to a number of text lines in the box's own font. With a line spacing of 16
// and a frame of 1, two lines give 2 * 16 + 2 * 1 + 8 = 42 pixels.
QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, int lines, bool scrollBar) {
    auto* box = FormKit::named(new QPlainTextEdit(parent), name);
    box->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Tab leaves the box instead of typing a tab into it, so the keyboard can pass through the
    // form.
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 2 * box->frameWidth() + 8);
    return box;
}

// A frame drawn without a border, laid out in a row.
QFrame* bareFrame(QWidget* parent, QHBoxLayout*& row) {
    // The layout belongs to the frame and is handed back through row, which the caller fills.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    return frame;
}

// The borderless frame of a death or retirement date, "（…年月日 [date] [入力...] ）"
// with the date's copy button, hidden with its tick box cleared. It keeps
// its place while hidden, so that ticking moves nothing else.
QFrame* datePeriodFrame(QWidget* parent, const QString& caption, const char* boxName, const char* buttonName,
                        QToolButton* copy, QLineEdit*& box, QPushButton*& button) {
    QHBoxLayout* row = nullptr;
    QFrame* frame = bareFrame(parent, row);
    box = FormKit::textBox(frame, boxName);
    // The box only shows the date. The value itself is in a DateData member that the input button
    // changes, so typing here would put the two out of step.
    box->setReadOnly(true);
    FormKit::fitWidthTo(box, DateSample);
    button = FormKit::pushButton(QStringLiteral("入力..."), frame, buttonName);
    row->addWidget(new QLabel(caption, frame));
    row->addWidget(box);
    row->addWidget(button);
    row->addWidget(new QLabel(QStringLiteral("）"), frame));
    // The copy button was created as a child of the dialog. Moving it into the frame makes it hide
    // and show with the date, so it must already exist when this function runs.
    copy->setParent(frame);
    row->addWidget(copy);
    row->addStretch();
    FormKit::keepPlaceWhenHidden(frame);
    return frame;
}

} // namespace

frmDgEditPerson::frmDgEditPerson(const CPerson& store, const CCalendar& calendar, bool blnInputDateCode,
                                 bool blnDebugMode, const QString& strManualFile, QWidget* parent)
    : OkForm(parent), m_store(store), m_calendar(calendar), m_inputDateCode(blnInputDateCode),
      m_manualFile(strManualFile) {
    setWindowTitle(Caption);

    // The picture buttons come first because the rows built after them place those buttons in
    // their layouts.
    buildPictureButtons();
    QGridLayout* names = buildNameRows();
    buildSexRow();
    buildDateRows();
    QWidget* typeBox = buildKindRow();
    buildAttrRow();
    // This needs the sex, date, kind and attribute controls and only arranges them, so it follows
    // their builders.
    QGridLayout* left = layoutLeftPane(names, typeBox);
    QGridLayout* right = buildAddressPane();
    QHBoxLayout* buttons = buildButtonRow();
    auto* panes = new QHBoxLayout;
    panes->addLayout(left);
    panes->addSpacing(16);
    panes->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(panes);
    main->addLayout(buttons);

    setTabOrderAsRead();
    connectEvents();
    // Last, because it sets limits and start values on controls from all the builders above.
    Form_Load(blnDebugMode);
}

// The copy buttons, the picture buttons and the kana menu.
void frmDgEditPerson::buildPictureButtons() {
    // A button's index is its meaning: 0 name, 1 kana, 2 birth, 3 death, 4 retirement, 5 address,
    // 6 domicile, 7 registered address, 8 personal code. The same numbers are used where the
    // buttons are placed and in cmdClipboardCopy_Click, so a change must be made in all these
    // places.
    for (int i = 0; i < int(cmdClipboardCopy.size()); ++i) {
        cmdClipboardCopy[i] = pictureButton(Picture::Copy, this);
        cmdClipboardCopy[i]->setObjectName(QStringLiteral("cmdClipboardCopy%1").arg(i));
        cmdClipboardCopy[i]->setToolTip(QStringLiteral("クリップボードへコピー"));
        connect(cmdClipboardCopy[i], &QToolButton::clicked, this, [this, i] { cmdClipboardCopy_Click(i); });
    }
    imgSelFName = pictureButton(Picture::History, this);
    imgSearchFNameKana = pictureButton(Picture::Search, this);
    imgSelAddress = pictureButton(Picture::History, this);
    imgSelBaseAddress = pictureButton(Picture::History, this);
    imgSearchPost = pictureButton(Picture::Search, this);
    imgSelFName->setObjectName(QStringLiteral("imgSelFName"));
    imgSearchFNameKana->setObjectName(QStringLiteral("imgSearchFNameKana"));
    imgSelAddress->setObjectName(QStringLiteral("imgSelAddress"));
    imgSelBaseAddress->setObjectName(QStringLiteral("imgSelBaseAddress"));
    imgSearchPost->setObjectName(QStringLiteral("imgSearchPost"));
    mnuKana = new QMenu(QStringLiteral("カナ候補"), this);
    mnuKana->setObjectName(QStringLiteral("mnuKana"));
    // Lets eventFilter see keys typed while the menu is open, before the menu itself handles them.
    mnuKana->installEventFilter(this);

}

// The surname and given name, in kanji and kana.
QGridLayout* frmDgEditPerson::buildNameRows() {
    // The txtFName boxes hold the surname and the txtLName boxes the given name; SetEditPerson and
    // cmdOK_Click pair them with the record in that way.
    txtFNameKanji = FormKit::textBox(this, "txtFNameKanji");
    txtFNameKana = FormKit::textBox(this, "txtFNameKana");
    txtLNameKanji = FormKit::textBox(this, "txtLNameKanji");
    txtLNameKana = FormKit::textBox(this, "txtLNameKana");
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("姓"), this), 0, 1, Qt::AlignCenter);
    names->addWidget(new QLabel(QStringLiteral("名"), this), 0, 3, Qt::AlignCenter);
    names->addWidget(new QLabel(QStringLiteral("氏　　名"), this), 1, 0);
    names->addWidget(txtFNameKanji, 1, 1);
    names->addWidget(imgSelFName, 1, 2);
    names->addWidget(txtLNameKanji, 1, 3);
    names->addWidget(cmdClipboardCopy[0], 1, 4);
    names->addWidget(new QLabel(QStringLiteral("(ｶﾅ)"), this), 2, 0);
    names->addWidget(txtFNameKana, 2, 1);
    names->addWidget(imgSearchFNameKana, 2, 2);
    names->addWidget(txtLNameKana, 2, 3);
    names->addWidget(cmdClipboardCopy[1], 2, 4);

    return names;
}

void frmDgEditPerson::buildSexRow() {
    QHBoxLayout* sexRow = nullptr;
    // Qt makes radio buttons with the same parent exclude each other. The sex, kind and attribute
    // options therefore each need a parent of their own; on one shared parent, choosing a sex
    // would clear the kind of person.
    fraSex = bareFrame(this, sexRow);
    optSexM = FormKit::named(new QRadioButton(QStringLiteral("男"), fraSex), "optSexM");
    optSexF = FormKit::named(new QRadioButton(QStringLiteral("女"), fraSex), "optSexF");
    optSexU = FormKit::named(new QRadioButton(QStringLiteral("不明等"), fraSex), "optSexU");
    FormKit::setTextColour(optSexM, QColor(0, 0, 192));
    FormKit::setTextColour(optSexF, QColor(192, 0, 0));
    sexRow->addWidget(optSexM);
    sexRow->addWidget(optSexF);
    sexRow->addWidget(optSexU);
    sexRow->addStretch();
    // Form_Load shows this label only in debug mode.
    lblID = FormKit::named(new QLabel(this), "lblID");

}

// Birth, death and retirement.
void frmDgEditPerson::buildDateRows() {
    txtBirthDay = FormKit::textBox(this, "txtBirthDay");
    txtBirthDay->setReadOnly(true);
    FormKit::fitWidthTo(txtBirthDay, DateSample);
    cmdInpBirthday = FormKit::pushButton(QStringLiteral("入力..."), this, "cmdInpBirthday");
    lblAge = FormKit::named(new QLabel(this), "lblAge");
    // Room for a three-digit age is reserved from the start, so the row does not shift when the
    // age text changes.
    lblAge->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("（現在 999 歳）")));

    chkDead = FormKit::named(new QCheckBox(QStringLiteral("死亡"), this), "chkDead");
    // Copy buttons 3 and 4 move into these frames here, which is why layoutLeftPane does not place
    // them.
    fraDeadDay = datePeriodFrame(this, QStringLiteral("（死亡年月日"), "txtDeadDay", "cmdInpDeadDay",
                                 cmdClipboardCopy[3], txtDeadDay, cmdInpDeadDay);
    chkRetire = FormKit::named(new QCheckBox(QStringLiteral("隠居"), this), "chkRetire");
    fraRetireDay = datePeriodFrame(this, QStringLiteral("（隠居年月日"), "txtRetireDay", "cmdInpRetireDay",
                                   cmdClipboardCopy[4], txtRetireDay, cmdInpRetireDay);

}

// The kind of person and the representative mark; gives the kind row.
QWidget* frmDgEditPerson::buildKindRow() {
    // A separate parent for the two kind options, which also lets them be placed in the grid as
    // one row.
    auto* typeBox = new QWidget(this);
    auto* typeRow = new QHBoxLayout(typeBox);
    typeRow->setContentsMargins(0, 0, 0, 0);
    optTypeInheritee =
        FormKit::named(new QRadioButton(QStringLiteral("被相続人(中心人物)"), typeBox), "optTypeInheritee");
    optTypeOther = FormKit::named(new QRadioButton(QStringLiteral("その他関係者"), typeBox), "optTypeOther");
    typeRow->addWidget(optTypeInheritee);
    typeRow->addWidget(optTypeOther);
    typeRow->addStretch();
    chkRepresent = FormKit::named(new QCheckBox(QStringLiteral("代表者"), this), "chkRepresent");

    txtCCode = FormKit::textBox(this, "txtCCode");
    // The sample is one digit longer than the ten characters Form_Load allows, which leaves a
    // little room at the end.
    FormKit::fitWidthTo(txtCCode, QStringLiteral("00000000000"));

    return typeBox;
}

// The attribute print mode.
void frmDgEditPerson::buildAttrRow() {
    QHBoxLayout* attrRow = nullptr;
    fraShowAttr = bareFrame(this, attrRow);
    optShowAttrAuto = FormKit::named(new QRadioButton(QStringLiteral("自動"), fraShowAttr), "optShowAttrAuto");
    optShowAttrOn = FormKit::named(new QRadioButton(QStringLiteral("記載する"), fraShowAttr), "optShowAttrOn");
    optShowAttrOff = FormKit::named(new QRadioButton(QStringLiteral("省略する"), fraShowAttr), "optShowAttrOff");
    attrRow->addWidget(new QLabel(QStringLiteral("属性記載"), fraShowAttr));
    attrRow->addSpacing(8);
    attrRow->addWidget(optShowAttrAuto);
    attrRow->addWidget(optShowAttrOn);
    attrRow->addWidget(optShowAttrOff);
    attrRow->addStretch();
    // SetMode shows and hides this row; keeping its place stops the rest of the pane from moving.
    FormKit::keepPlaceWhenHidden(fraShowAttr);

}

// Places the finished controls in four columns. The last column takes spare width and the empty
// row 9 spare height, so the rows stay together at the top when the window grows.
QGridLayout* frmDgEditPerson::layoutLeftPane(QGridLayout* names, QWidget* typeBox) {
    auto* left = new QGridLayout;
    left->addLayout(names, 0, 0, 1, 4);
    left->addWidget(new QLabel(QStringLiteral("性　　別"), this), 1, 0);
    left->addWidget(fraSex, 1, 1, 1, 2);
    left->addWidget(lblID, 1, 3, Qt::AlignRight);
    left->addWidget(new QLabel(QStringLiteral("生年月日"), this), 2, 0);
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(txtBirthDay);
    birthRow->addWidget(cmdInpBirthday);
    birthRow->addWidget(cmdClipboardCopy[2]);
    birthRow->addWidget(lblAge);
    birthRow->addStretch();
    left->addLayout(birthRow, 2, 1, 1, 3);
    left->addWidget(chkDead, 3, 0);
    left->addWidget(fraDeadDay, 3, 1, 1, 3);
    left->addWidget(chkRetire, 4, 0);
    left->addWidget(fraRetireDay, 4, 1, 1, 3);
    left->addWidget(new QLabel(QStringLiteral("人物種類"), this), 5, 0);
    left->addWidget(typeBox, 5, 1, 1, 3);
    left->addWidget(chkRepresent, 6, 1);
    left->addWidget(new QLabel(QStringLiteral("個人コード"), this), 7, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(txtCCode);
    codeRow->addWidget(cmdClipboardCopy[8]);
    codeRow->addStretch();
    left->addLayout(codeRow, 7, 1, 1, 3);
    left->addWidget(fraShowAttr, 8, 0, 1, 4);
    left->setRowStretch(9, 1);
    left->setColumnStretch(3, 1);

    return left;
}

// Addresses, remarks and extra items.
QGridLayout* frmDgEditPerson::buildAddressPane() {
    // Starts with the label for a living person; chkDead_Click and SetEditPerson change it.
    lblAddressKind = FormKit::named(new QLabel(CurrentAddress, this), "lblAddressKind");
    txtAddress = multiLineBox(this, "txtAddress", 2, true);
    txtMail = FormKit::textBox(this, "txtMail");
    FormKit::fitWidthTo(txtMail, QStringLiteral("000-00000"));
    txtTel = FormKit::textBox(this, "txtTel");
    FormKit::fitWidthTo(txtTel, QStringLiteral("0000000000000000"));
    lblBaseAddressKind = new QLabel(QStringLiteral("本 籍 地"), this);
    txtBaseAddress = multiLineBox(this, "txtBaseAddress", 2, true);
    lblRegAddress = FormKit::named(new QLabel(QStringLiteral("登記簿住所"), this), "lblRegAddress");
    txtRegAddress = multiLineBox(this, "txtRegAddress", 2, true);
    // The remarks box is the only one of the four without a scroll bar, and one line taller than
    // the others.
    txtNote = multiLineBox(this, "txtNote", 3, false);
    cmdEditExData = FormKit::pushButton(QStringLiteral("追加情報..."), this, "cmdEditExData");
    vsfgExData = FormKit::named(new GridControl(this), "vsfgExData");
    // Without a heading row the items start at row 0, which FillExDataList relies on when it uses
    // an item's index as its row.
    vsfgExData->setFixedRows(0);
    vsfgExData->setCols(2);
    vsfgExData->setColWidth(0, 1800);
    vsfgExData->setHighlightCurrent(false);
    // The contents column takes the width the headings leave.
    vsfgExData->table()->horizontalHeader()->setStretchLastSection(true);
    vsfgExData->setMinimumHeight(110);

    auto* right = new QGridLayout;
    right->addWidget(lblAddressKind, 0, 0, Qt::AlignTop);
    right->addWidget(txtAddress, 0, 1);
    auto* addressButtons = new QVBoxLayout;
    addressButtons->addWidget(imgSelAddress);
    addressButtons->addWidget(cmdClipboardCopy[5]);
    addressButtons->addStretch();
    right->addLayout(addressButtons, 0, 2);
    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(new QLabel(QStringLiteral("（〒"), this));
    mailRow->addWidget(txtMail);
    mailRow->addWidget(imgSearchPost);
    mailRow->addWidget(new QLabel(QStringLiteral("）"), this));
    mailRow->addSpacing(16);
    mailRow->addWidget(new QLabel(QStringLiteral("電話番号"), this));
    mailRow->addWidget(txtTel);
    mailRow->addStretch();
    right->addLayout(mailRow, 1, 1, 1, 2);
    right->addWidget(lblBaseAddressKind, 2, 0, Qt::AlignTop);
    right->addWidget(txtBaseAddress, 2, 1);
    auto* baseButtons = new QVBoxLayout;
    baseButtons->addWidget(imgSelBaseAddress);
    baseButtons->addWidget(cmdClipboardCopy[6]);
    baseButtons->addStretch();
    right->addLayout(baseButtons, 2, 2);
    auto* regLabels = new QVBoxLayout;
    regLabels->setSpacing(0);
    regLabels->addWidget(lblRegAddress);
    regLabels->addWidget(new QLabel(QStringLiteral("(現住所と異なる場合)"), this));
    regLabels->addStretch();
    right->addLayout(regLabels, 3, 0);
    right->addWidget(txtRegAddress, 3, 1);
    auto* regButtons = new QVBoxLayout;
    regButtons->addWidget(cmdClipboardCopy[7]);
    regButtons->addStretch();
    right->addLayout(regButtons, 3, 2);
    right->addWidget(new QLabel(QStringLiteral("備　考"), this), 4, 0, Qt::AlignTop);
    right->addWidget(txtNote, 4, 1);
    right->addWidget(cmdEditExData, 5, 0, 1, 2, Qt::AlignLeft);
    right->addWidget(vsfgExData, 6, 0, 1, 3);
    right->setColumnStretch(1, 1);
    // Keeps the address boxes at least 22 full-width characters wide, measured in the form's font.
    right->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QString(22, QChar(0x4E00))));

    return right;
}

QHBoxLayout* frmDgEditPerson::buildButtonRow() {
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    cmdHelp = FormKit::pushButton(QStringLiteral("ヘルプ"), this, "cmdHelp");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(16);
    buttons->addWidget(cmdHelp);

    return buttons;
}

void frmDgEditPerson::setTabOrderAsRead() {
    // Tab goes the way the form is read: surname, given name, then their
    // kana, and on down the left side and the right. The small picture
    // buttons are for the mouse (the boxes copy with the keys), so Tab passes
    // them by; it also leaves the extra-item list instead of walking its cells.
    QWidget::setTabOrder(txtFNameKanji, txtLNameKanji);
    // Each call puts its second box directly after its first, so the three pairs form a chain and
    // must run in this order. Without them Tab would follow the order of creation, from the
    // surname to its kana.
    QWidget::setTabOrder(txtLNameKanji, txtFNameKana);
    QWidget::setTabOrder(txtFNameKana, txtLNameKana);
    for (QToolButton* picture : cmdClipboardCopy)
        picture->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* picture : {imgSelFName, imgSearchFNameKana, imgSelAddress, imgSelBaseAddress, imgSearchPost})
        picture->setFocusPolicy(Qt::NoFocus);
    vsfgExData->table()->setTabKeyNavigation(false);

}

void frmDgEditPerson::connectEvents() {
    // The toggled signal also fires when code changes the tick, so the frame and labels follow a
    // loaded record. It does not fire when the value stays the same.
    connect(chkDead, &QCheckBox::toggled, this, &frmDgEditPerson::chkDead_Click);
    connect(chkRetire, &QCheckBox::toggled, this, &frmDgEditPerson::chkRetire_Click);
    // Switching options sends toggled twice, once from the option going off and once from the one
    // coming on; the test lets only the latter act.
    connect(optTypeInheritee, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optTypeInheritee_Click();
    });
    connect(optTypeOther, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optTypeOther_Click();
    });
    connect(cmdInpBirthday, &QPushButton::clicked, this, &frmDgEditPerson::cmdInpBirthday_Click);
    connect(cmdInpDeadDay, &QPushButton::clicked, this, &frmDgEditPerson::cmdInpDeadDay_Click);
    connect(cmdInpRetireDay, &QPushButton::clicked, this, &frmDgEditPerson::cmdInpRetireDay_Click);
    connect(cmdEditExData, &QPushButton::clicked, this, &frmDgEditPerson::cmdEditExData_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgEditPerson::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgEditPerson::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgEditPerson::cmdHelp_Click);
    connect(imgSelFName, &QToolButton::clicked, this, &frmDgEditPerson::imgSelFName_Click);
    connect(imgSearchFNameKana, &QToolButton::clicked, this, &frmDgEditPerson::imgSearchFNameKana_Click);
    connect(imgSelAddress, &QToolButton::clicked, this, &frmDgEditPerson::imgSelAddress_Click);
    connect(imgSelBaseAddress, &QToolButton::clicked, this, &frmDgEditPerson::imgSelBaseAddress_Click);
    connect(imgSearchPost, &QToolButton::clicked, this, &frmDgEditPerson::imgSearchPost_Click);
    // A line edit has no focus signal of its own, so eventFilter watches for the focus entering
    // this box.
    txtFNameKana->installEventFilter(this);

}

// Sets the input rules and brings the controls and the working data to an empty state. Running it
// after SetEditPerson would throw the loaded record away.
void frmDgEditPerson::Form_Load(bool blnDebugMode) {
    lblID->setVisible(blnDebugMode);

    // A byte limit is stricter than a character limit for Japanese text, since a kanji takes more
    // than one byte: 40 bytes hold fewer than 40 kanji.
    InputLimit::setByteLimit(txtFNameKana, 40);
    InputLimit::setByteLimit(txtLNameKana, 40);
    InputLimit::setByteLimit(txtFNameKanji, 40);
    InputLimit::setByteLimit(txtLNameKanji, 40);
    InputLimit::setByteLimit(txtAddress, 80);
    InputLimit::setByteLimit(txtRegAddress, 160);
    InputLimit::setByteLimit(txtBaseAddress, 80);
    InputLimit::setByteLimit(txtMail, 8);
    InputLimit::setByteLimit(txtTel, 15);
    InputLimit::setCharLimit(txtCCode, 10);
    // A tab or a line break in a name or an address cannot be seen in its
    // box, yet it splits the name and spoils the postal-code look-up.
    for (QLineEdit* box : {txtFNameKanji, txtLNameKanji, txtFNameKana, txtLNameKana, txtMail, txtTel, txtCCode})
        InputLimit::refuseControls(box);
    for (QPlainTextEdit* box : {txtAddress, txtBaseAddress, txtRegAddress})
        InputLimit::refuseControls(box);
    // The list type is written out because line edits and multi-line boxes have only QWidget in
    // common, and the compiler cannot deduce that from mixed pointers.
    for (QWidget* box : std::initializer_list<QWidget*>{txtFNameKanji, txtLNameKanji, txtAddress, txtBaseAddress,
                                                        txtRegAddress, txtNote})
        InputLimit::setImeMode(box, InputLimit::ImeMode::Hiragana);
    for (QLineEdit* box : {txtFNameKana, txtLNameKana}) {
        InputLimit::setImeMode(box, InputLimit::ImeMode::HalfKatakana);
        // The input mode only sets how typing starts, so full-width kana can still get in, for
        // example by pasting; it is converted when the focus leaves the box.
        InputLimit::convertToHalfWidthKanaOnLeave(box);
    }
    for (QLineEdit* box : {txtMail, txtTel, txtCCode})
        InputLimit::setImeMode(box, InputLimit::ImeMode::Off);

    // Start values for a new person; SetEditPerson replaces them when a record is loaded.
    optSexM->setChecked(true);
    optShowAttrAuto->setChecked(true);
    lblAge->clear();
    vsfgExData->setRows(0);
    fraDeadDay->hide();
    fraRetireDay->hide();

    m_isOK = false;
    // Without a later SetEditPerson, OK builds its record on this empty one.
    m_person = PersonData();
    m_birth = DateData();
    m_death = DateData();
    m_retirement = DateData();
    m_exData = {};
    m_exCount = 0;
    // With type 0, cmdOK_Click stores 0 as the attribute print mode until SetMode says otherwise.
    m_figureType = 0;
    fraShowAttr->hide();
}

void frmDgEditPerson::showEvent(QShowEvent* event) {
    OkForm::showEvent(event);
    // The form is placed only the first time it is shown, so a later show event does not undo a
    // move by the user.
    if (m_placed)
        return;
    m_placed = true;
    // Centred across, a little above the middle (160 twips).
    if (const QScreen* screen = this->screen()) {
        // The whole screen is used, including any part a task bar covers.
        const QRect area = screen->geometry();
        // A twip is 1/1440 inch. At 96 dpi the lift is 160 * 96 / 1440 = 10 pixels, with the
        // fraction dropped.
        const int lift = 160 * logicalDpiY() / 1440;
        // The screen's own origin is added so that the form is centred on its screen when there
        // are several. A 1000 x 600 form on a 1920 x 1080 screen at 0,0 goes to x 460 and y 240 -
        // 10 = 230.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 - lift);
    }
}

// The date, extra-item, history and postal-code dialogs all go through here, so how they are run
// is settled in one place.
void frmDgEditPerson::RunModal(QDialog& dialog) {
    UiServices::current().runDialog(dialog);
}

// Disables the options not chosen, which fixes the sex at the current one. Call it after
// SetEditPerson: before it, "male" is still checked and would be the option left enabled, so a
// woman loaded afterwards could be switched to male. Nothing here enables the options again.
void frmDgEditPerson::LockEditSex() {
    for (QRadioButton* option : {optSexM, optSexF, optSexU}) {
        if (!option->isChecked())
            option->setEnabled(false);
    }
}

// The attribute row is shown only for figure type 1 with a mode other than 0. The figure type is
// also kept for cmdOK_Click, which tests it, and not the mode, when it decides whether to store
// the attribute choice.
void frmDgEditPerson::SetMode(int16_t intMode, int16_t intFigureType) {
    m_mode = intMode;
    m_figureType = intFigureType;
    fraShowAttr->setVisible(intMode != 0 && intFigureType == 1);
}

// Values other than 0 and 1 change nothing. Form_Load checks neither option, and with neither
// checked cmdOK_Click stores the person as not the decedent.
void frmDgEditPerson::SetInheriteeType(uint8_t bytInheritee) {
    if (bytInheritee == 1)
        optTypeInheritee->setChecked(true);
    else if (bytInheritee == 0)
        optTypeOther->setChecked(true);
}

void frmDgEditPerson::SetEditPerson(const PersonData& person) {
    // The whole record is kept because cmdOK_Click starts from it; fields without a control here,
    // such as the id, pass through unchanged.
    m_person = person;
    // The dates are copied before any tick box is set, since a changed tick runs chkDead_Click at
    // once and that works out the age from these members.
    m_birth = person.birth;
    m_death = person.death;
    m_retirement = person.retirement;

    lblID->setText(QStringLiteral("ID ") + QString::number(person.id));
    // Names and addresses stored before their boxes refused control
    // characters show without them, as they will be stored.
    using InputLimit::withoutControls;
    txtCCode->setText(withoutControls(person.code));
    txtFNameKana->setText(withoutControls(person.surnameKana));
    txtLNameKana->setText(withoutControls(person.givenNameKana));
    txtFNameKanji->setText(withoutControls(person.surname));
    txtLNameKanji->setText(withoutControls(person.givenName));
    // The second argument keeps the line breaks, which are allowed in addresses but not in the
    // single-line boxes.
    InputLimit::setTextWithCrLf(txtAddress, withoutControls(person.address, true));
    txtMail->setText(withoutControls(person.postalCode));
    txtTel->setText(withoutControls(person.phone));

    if (m_birth.adDate > 0)
        txtBirthDay->setText(m_calendar.ConvDateDataStr(m_birth, QStringLiteral("1")));
    else
        lblAge->clear();

    const bool dead = person.deceased != 0;
    chkDead->setChecked(dead);
    txtDeadDay->setText(dead ? m_calendar.ConvDateDataStr(m_death, QStringLiteral("1")) : QString());
    // Set here as well as in chkDead_Click, which does not run when the tick already had the
    // loaded value. The same holds for the address label and the retirement frame.
    fraDeadDay->setVisible(dead);
    lblAddressKind->setText(dead ? LastAddress : CurrentAddress);
    // Must follow the tick box, because the age text depends on whether the person is marked as
    // dead.
    RenewAge();

    const bool retired = person.retired != 0;
    chkRetire->setChecked(retired);
    txtRetireDay->setText(retired ? m_calendar.ConvDateDataStr(m_retirement, QStringLiteral("1")) : QString());
    fraRetireDay->setVisible(retired);

    // Any value other than male or female is shown as 不明等.
    if (person.sex == Sex::Male)
        optSexM->setChecked(true);
    else if (person.sex == Sex::Female)
        optSexF->setChecked(true);
    else
        optSexU->setChecked(true);

    InputLimit::setTextWithCrLf(txtNote, person.remarks);
    InputLimit::setTextWithCrLf(txtRegAddress, withoutControls(person.registeredAddress, true));
    InputLimit::setTextWithCrLf(txtBaseAddress, withoutControls(person.domicile, true));

    SetInheriteeType(person.isDecedent);
    chkRepresent->setChecked(person.representative != 0);

    // The count comes from the record and is forced into the array's range: -1 becomes 0, and a
    // count above MaxExtraItems becomes MaxExtraItems, so the copy below cannot run past the end.
    m_exCount = int16_t(std::clamp<int>(person.extraCount, 0, MaxExtraItems));
    // Clears items left from a record loaded before, so no slot beyond the new count keeps old
    // data.
    m_exData = {};
    std::copy_n(std::as_const(person.extra).begin(), m_exCount, m_exData.begin());
    FillExDataList();

    // A value outside 0 to 2 leaves the option as it was.
    switch (person.attrPrintMode) {
    case 0:
        optShowAttrAuto->setChecked(true);
        break;
    case 1:
        optShowAttrOn->setChecked(true);
        break;
    case 2:
        optShowAttrOff->setChecked(true);
        break;
    default:
        break;
    }
}

void frmDgEditPerson::FillExDataList() {
    // The list is emptied and built again from m_exData, so it also shrinks when items were
    // removed.
    vsfgExData->setRows(0);
    for (int i = 0; i < m_exCount; ++i) {
        const PersonExtraData& item = m_exData[i];
        vsfgExData->setRows(i + 1);
        vsfgExData->setTextMatrix(i, 0, item.heading);
        // Date and contents share one column. The blank between them would be left over when
        // either part is empty, so the line is trimmed afterwards.
        const QString line =
            m_calendar.ConvDateDataStr(item.date, QStringLiteral("1")) + QLatin1Char(' ') + item.content;
        vsfgExData->setTextMatrix(i, 1, VbText::trim(line));
    }
}

// Must be called after each change of the birth date, the death date or the death tick, as all
// three go into the text.
void frmDgEditPerson::RenewAge() {
    lblAge->setText(GetAgeText(m_birth.adDate, chkDead->isChecked(), m_death.adDate, false));
}

void frmDgEditPerson::chkDead_Click() {
    // Clearing the tick hides the death date but keeps it in m_death and its box, so ticking again
    // by mistake or on second thoughts brings it back. It is dropped only on OK.
    const bool dead = chkDead->isChecked();
    fraDeadDay->setVisible(dead);
    lblAddressKind->setText(dead ? LastAddress : CurrentAddress);
    RenewAge();
}

void frmDgEditPerson::chkRetire_Click() {
    // As with the death date, clearing the tick hides the date without erasing it.
    fraRetireDay->setVisible(chkRetire->isChecked());
}

// The registered address label turns bold while the person is the decedent, and optTypeOther_Click
// turns it back.
void frmDgEditPerson::optTypeInheritee_Click() {
    QFont font = lblRegAddress->font();
    font.setBold(true);
    lblRegAddress->setFont(font);
}

void frmDgEditPerson::optTypeOther_Click() {
    QFont font = lblRegAddress->font();
    font.setBold(false);
    lblRegAddress->setFont(font);
}

// The date and its box are handed over together for one input step. The function passed along
// makes the helper open its dialog through RunModal, like the other dialogs of this form.
void frmDgEditPerson::InputDate(DateData& date, QLineEdit* box) {
    InputDateData(
        m_calendar, m_inputDateCode, this, [this](QDialog& dialog) { RunModal(dialog); }, date, box);
}

void frmDgEditPerson::cmdInpBirthday_Click() {
    InputDate(m_birth, txtBirthDay);
    RenewAge();
}

void frmDgEditPerson::cmdInpDeadDay_Click() {
    InputDate(m_death, txtDeadDay);
    RenewAge();
}

void frmDgEditPerson::cmdInpRetireDay_Click() {
    // No new age is needed here: the age text does not use the retirement date.
    InputDate(m_retirement, txtRetireDay);
}

void frmDgEditPerson::cmdEditExData_Click() {
    frmDgEditPersonExData dialog(m_calendar, m_inputDateCode, this);
    // The dialog starts from the current items. On cancel the return below comes before GetExData,
    // so m_exData and the list stay as they were.
    dialog.SetExData(m_exData, m_exCount);
    RunModal(dialog);
    if (!dialog.IsOK())
        return;
    // GetExData fills the array and returns the new count; both must be taken together, since the
    // loops over the items rely on the count.
    m_exCount = dialog.GetExData(m_exData);
    FillExDataList();
}

void frmDgEditPerson::cmdClipboardCopy_Click(int Index) {
    try {
        QString text;
        switch (Index) {
        case 0:
            // Kanji names are joined with a full-width blank, kana names with a half-width one.
            text = VbText::trim(txtFNameKanji->text() + QStringLiteral("　") + txtLNameKanji->text());
            break;
        case 1:
            // If the surname kana is empty, the joined text starts with the blank, and trimming
            // turns " ﾀﾛｳ" into "ﾀﾛｳ".
            text = VbText::trim(txtFNameKana->text() + QLatin1Char(' ') + txtLNameKana->text());
            break;
        case 2:
            text = txtBirthDay->text();
            break;
        case 3:
            text = txtDeadDay->text();
            break;
        case 4:
            text = txtRetireDay->text();
            break;
        case 5:
            // The addresses, which may have several lines, go through RemoveCrLfTab; the
            // single-line boxes are copied as shown.
            text = RemoveCrLfTab(txtAddress->toPlainText());
            break;
        case 6:
            text = RemoveCrLfTab(txtBaseAddress->toPlainText());
            break;
        case 7:
            text = RemoveCrLfTab(txtRegAddress->toPlainText());
            break;
        case 8:
            text = txtCCode->text();
            break;
        default:
            break;
        }
        // With nothing to copy, the clipboard keeps what it had instead of being emptied.
        if (text.isEmpty())
            return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("Copy"), e, ErrorBoxSeparator::OneBlank, this);
    }
}

namespace {

// Keys the readings menu answers itself: moving in it, choosing, cancelling,
// and the item numbers. Any other key was meant for the form.
bool isReadingsMenuKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        return true;
    default:
        // The digits match the numbers in front of the menu items. The keypad flag is masked out
        // so that digits typed there count too, while a digit with Ctrl, Alt or Shift is not a
        // menu key and closes the menu.
        return key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9 &&
               (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
}

} // namespace

bool frmDgEditPerson::eventFilter(QObject* watched, QEvent* event) {
    // The readings menu pops up as soon as the focus enters the kana box,
    // often while the user is still typing. Nothing typed may be lost: a key
    // the menu does not answer closes it without a choice and goes to the
    // kana box, as if the menu had never opened (Tab moves on from there).
    if (watched == mnuKana && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        // Null stands for input from an input method, which is never a menu key and goes on to the
        // kana box.
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Passed on unhandled, so the menu itself moves, chooses or closes.
        if (key && isReadingsMenuKey(*key))
            return OkForm::eventFilter(watched, event);
        mnuKana->hide();
        // The popup reason matters: the test further down ignores it. With another reason the
        // still empty kana box would open the menu again at once.
        txtFNameKana->setFocus(Qt::PopupFocusReason);
        if (key) {
            // The kana box gets a copy with the same key, text and modifiers, because the original
            // event is still being delivered to the menu.
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                ushort(key->count()));
            QCoreApplication::sendEvent(txtFNameKana, &forwarded);
        } else {
            QCoreApplication::sendEvent(txtFNameKana, event);
        }
        // Tells Qt that the event is dealt with, so the hidden menu does not handle it as well.
        return true;
    }
    // Only the user's own moves into the box count: the focus that comes back
    // when the readings menu or the window closes would pop the menu again.
    if (watched == txtFNameKana && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtFNameKana_GotFocus();
    }
    return OkForm::eventFilter(watched, event);
}

void frmDgEditPerson::txtFNameKana_GotFocus() {
    // A kana text already there is left alone, and without a surname in kanji there is nothing to
    // look up.
    if (txtFNameKana->text().isEmpty() && !txtFNameKanji->text().isEmpty())
        imgSearchFNameKana_Click();
}

// Looks up readings for the surname in kanji. None changes nothing, a single one goes straight
// into the kana box, and several open the menu for a choice. A click on the button does this even
// when the box is filled, so the choice replaces its text.
void frmDgEditPerson::imgSearchFNameKana_Click() {
    QStringList readings;
    const int16_t count = GetFNameKanaCandidate(txtFNameKanji->text(), readings);
    if (count < 1)
        return;
    if (count == 1) {
        txtFNameKana->setText(readings.front());
        return;
    }
    // One item per reading, however many: an item hands its reading back by
    // its index, never by reading its caption.
    m_kanaReadings = readings;
    mnuKana->clear();
    for (int i = 0; i < readings.size(); ++i) {
        // The ampersand makes the number the item's key: the first reading, ｲﾄｳ for example,
        // becomes "&1 ｲﾄｳ" and is chosen with 1.
        QAction* item = mnuKana->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(readings[i]));
        connect(item, &QAction::triggered, this, [this, i] { mnuKanaList_Click(i); });
    }
    mnuKana->addSeparator();
    // This item is connected to nothing, so choosing it just closes the menu and leaves the kana
    // box as it is.
    mnuKana->addAction(QStringLiteral("&0 (キャンセル)"));
    // Opens the menu directly below the kana box.
    mnuKana->popup(txtFNameKana->mapToGlobal(QPoint(0, txtFNameKana->height())));
}

void frmDgEditPerson::mnuKanaList_Click(int Index) {
    if (Index >= 0 && Index < m_kanaReadings.size())
        txtFNameKana->setText(m_kanaReadings[Index]);
}

void frmDgEditPerson::imgSelFName_Click() {
    frmDgSelFNameHistory picker(m_store, this);
    RunModal(picker);
    if (!picker.IsOK())
        return;
    // Kanji and kana are both replaced, so the reading always belongs to the surname picked. The
    // given name is not touched.
    txtFNameKanji->setText(InputLimit::withoutControls(picker.GetSelFName()));
    txtFNameKana->setText(InputLimit::withoutControls(picker.GetSelFNameKana()));
}

// The first flag chooses the view the picker opens with, the second the box that receives the
// result. Only the address box also takes the postal code, because txtMail belongs to it and not
// to the domicile.
void frmDgEditPerson::SelectAddress(bool blnDomicileView, bool blnToDomicile) {
    frmDgSelAddressHistory picker(m_store, this);
    if (blnDomicileView)
        picker.optBaseAddress->setChecked(true);
    RunModal(picker);
    if (!picker.IsOK())
        return;
    if (blnToDomicile) {
        InputLimit::setTextWithCrLf(txtBaseAddress, InputLimit::withoutControls(picker.GetSelAddress(), true));
    } else {
        InputLimit::setTextWithCrLf(txtAddress, InputLimit::withoutControls(picker.GetSelAddress(), true));
        txtMail->setText(InputLimit::withoutControls(picker.GetSelMail()));
    }
}

void frmDgEditPerson::imgSelAddress_Click() {
    SelectAddress(false, false);
}

void frmDgEditPerson::imgSelBaseAddress_Click() {
    SelectAddress(true, true);
}

void frmDgEditPerson::imgSearchPost_Click() {
    frmSearchPost search(this);
    // The search starts from the address as typed so far. Only the postal code is taken back; the
    // address stays as the user wrote it.
    search.SearchAddress(InputLimit::textWithCrLf(txtAddress), QString(), QString());
    RunModal(search);
    if (search.IsOK())
        txtMail->setText(search.GetPostNo());
}

void frmDgEditPerson::cmdHelp_Click() {
    OpenManual(m_manualFile, 32, this);
}

// The checks stop at the first one that fails, so the user sees one message at a time. True means
// that everything passed or that the user answered Yes to each question.
bool frmDgEditPerson::CheckInput() {
    // Returns false itself, so a check can show its message and leave in a single statement.
    auto refuse = [this](const QString& text, const QString& title) {
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title, 1, this);
        return false;
    };
    // One of the two names is enough. nameText is used so that a box holding only blanks counts as
    // empty.
    if (nameText(txtFNameKanji).isEmpty() && nameText(txtLNameKanji).isEmpty())
        return refuse(QStringLiteral("氏名を入力してください。"), AddTitle);
    if (!IsNumericText(txtCCode->text()))
        return refuse(QStringLiteral("コードは数字で入力してください。"), AddTitle);
    // An unknown sex is allowed, but only after the user confirms it.
    if (!optSexM->isChecked() && !optSexF->isChecked() &&
        MsgBox(QStringLiteral("性別が指定されていません。\r\n\r\nよろしいですか？"), MsgButtons::YesNo,
               MsgIcon::Exclamation, Caption, 2, this) != MsgResult::Yes)
        return false;
    // Dates are compared only when both are known, that is, above 0. Equal dates pass, since a
    // person can die on the day of birth.
    if (chkDead->isChecked() && m_birth.adDate > 0 && m_death.adDate > 0 && m_death.adDate < m_birth.adDate)
        return refuse(QStringLiteral("死亡年月日は、生年月日以降で入力してください。"), Caption);
    // Without a retirement or its date nothing is left to check, and the tests below can rely on a
    // known retirement date.
    if (!chkRetire->isChecked() || m_retirement.adDate < 1)
        return true;
    if (m_birth.adDate > 0 && m_retirement.adDate < m_birth.adDate)
        return refuse(QStringLiteral("隠居年月日は、生年月日以降で入力してください。"), Caption);
    // A retirement on the day of death passes; only a later one is refused.
    if (chkDead->isChecked() && m_death.adDate > 0 && m_retirement.adDate > m_death.adDate)
        return refuse(QStringLiteral("隠居年月日は、死亡年月日以前で入力してください。"), Caption);
    // Retirement as a cause of house succession existed only under the old civil law.
    if (m_retirement.adDate < CivilLawDate::OldLawFrom || m_retirement.adDate >= CivilLawDate::CurrentLawFrom)
        return MsgBox(QStringLiteral("隠居による家督相続は、旧民法（明治31年7月16日～昭和22年5月2日）の制度です。"
                                     "\r\n\r\nよろしいですか？"),
                      MsgButtons::YesNo, MsgIcon::Exclamation, Caption, 1, this) == MsgResult::Yes;
    // Reached when the date lies from OldLawFrom up to, but not including, CurrentLawFrom, where
    // no question is needed.
    return true;
}

bool frmDgEditPerson::ReadAddress(const QPlainTextEdit* box, QString& address) {
    // The ends are trimmed before counting, so empty lines at the end do not use up the limit:
    // "東京都", a break, "港区" and a break count as one line feed. The result is written to address
    // even when it is then refused, so callers must pass a record they can still discard.
    address = TrimCrLfTab(InputLimit::withoutControls(InputLimit::textWithCrLf(box), true));
    if (CountLineFeeds(address) <= MaxAddressLineFeeds)
        return true;
    MsgBox(QStringLiteral("住所の改行は、%1 までです。").arg(MaxAddressLineFeeds), MsgButtons::OK, MsgIcon::Exclamation,
           windowTitle(), 1, this);
    return false;
}

void frmDgEditPerson::cmdOK_Click() {
    if (!CheckInput())
        return;
    // Built aside, so that a refused address leaves the working record as it was.
    PersonData person = m_person;
    person.code = VbText::trim(InputLimit::withoutControls(txtCCode->text()));
    person.surnameKana = InputLimit::withoutControls(txtFNameKana->text());
    person.givenNameKana = InputLimit::withoutControls(txtLNameKana->text());
    person.surname = nameText(txtFNameKanji);
    person.givenName = nameText(txtLNameKanji);
    if (!ReadAddress(txtAddress, person.address))
        return;
    person.postalCode = InputLimit::withoutControls(txtMail->text());
    person.phone = InputLimit::withoutControls(txtTel->text());
    person.birth = m_birth;
    person.deceased = chkDead->isChecked() ? 1 : 0;
    // A date still held behind a cleared tick is not stored; an empty one goes into the record
    // instead.
    person.death = chkDead->isChecked() ? m_death : DateData();
    person.retired = chkRetire->isChecked() ? 1 : 0;
    person.retirement = chkRetire->isChecked() ? m_retirement : DateData();
    // With neither male nor female checked the sex is stored as not recorded.
    person.sex = optSexM->isChecked() ? Sex::Male : optSexF->isChecked() ? Sex::Female : Sex::NotRecorded;
    person.remarks = InputLimit::textWithCrLf(txtNote);
    // The second address is read only if the first was accepted, so at most one message appears.
    // Returning here drops the half-built record and leaves the form open.
    if (!ReadAddress(txtRegAddress, person.registeredAddress) || !ReadAddress(txtBaseAddress, person.domicile))
        return;
    person.isDecedent = optTypeInheritee->isChecked() ? 1 : 0;
    // A dead person is never stored as the representative, even if that box is still ticked.
    person.representative = !chkDead->isChecked() && chkRepresent->isChecked() ? 1 : 0;
    person.extraCount = m_exCount;
    // Empties the slots copied from the loaded record, so items removed in this session do not
    // remain behind the new count.
    person.extra = {};
    // Slot by slot: the person then holds only the items it has.
    for (int k = 0; k < m_exCount; ++k)
        person.extra[size_t(k)] = m_exData[size_t(k)];
    person.attrPrintMode = 0;
    // The choice counts only for figure type 1 and a person who is not the decedent: "記載する" then
    // gives 1, "省略する" 2 and "自動" 0. In other cases the mode goes back to 0, whatever was loaded.
    if (m_figureType == 1 && !optTypeInheritee->isChecked())
        person.attrPrintMode = optShowAttrOn->isChecked() ? 1 : optShowAttrOff->isChecked() ? 2 : 0;
    // Reached only when every check has passed, so m_person never holds a partly changed record.
    m_person = person;
    endWith(true);
}

void frmDgEditPerson::cmdCancel_Click() {
    // Nothing needs to be undone: the edits are in the controls and working members, and m_person
    // is written only on OK.
    endWith(false);
}
