#pragma once
// The print preview: a window over a print drawing of its own, laid over the
// pages of the diagram's page grid. The print command loads it, copies the
// diagram's palette, hands it the page set (SetPrintPage), composes the print
// drawing on State() with the builders and shows it modally through
// UiServices::runDialog. Here the user zooms, leaves pages out of this print
// and opens the manual; nothing done here reaches the diagram. Closing empties
// the print drawing.
//
// 印刷 prints the pages left to print (PrintOut) through the canvas's
// printer; 画像として出力... writes them as image files. The person boxes the
// check before printing found at fault (the state's faultyBoxes) are
// outlined in red over the pages.
#include "output/PrintPreviewState.h"

#include <QDialog>
#include <QHash>
#include <memory>

class CMaterial;
class CanvasPainter;
class PrintDevice;
class CanvasView;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

class frmDgPrint : public QDialog {
    Q_OBJECT
public:
    // The window's start (caption "印刷", one A4 portrait page, the print
    // drawing's styles and layers); material gives the A4 size.
    explicit frmDgPrint(const CMaterial& material, QWidget* parent = nullptr);
    ~frmDgPrint() override;

    // The preview's state and print drawing, which the builders compose.
    PrintPreviewState& State() { return m_state; }
    const PrintPreviewState& State() const { return m_state; }

    // Makes the record the page set (see the state's SetPrintPage), sets the
    // caption and shows all pages. A page count below 1 changes nothing.
    void SetPrintPage(const PrintPageData& record);
    // Ends page selection: arrow pointer, mode off, overlay refreshed.
    void DgResetMouseMode();

    // A menu item or toolbar button by its design name ("mnuViewZoomIn",
    // "Toolbar1_ZoomIn" …); nullptr for an unknown name.
    QAction* MenuItem(const QString& name) const;
    // The printer 印刷 uses: the canvas's printer.
    PrintDevice& Printer();

    CanvasView* VDStd1 = nullptr;
    QMenuBar* mnuBar = nullptr;
    QToolBar* Toolbar1 = nullptr;

public slots:
    void mnuViewZoomIn_Click();
    void mnuViewZoomOut_Click();
    void mnuViewZoomAll_Click();
    void mnuPrintSelPage_Click();
    void mnuPrintPrint_Click();
    void mnuFileExportImage_Click();
    void mnuFileExit_Click();
    void mnuHelpPrint_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void VDStd1_MouseUp(int intButton, int intShift, double x, double y);
    void VDStd1_WheelZoom(int intStep, bool& blnCancel);
    void VDStd1_PaintOverlay(CanvasPainter& paint);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildControls();
    // All pages in view with a tenth of their extent free on each side.
    void fitAllPages();
    // A menu item named `name` that runs command.
    void addItem(QMenu* menu, const char* name, const QString& caption, void (frmDgPrint::*command)());
    // Closing: page selection off and the print drawing emptied.
    void Form_QueryUnload();

    PrintPreviewState m_state;
    std::unique_ptr<PrintDevice> m_printer;
    QHash<QString, QAction*> m_items;
    bool m_shownOnce = false;
};
