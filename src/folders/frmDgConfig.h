#pragma once
// The display and print options of the program (ConfigData) and the switch
// of the date dialog's code box. The dialog keeps no record of its own: OK
// builds a whole record from the controls and validates nothing.
//
// Protocol: construct (every control in its designed state); SetData; show
// modally; when IsOK, GetData. The close box is Cancel; Enter and Esc press
// nothing.
#include "drawing/DiagramState.h"
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmDgConfig : public OkForm {
    Q_OBJECT
public:
    explicit frmDgConfig(QWidget* parent = nullptr);

    // Shows the options; a value outside a list leaves the control as
    // designed (a combo its first item, the legend "左下/右下", both frame
    // boxes unchecked).
    void SetData(const ConfigData& config, uint8_t bytInputDateCode);
    // The record and switch OK built.
    void GetData(ConfigData& config, uint8_t& bytInputDateCode) const;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    QCheckBox* chkInhKind;
    QComboBox* cmbInheriteeExpress;
    QComboBox* cmbNameSize;
    QCheckBox* chkShowAddressLive;
    QCheckBox* chkShowAddressDead;
    QCheckBox* chkShowBaseAddressLive;
    QCheckBox* chkShowBaseAddressDead;
    QComboBox* cmbConvAddressNum;
    QCheckBox* chkAgeLive;
    QCheckBox* chkAgeDead;
    QComboBox* cmbAgeFormat;
    QCheckBox* chkInhRate;
    QCheckBox* chkInhDate;
    QCheckBox* chkInhRateTotal;
    QComboBox* cmbDateFormat;
    QCheckBox* chkInpDateCode;
    QComboBox* cmbDocumentName;
    QCheckBox* chkCreateDate;
    QComboBox* cmbFooter;
    QCheckBox* chkShowRectPerson;
    QCheckBox* chkShowRectPersonColor;
    QCheckBox* chkPaintPersonBack;
    QCheckBox* chkExpressCrossEllipse;
    QRadioButton* optLegendNone;
    QRadioButton* optLegendLB;
    QRadioButton* optLegendRB;
    QRadioButton* optLegendLT;
    QRadioButton* optFormWifeLR;
    QRadioButton* optFormWifeL;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    ConfigData m_config;
    uint8_t m_inputDateCode = 0;
};
