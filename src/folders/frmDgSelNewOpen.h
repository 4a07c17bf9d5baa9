#pragma once
// The start chooser shown on the main window's first activation: a new
// diagram, a saved one, or nothing.
#include "folders/ButtonDialog.h"

#include <cstdint>

class QPushButton;

// What the start chooser asks for.
namespace StartJob {
constexpr int16_t None = 0; // cancelled, also by the close box
constexpr int16_t New = 1;  // a new diagram
constexpr int16_t Open = 2; // a saved diagram
} // namespace StartJob

class frmDgSelNewOpen : public ButtonDialog {
    Q_OBJECT
public:
    explicit frmDgSelNewOpen(QWidget* parent = nullptr);
    // StartJob: what the user chose.
    int16_t GetJob() const { return m_job; }

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdDiagramNew_Click();
    void cmdFigure_Click();
    void cmdCancel_Click();

private:
    void finish(int16_t job);

    QPushButton* cmdDiagramNew;
    QPushButton* cmdFigure;
    QPushButton* cmdCancel;
    int16_t m_job = 0;
};
