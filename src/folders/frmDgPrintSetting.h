#pragma once
// 印刷設定: the texts printed around an explanation diagram (title, note,
// footer), each either the default the caller computed or the user's own,
// and the corner of the colour legend. The dialog never touches the diagram:
// the caller decides what to keep of the record it hands back.
//
// Protocol: construct; SetDefault with the three default texts; SetData with
// the stored record; exec(); when IsOK, GetData. The close box is Cancel.
#include "drawing/PrintSettingData.h"
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDgPrintSetting : public OkForm {
    Q_OBJECT
public:
    explicit frmDgPrintSetting(QWidget* parent = nullptr);

    // The texts an unchanged entry shows and falls back to when its
    // "変更する" box is unticked.
    void SetDefault(const QString& strTitle, const QString& strNote, const QString& strFooter);
    // Shows the record: an entry whose change flag is set is unlocked with
    // the record's text. The legend options are named for the writing
    // direction (any direction but 0 is horizontal); the one of the record's
    // corner is selected (none for a value outside 0-3). blnLegendShown
    // false hides the legend frame, and OK still returns the record's corner.
    void SetData(const PrintSettingData& data, bool blnLegendShown, int16_t intDirection);
    // What OK took: the texts shown, the tick states as 0 or 1 and the corner.
    void GetData(PrintSettingData& data) const { data = m_data; }

    QGroupBox* Frame1;
    QLabel* Label2;
    QLineEdit* txtTitle;
    QCheckBox* chkChangeTitle;
    QLabel* Label1;
    QLineEdit* txtNote;
    QCheckBox* chkChangeNote;
    QLabel* Label3;
    QLineEdit* txtFooter;
    QCheckBox* chkChangeFooter;
    QLabel* Label4;
    QGroupBox* fraLegend;
    QRadioButton* optLegendLB;
    QRadioButton* optLegendRB;
    QRadioButton* optLegendLT;
    QRadioButton* optLegendNone;
    QPushButton* cmdHelp;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void chkChangeTitle_Click();
    void chkChangeNote_Click();
    void chkChangeFooter_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private:
    PrintSettingData m_data;
    QString m_defaultTitle;
    QString m_defaultNote;
    QString m_defaultFooter;
};
