#pragma once
// The start chooser shown on the main window's first activation: a new
// diagram, a saved one, or nothing (GetJob: StartJob).
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QPushButton;

// What the start chooser asks for (GetJob).
namespace StartJob {
constexpr int16_t None = 0; // cancelled, also by the close box
constexpr int16_t New = 1;  // a new diagram
constexpr int16_t Open = 2; // a saved diagram
} // namespace StartJob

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
