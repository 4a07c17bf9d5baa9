#pragma once
// The paper of the open diagram: paper size and orientation, the sheets down
// and across (1 to 3 each), the four margins, the title and footer positions
// (a statutory list: title and creator-block positions, with the
// certification field and the creator-block height), the scale in percent
// and the legend corner. "規定値に設定" stores the shown paper as the default
// of new diagrams of the same kind in the settings file; "リセット" puts the
// factory preset back into the boxes.
//
// Protocol: construct (the paper list filled, A4 selected); SetData; show
// modally; when IsOK, GetData. The close box is Cancel; Enter and Esc press
// nothing. Lengths are integer millimetres; the scale is 1.0 for 100 %.
#include "model/modQuorvane_paper.h"
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>
#include <optional>

class CMaterial;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDgPaperSetting : public OkForm {
    Q_OBJECT
public:
    explicit frmDgPaperSetting(const CMaterial& material, QWidget* parent = nullptr);

    // Shows the diagram's paper: intFigureType 0 explanation diagram, 1
    // statutory list (paper and orientation fixed, no legend, certification
    // field and creator-block height shown); intDirection 0 vertical, 1
    // horizontal writing. The scale shows as whole percent.
    void SetData(int16_t intFigureType, int16_t intDirection, const PaperSettingData& paper, int16_t intPaperNumH,
                 int16_t intPaperNumV, double dblScale);
    // What OK accepted. The paper's height and width are the paper's own
    // sides as placed by the orientation, in paper millimetres.
    void GetData(PaperSettingData& paper, int16_t& intPaperNumV, int16_t& intPaperNumH, double& dblScale) const;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void cmdSetDefault_Click();

private:
    void Form_Load(const CMaterial& material);
    bool isStatutoryList() const { return m_figureType == 1; }
    // The checks both buttons make; each says what is wrong (exclamation
    // icon) and gives nothing when the box is refused.
    std::optional<int16_t> checkPaper();
    std::optional<int16_t> checkMargin(const QLineEdit* box);
    std::optional<int16_t> checkCertifyWidth();
    std::optional<int16_t> checkCreatorHeight();
    // An empty position box takes emptyValue; the position must be numeric.
    std::optional<int16_t> checkPosition(const QLineEdit* box, int16_t emptyValue, const QString& strName);
    // The paper code and orientation, the margins (with the certification
    // field after the bottom one when asked), a position held against its
    // lowest value (none: any number) into the record; false after a refusal.
    bool takePaper(PaperSettingData& paper);
    bool takeMargins(PaperSettingData& paper, bool blnCertifyAfterBottom);
    bool takePosition(const QLineEdit* box, int16_t emptyValue, const QString& strName, std::optional<int16_t> lowest,
                      const QString& strLowestText, int16_t& field);
    void warn(const QString& strText, const QString& strTitle);
    void showPaper(const PaperSettingData& paper);

    const CMaterial& m_material;
    QGroupBox* fraPaper;
    QComboBox* cmbPaperSize;
    QRadioButton* optPaperOrP;
    QRadioButton* optPaperOrL;
    QLineEdit* txtMarginT;
    QLineEdit* txtMarginB;
    QLineEdit* txtMarginL;
    QLineEdit* txtMarginR;
    QLabel* lblHeader;
    QLabel* lblHeaderPos;
    QLineEdit* txtHeaderPos;
    QLabel* lblFooter;
    QLabel* lblFooterPos;
    QLineEdit* txtFooterPos;
    QLabel* lblMarginP;
    QLineEdit* txtMarginP;
    QLabel* lblMarginPUnit;
    QLabel* lblCreatorSize;
    QLabel* lblCreatorSizeH;
    QComboBox* cmbCreatorSizeH;
    QLabel* lblCreatorSizeUnit;
    QComboBox* cmbPaperNumV;
    QComboBox* cmbPaperNumH;
    QComboBox* cmbScale;
    QGroupBox* fraLegend;
    QRadioButton* optLegendNone;
    QRadioButton* optLegendLB;
    QRadioButton* optLegendRB;
    QRadioButton* optLegendLT;
    QPushButton* cmdReset;
    QPushButton* cmdSetDefault;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    int16_t m_figureType = 0;
    int16_t m_direction = 0;
    PaperSettingData m_paper;
    int16_t m_paperNumV = 1;
    int16_t m_paperNumH = 1;
    double m_scale = 1.0;
};
