#pragma once
// The start chooser shown on the main window's first activation: a new
// diagram, a saved one, or nothing. GetJob: 1 new diagram, 2 open a saved
// diagram, 0 cancelled (also by the close box).
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QPushButton;

class frmDgSelNewOpen : public JobForm<int16_t> {
    Q_OBJECT
public:
    explicit frmDgSelNewOpen(QWidget* parent = nullptr);

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdDiagramNew_Click();
    void cmdFigure_Click();
    void cmdCancel_Click();

private:
    QPushButton* cmdDiagramNew;
    QPushButton* cmdFigure;
    QPushButton* cmdCancel;
};
