#pragma once
// The window "年表": every person of the open diagram as one row of a
// life-span chart on a canvas of its own, read-only, printable on one sheet.
//
// The caller's protocol: construct (which draws the chart from copies of the
// store's persons and the year of Clock), SetMapName, show modally, destroy.
#include "output/ChartDrawing.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/ui/widgets/ModalForm.h"

#include <memory>

class CCalendar;
class CPerson;
class CanvasView;
class CanvasViewPrinter;
class QPushButton;

class frmDgChart : public ModalForm {
    Q_OBJECT
public:
    frmDgChart(const CPerson& person, const CCalendar& calendar, QWidget* parent = nullptr);
    ~frmDgChart() override;

    // The diagram's name, for the print job's name only.
    void SetMapName(const QString& strMapName) { m_mapName = strMapName; }
    QString MapName() const { return m_mapName; }

    const CanvasDocument& Document() const { return m_document; }
    const ChartExtent& Extent() const { return m_extent; }
    // The window's own printer; its settings live as long as the window.
    CanvasViewPrinter& Printer() { return *m_printer; }

    CanvasView* VDStd1;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

    // Prints the whole chart on one sheet; False when there is no printer,
    // the print dialog was cancelled or the print failed.
    bool PrintOut();

public slots:
    void cmdPrint_Click() { PrintOut(); }
    void cmdExit_Click();

protected:
    void closeBoxClicked() override { cmdExit_Click(); }
    void showEvent(QShowEvent* event) override;

private:
    // The view's upper-left corner at (−5, 5), 0.18 drawing units a pixel.
    void setInitialView();

    CanvasDocument m_document;
    std::unique_ptr<CanvasViewPrinter> m_printer;
    ChartExtent m_extent;
    QString m_mapName;
    bool m_firstPrint = false;
    bool m_viewSet = false;
};
