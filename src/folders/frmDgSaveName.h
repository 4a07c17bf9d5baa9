#pragma once
// Asks for a diagram's name and its search kana: before a save (caption
// "保存") and for a rename (the caller sets the caption "図面名変更"). The
// dialog only refuses an empty name; a caller that refuses a name (one
// already used) shows the still-loaded dialog again, the boxes keeping what
// the user typed.
//
// The input method's conversion mode is not saved and restored around the
// dialog: there is no portable way to drive an input method on Linux.
//
// IsOK is true after OK with a name that is not empty once trimmed.
#include "platform/ui/widgets/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmDgSaveName : public OkForm {
    Q_OBJECT
public:
    explicit frmDgSaveName(QWidget* parent = nullptr);
    // Puts the texts into the boxes as they are (a text past the boxes' limit stays whole).
    void SetDefault(const QString& strSaveName, const QString& strSaveKana);
    // The name and kana trimmed of blanks at both ends; empty after Cancel.
    QString SaveName() const { return m_saveName; }
    QString SaveKana() const { return m_saveKana; }

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    QLabel* Label1;
    QLineEdit* txtSaveName;
    QLabel* Label2;
    QLineEdit* txtSaveKana;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QString m_saveName;
    QString m_saveKana;
};
