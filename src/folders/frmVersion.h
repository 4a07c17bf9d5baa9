#pragma once
// The about box "バージョン情報": the program's title, version and maker.
// OK is its default and its cancel button, so Enter and Esc close it too, as
// does the close box.
#include "platform/ui/widgets/ModalForm.h"

class QLabel;
class QPushButton;

// "Version major.minor.patch", the numbers in decimal without leading zeros.
QString VersionText(int intMajor, int intMinor, int intPatch);

class frmVersion : public ModalForm {
    Q_OBJECT
public:
    explicit frmVersion(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblCompany;
    QPushButton* cmdOK;

public slots:
    void cmdOK_Click();

protected:
    void closeBoxClicked() override { cmdOK_Click(); }
};
