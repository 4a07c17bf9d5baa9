#pragma once
// How to save a diagram converted from an explanation diagram into a
// statutory list and not saved since: overwrite, save as another diagram, or
// (when closing) not save. GetJob: SaveTypeJob (document/DiagramSave.h); the
// close box cancels.
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

class frmDgSelSaveType : public JobForm<int16_t> {
    Q_OBJECT
public:
    explicit frmDgSelSaveType(QWidget* parent = nullptr);
    // Leaves "保存しない" out; saving (rather than closing) offers only the two ways to save.
    void hideNoSave();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    QLabel* lblNote;
    QRadioButton* optSaveAs;
    QRadioButton* optOverwrite;
    QRadioButton* optNoSave;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
