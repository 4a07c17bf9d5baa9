#pragma once
// 印刷設定（法定相続情報一覧図）: the statutory list's title and date, each
// the caller's default or the user's own, and its creator block: address or
// office address, name, applicant, whether the block prints and where its
// rows sit. The dialog never touches the diagram: the caller decides what to
// keep of the record it hands back.
//
// Protocol: construct; SetDefault with the default title and date; SetData
// with the stored record; exec(); when IsOK, GetData. The close box is Cancel.
#include "drawing/PrintSettingData.h"
#include "platform/ui/widgets/ModalForm.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmDgPrintSettingInfo : public OkForm {
    Q_OBJECT
public:
    explicit frmDgPrintSettingInfo(QWidget* parent = nullptr);

    // The title and date an unchanged entry shows and falls back to.
    void SetDefault(const QString& strTitle, const QString& strDate);
    // Shows the record. blnOfferEditable false: the applicant is a person of
    // the drawing, so the applicant box stays empty and disabled.
    void SetData(const PrintSettingInfoData& data, bool blnOfferEditable);
    // What OK took; the address without line breaks or tabs at its ends.
    void GetData(PrintSettingInfoData& data) const { data = m_data; }

    QGroupBox* Frame2;
    QLabel* Label2;
    QLineEdit* txtTitle;
    QCheckBox* chkChangeTitle;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtDate;
    QCheckBox* chkChangeDate;
    QLabel* Label6;
    QFrame* fraAddressType;
    QRadioButton* optAddress;
    QRadioButton* optOffice;
    QPlainTextEdit* txtAddress;
    QLabel* Label4;
    QLineEdit* txtName;
    QLabel* Label7;
    QLabel* Label5;
    QLineEdit* txtOffer;
    QCheckBox* chkPrintCreator;
    QLabel* Label3;
    QFrame* fraPos;
    QRadioButton* optVAlignCenter;
    QRadioButton* optVAlignTop;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void chkChangeTitle_Click();
    void chkChangeDate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private:
    PrintSettingInfoData m_data;
    QString m_defaultTitle = QStringLiteral("被相続人　　　　　　　　　　法定相続情報");
    QString m_defaultDate = QStringLiteral("令和　　年　　月　　日");
};
