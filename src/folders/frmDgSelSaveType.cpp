/*
 * Asks how a converted diagram is to be saved and hands the choice back as the form's job. The
 * constructor builds three radio buttons and checks the first; OK turns the checked one into a
 * SaveTypeJob value, while Cancel and the close box both end with SaveTypeJob::Cancel. A caller
 * that must not offer closing without saving calls hideNoSave before the form is shown.
 */
#include "folders/frmDgSelSaveType.h"

#include "document/DiagramSave.h"
#include "platform/ui/widgets/FormKit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDgSelSaveType::frmDgSelSaveType(QWidget* parent) : JobForm(-1, parent) {
    setWindowTitle(QStringLiteral("保存"));
    lblNote = FormKit::named(
        new QLabel(QStringLiteral("この図面は、相続関係説明図 から 法定相続情報一覧図 へ変換されています。\n\n"
                                  "保存方法を選択してください。"),
                   this),
        "lblNote");
    optSaveAs = FormKit::named(new QRadioButton(QStringLiteral("別図面で保存する"), this), "optSaveAs");
    optOverwrite = FormKit::named(new QRadioButton(QStringLiteral("上書き保存する"), this), "optOverwrite");
    optNoSave = FormKit::named(new QRadioButton(QStringLiteral("保存しない"), this), "optNoSave");
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");

    // The group is exclusive, so checking one option clears the others; with optSaveAs checked
    // below, OK finds a choice from the start.
    auto* options = new QButtonGroup(this);
    options->addButton(optSaveAs);
    options->addButton(optOverwrite);
    options->addButton(optNoSave);
    optSaveAs->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addSpacing(6);
    auto* optionColumn = new QVBoxLayout;
    optionColumn->setContentsMargins(24, 0, 0, 0);
    optionColumn->addWidget(optSaveAs);
    optionColumn->addWidget(optOverwrite);
    optionColumn->addWidget(optNoSave);
    layout->addLayout(optionColumn);
    layout->addSpacing(6);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({optSaveAs, optOverwrite, optNoSave, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelSaveType::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelSaveType::cmdCancel_Click);
}

// Only hides the button: it stays in the group and cmdOK_Click still tests it. Called before the
// user picks, it leaves optSaveAs checked, so OK cannot yield NoSave.
void frmDgSelSaveType::hideNoSave() {
    optNoSave->hide();
}

void frmDgSelSaveType::cmdOK_Click() {
    if (optOverwrite->isChecked())
        endWith(SaveTypeJob::Overwrite);
    else if (optSaveAs->isChecked())
        endWith(SaveTypeJob::SaveAs);
    else if (optNoSave->isChecked())
        endWith(SaveTypeJob::NoSave);
}

void frmDgSelSaveType::cmdCancel_Click() {
    endWith(SaveTypeJob::Cancel);
}
