#pragma once
// Asks, for a new diagram, its kind (explanation diagram or statutory list),
// writing direction, paper size and orientation. A statutory list is always
// horizontal on A4 portrait: choosing it shows those values greyed out, and
// going back to the explanation diagram shows again what was there before.
//
// Protocol: construct (the paper list is filled, A4 selected); SetData with
// the last new explanation diagram's choices; exec(); when IsOK, GetData.
// The close box is Cancel; Enter and Esc press nothing.
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class CMaterial;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDgFormat : public OkForm {
    Q_OBJECT
public:
    explicit frmDgFormat(const CMaterial& material, QWidget* parent = nullptr);

    // Shows the values without taking them: a direction other than 0 is
    // horizontal; a paper code not in the list leaves no paper selected; an
    // orientation other than 1 is landscape.
    void SetData(int16_t intDirection, int16_t intPaperType, int16_t intPaperOr);
    // What OK accepted: figure type (0 explanation diagram, 1 statutory
    // list), direction (0 vertical, 1 horizontal), paper code, orientation
    // (1 portrait, 2 landscape).
    void GetData(int16_t& FigureType, int16_t& intDirection, int16_t& intPaperType, int16_t& intPaperOr) const;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void optFigureTypeExplan_Click();
    void optFigureTypeInfo_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load(const CMaterial& material);
    // Direction, paper code (0 when none is selected) and orientation as shown.
    void ReadShown(int16_t& intDirection, int16_t& intPaperType, int16_t& intPaperOr) const;
    void EnableFormatChoices(bool enabled);

    QRadioButton* optFigureTypeExplan;
    QRadioButton* optFigureTypeInfo;
    QLabel* lblDir;
    QFrame* fraDir;
    QRadioButton* optVertical;
    QRadioButton* optHorizontal;
    QLabel* lblPaper;
    QFrame* fraPaper;
    QComboBox* cmbPaperSize;
    QRadioButton* optPaperOrP;
    QRadioButton* optPaperOrL;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    int16_t m_figureType = 0;
    int16_t m_direction = 0;
    int16_t m_paperType = 0;
    int16_t m_paperOr = 1;
};
