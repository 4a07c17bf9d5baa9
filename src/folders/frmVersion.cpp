/*
 * Shows the about box, laid out wholly in the constructor: the icon on the left, the title,
 * version and organization name beside it, OK below. OK and the close box both run cmdOK_Click,
 * which hides the form. The organization name is read once from QApplication, so it must be set
 * before the form is made.
 */
#include "folders/frmVersion.h"

#include "document/DiagramSession.h"
#include "platform/ui/widgets/FormKit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString VersionText(int intMajor, int intMinor, int intPatch) {
    // Each arg fills the lowest numbered marker left, so the calls must keep the order of the
    // parts: 1, 0 and 12 give "Version 1.0.12".
    return QStringLiteral("Version %1.%2.%3").arg(intMajor).arg(intMinor).arg(intPatch);
}

frmVersion::frmVersion(QWidget* parent) : ModalForm(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    setObjectName(QStringLiteral("frmVersion"));
    const QIcon icon = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
    setWindowIcon(icon);

    Image1 = FormKit::named(new QLabel(this), "Image1");
    Image1->setPixmap(icon.pixmap(32, 32));
    // An icon may yield a pixmap smaller than asked for; the fixed size keeps the texts beside it
    // in place.
    Image1->setFixedSize(32, 32);
    lblTitle = FormKit::named(new QLabel(ProductTitle, this), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    lblVersion = FormKit::named(
        new QLabel(VersionText(QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR, QUORVANE_VERSION_PATCH), this),
        "lblVersion");
    lblCompany = FormKit::named(new QLabel(QApplication::organizationName(), this), "lblCompany");
    for (QLabel* label : {lblTitle, lblVersion, lblCompany})
        label->setAlignment(Qt::AlignCenter);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(Image1, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblCompany);
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmVersion::cmdOK_Click);
    finishControls({cmdOK});
    // OK answers Enter as the default button and Esc as the cancel button.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    setEscAsCloseBox(true);
}

void frmVersion::cmdOK_Click() {
    // Hiding does not itself destroy the form, so its public labels stay readable afterwards.
    hide();
}
