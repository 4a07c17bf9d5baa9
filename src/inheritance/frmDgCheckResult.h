#pragma once
// The window "チェック結果": the findings of the data check, one row per
// finding (a CheckResultTable shown in vsfgResult), read-only.
//
// The caller's protocol is the CheckResultList's: construct with the owner,
// SetCheckResult, Show (modal over the owner), destroy. No row is current
// after loading, so that no finding stands out as chosen.
//
// The window may be resized: the grid and the button follow its inner size
// as CheckResultLayout says.
#include "document/CheckResultList.h"
#include "inheritance/CheckResultTable.h"
#include "platform/ui/widgets/ModalForm.h"

class GridControl;
class QPushButton;

class frmDgCheckResult : public ModalForm, public CheckResultList {
    Q_OBJECT
public:
    explicit frmDgCheckResult(QWidget* parent = nullptr);

    void SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results) override;
    void Show() override;

    const CheckResultTable& Table() const { return m_table; }
    const CheckResultLayout& Layout() const { return m_layout; }

    GridControl* vsfgResult;
    QPushButton* cmdOK;

private slots:
    void cmdOK_Click();

protected:
    void closeBoxClicked() override { cmdOK_Click(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the grid and the button out for the window's inner size.
    void Form_Resize();
    void placeControls();
    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;

    CheckResultTable m_table;
    CheckResultLayout m_layout;
};
