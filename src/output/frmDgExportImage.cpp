/*
 * Lets the user pick the folder, base name, format and resolution of an image export, and hands
 * them on only once they have passed every check. SetSetting writes into the boxes, cmdOK_Click
 * reads the boxes, checks them and copies the results into the members, and GetSetting reads those
 * members. Text typed but not accepted is therefore invisible to the caller, who should ask for
 * the values only after an accepted OK. Until then GetSetting yields empty strings, type 0 and
 * resolution 0.
 */
#include "output/frmDgExportImage.h"

#include "common/modQuorvane_text.h"
#include "common/modQuorvane_ui.h"
#include "platform/core/VbText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("画像出力");
const QString ProposedResolution = QStringLiteral("300");
} // namespace

frmDgExportImage::frmDgExportImage(QWidget* parent) : OkForm(parent) {
    setWindowTitle(Caption);
    // Both limits count characters, not bytes: a name of kanji may be as long as one of letters.
    txtPath = FormKit::textBox(this, "txtPath", InputLimit::ImeMode::Off);
    InputLimit::setCharLimit(txtPath, 200);
    // Wide enough for about 48 digits in the box's own font, so the minimum follows the font size;
    // longer paths scroll inside the box.
    txtPath->setMinimumWidth(txtPath->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48);
    cmdSelPath = FormKit::pushButton(QStringLiteral("参照..."), this, "cmdSelPath");
    txtFileName = FormKit::textBox(this, "txtFileName", InputLimit::ImeMode::Hiragana);
    InputLimit::setCharLimit(txtFileName, 64);
    txtFileName->setText(QStringLiteral("相続関係説明図"));
    // Both become the names of the files written.
    InputLimit::refuseControls(txtPath);
    InputLimit::refuseControls(txtFileName);
    cmbImageType = FormKit::named(new QComboBox(this), "cmbImageType");
    // The order matters: the index in this list is the image type that SetSetting and GetSetting
    // exchange, 0 for BMP and 1 for PNG.
    cmbImageType->addItems({QStringLiteral("BMP"), QStringLiteral("PNG")});
    cmbResolution = FormKit::named(new QComboBox(this), "cmbResolution");
    cmbResolution->setEditable(true);
    cmbResolution->addItems({QStringLiteral("50"), QStringLiteral("72"), QStringLiteral("100"), QStringLiteral("150"),
                             QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("600")});
    // Four bytes are enough for the largest accepted resolution, "4800". The box is editable, so
    // values between the listed ones, such as 350, can be typed.
    InputLimit::setByteLimit(cmbResolution, 4);
    cmbResolution->setEditText(ProposedResolution);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* fields = new QGridLayout;
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("出力先（パス）"), this), "Label1"), 0, 0);
    fields->addWidget(txtPath, 0, 1, 1, 2);
    fields->addWidget(cmdSelPath, 0, 3);
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("ファイル名"), this), "Label2"), 1, 0);
    fields->addWidget(txtFileName, 1, 1, 1, 2);
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("+ 連番 + 拡張子"), this), "Label3"), 1, 3);
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("画像形式"), this), "Label4"), 2, 0);
    fields->addWidget(cmbImageType, 2, 1);
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("解像度"), this), "Label5"), 3, 0);
    fields->addWidget(cmbResolution, 3, 1);
    fields->addWidget(FormKit::named(new QLabel(QStringLiteral("DPI (Dot/Inch)"), this), "Label6"), 3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({txtPath, cmdSelPath, txtFileName, cmbImageType, cmbResolution, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgExportImage::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgExportImage::cmdCancel_Click);
    connect(cmdSelPath, &QPushButton::clicked, this, &frmDgExportImage::cmdSelPath_Click);
}

void frmDgExportImage::SetSetting(const QString& strPath, const QString& strFileName, uint8_t bytImageType,
                                  int intResolution) {
    txtPath->setText(strPath);
    txtFileName->setText(strFileName);
    // Folds any type other than 0 to index 1, so an unexpected number still selects an existing
    // entry.
    cmbImageType->setCurrentIndex(bytImageType == 0 ? 0 : 1);
    if (intResolution > 0)
        cmbResolution->setEditText(QString::number(intResolution));
}

void frmDgExportImage::GetSetting(QString& strPath, QString& strFileName, uint8_t& bytImageType,
                                  int& intResolution) const {
    strPath = m_path;
    strFileName = m_fileName;
    bytImageType = m_imageType;
    intResolution = m_resolution;
}

// Shows the message over this window and leaves the form open with its entries as they are. The
// result is always false; cmdOK_Click casts it away to show the message and leave in one
// statement.
bool frmDgExportImage::refuse(const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, Caption, 1, this);
    return false;
}

