/*
 * Runs a small modal form with two text boxes and hands back their trimmed contents. The caller
 * fills the boxes through SetDefault and reads the results after the form has closed; box texts
 * and results are kept apart, so nothing typed reaches the results until OK accepts it. OK demands
 * a name but lets the kana be empty, and Cancel empties both results.
 */
#include "folders/frmDgSaveName.h"

#include "platform/core/VbText.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"
#include "platform/ui/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both boxes hold at most this many bytes of the Japanese ANSI code page.
constexpr int kTextLimitBytes = 100;

// Shared by both boxes so that limit, font and width agree; they differ just in object name and
// input mode.
QLineEdit* makeTextBox(QWidget* parent, const char* name, InputLimit::ImeMode ime) {
    QLineEdit* box = FormKit::textBox(parent, name, ime, kTextLimitBytes);
    // The name and kana are values of the diagram's settings file: one line.
    InputLimit::refuseControls(box);
    // If this font is not installed, the style hint and fixed pitch steer Qt to another monospaced
    // one.
    QFont font(QStringLiteral("IPAGothic"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    box->setFont(font);
    // Has to follow setFont, as the width is that of 40 digits in the font now set. Longer texts
    // scroll inside the box.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    return box;
}

} // namespace

frmDgSaveName::frmDgSaveName(QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("保存"));
    Label1 = FormKit::named(new QLabel(QStringLiteral("図面名"), this), "Label1");
    txtSaveName = makeTextBox(this, "txtSaveName", InputLimit::ImeMode::Hiragana);
    Label2 = FormKit::named(new QLabel(QStringLiteral("カナ（検索用）"), this), "Label2");
    txtSaveKana = makeTextBox(this, "txtSaveKana", InputLimit::ImeMode::HalfKatakana);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txtSaveName, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(txtSaveKana, 1, 1);
    layout->addLayout(fields);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({txtSaveName, txtSaveKana, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgSaveName::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSaveName::cmdCancel_Click);
}

// Leaves the results alone: SaveName stays empty until OK, even when a default name is shown.
void frmDgSaveName::SetDefault(const QString& strSaveName, const QString& strSaveKana) {
    txtSaveName->setText(strSaveName);
    txtSaveKana->setText(strSaveKana);
}

void frmDgSaveName::cmdOK_Click() {
    // Trimming precedes the test, so a name made of blanks counts as empty and is refused, while "
    // A " is taken as "A". The local copy keeps a refused entry out of m_saveName.
    const QString name = VbText::trim(InputLimit::withoutControls(txtSaveName->text()));
    if (name.isEmpty()) {
        // Titled "保存" also when the dialog is captioned for a rename.
        MsgBox(QStringLiteral("保存名を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("保存"), 1, this);
        return;
    }
    m_saveName = name;
    m_saveKana = VbText::trim(InputLimit::withoutControls(txtSaveKana->text()));
    endWith(true);
}

void frmDgSaveName::cmdCancel_Click() {
    // The same dialog may be shown again after an earlier OK, so that round's results are cleared
    // here.
    m_saveName.clear();
    m_saveKana.clear();
    endWith(false);
}