// Works on local copies and leaves at the first entry refused, so one message appears at a time
// and the members keep the values of the previous accepted OK.
void frmDgExportImage::cmdOK_Click() {
    QString path = InputLimit::withoutControls(txtPath->text());
    const QString resolution = cmbResolution->currentText();
    const QString fileName = InputLimit::withoutControls(txtFileName->text());
    // This test has to come before the slash is added below: an empty path would turn into "/",
    // which names the root folder.
    if (path.isEmpty())
        return (void)refuse(QStringLiteral("出力先を指定してください。"));
    if (resolution.isEmpty())
        return (void)refuse(QStringLiteral("解像度を入力してください。"));
    if (!VbText::isNumeric(resolution))
        return (void)refuse(QStringLiteral("解像度は数字で入力してください。"));
    // Separators and the colon are missing from this set because a path needs them; the file name
    // check further down refuses them as well.
    for (QChar c : QStringLiteral("*?<>|\""))
        if (path.contains(c))
            return (void)refuse(QStringLiteral("出力先が不正です。"));
    // The base name can then be appended directly: "D:/out" becomes "D:/out/", while "D:/out/"
    // stays as it is.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!QFileInfo(path).isDir())
        return (void)refuse(QStringLiteral("フォルダが存在しません。"));
    // An empty name would write hidden files named only ".png" or ".bmp".
    if (fileName.isEmpty())
        return (void)refuse(QStringLiteral("ファイル名を入力してください。"));
    // With both slashes refused, the name cannot lead into another folder than the one checked
    // above. The message names the first character of this set that occurs in the name, not the
    // first one typed.
    for (QChar c : QStringLiteral("\\/:*?<>|\""))
        if (fileName.contains(c))
            return (void)refuse(QStringLiteral("ファイル名に、%1 は使用できません。").arg(c));
    // Four characters can still spell a number past any integer ("9e99"):
    // the range is judged on the value before it becomes one.
    const double value = VbText::toDouble(resolution);
    // The bounds lie half a unit outside the range named in the messages: "49.4" is refused here
    // and "49.5" goes through, as "4800" does below while "4801" does not.
    if (value < 49.5)
        return (void)refuse(QStringLiteral("解像度は、50以上で入力してください。"));
    if (value > 4800.5)
        return (void)refuse(QStringLiteral("解像度は、4800以下で入力してください。"));
    const int dpi = ValLong(resolution);
    // Reached only when nothing was refused, so the four members change together. They are set
    // before the form ends, ready for GetSetting.
    m_path = path;
    m_fileName = fileName;
    m_imageType = uint8_t(cmbImageType->currentIndex());
    m_resolution = dpi;
    endWith(true);
}

void frmDgExportImage::cmdCancel_Click() {
    endWith(false);
}

void frmDgExportImage::cmdSelPath_Click() {
    // An empty result means no folder was chosen, and the path already in the box stays.
    const QString folder = SelectFolder(this, QStringLiteral("出力先を指定してください。"), 0, QString());
    if (!folder.isEmpty())
        txtPath->setText(folder);
}
