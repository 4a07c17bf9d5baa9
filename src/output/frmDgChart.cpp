/*
 * Draws a chart of a set of persons into a document owned by the form, shows it in a canvas view
 * and prints it. The constructor loads styles and layers, then draws, which leaves the chart's
 * size in m_extent for the print plan. The starting view waits for the first show because it is
 * worked out from the view's pixel size. The printer object lives as long as the form, so its
 * settings carry over from one print to the next.
 */
#include "output/frmDgChart.h"

#include "drawing/modDgLoadSetting.h"
#include "model/CPerson.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/canvas/view/CanvasViewPrinter.h"
#include "platform/core/Clock.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"
#include "platform/ui/widgets/FormKit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmDgChart::frmDgChart(const CPerson& person, const CCalendar& calendar, QWidget* parent)
    : ModalForm(parent), m_printer(std::make_unique<CanvasViewPrinter>()) {
    setWindowTitle(QStringLiteral("年表"));
    setObjectName(QStringLiteral("frmDgChart"));

    VDStd1 = FormKit::named(new CanvasView(this), "VDStd1");
    VDStd1->setDocument(&m_document);
    cmdPrint = FormKit::pushButton(QStringLiteral("印刷"), this, "cmdPrint");
    cmdExit = FormKit::pushButton(QStringLiteral("閉じる"), this, "cmdExit");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VDStd1, 1);
    layout->addLayout(buttonRow({cmdPrint, cmdExit}));

    connect(cmdPrint, &QPushButton::clicked, this, &frmDgChart::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDgChart::cmdExit_Click);
    // The chart's view never zooms by the wheel.
    connect(VDStd1, &CanvasView::wheelZoom, this, [](int, bool& cancel) { cancel = true; });
    finishControls({VDStd1, cmdPrint, cmdExit});
    // Esc closes the chart as 閉じる does, as every other window closes on it.
    setEscAsCloseBox(true);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    setSizeGripEnabled(true);

    DgLoadStylesAndLayers(m_document);
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1600, 1000);
    resize(int(screen.width() * 0.8), int(screen.height() * 0.6));

    QVector<PersonData> persons;
    person.GetPersonDataAll(persons);
    DgDrawChart(m_document, persons, calendar, Clock::today().year(), m_extent);
    m_firstPrint = true;
}

frmDgChart::~frmDgChart() = default;

void frmDgChart::showEvent(QShowEvent* event) {
    ModalForm::showEvent(event);
    // A form can be shown more than once; the flag keeps later shows from resetting the position
    // the user has moved to.
    if (!m_viewSet) {
        m_viewSet = true;
        setInitialView();
    }
}

void frmDgChart::setInitialView() {
    // Shows 0.18 drawing units per pixel whatever the window size, with the origin 5 units in from
    // the top-left corner. A view of 800 by 500 pixels covers 144 by 90 units centred on (67,
    // -40), so its left edge is at -5 and its top at 5. The max calls avoid dividing by a zero
    // height.
    const double viewHeight = std::max(1, VDStd1->height()) * 0.18;
    const double viewWidth = viewHeight * VDStd1->width() / std::max(1, VDStd1->height());
    VDStd1->setViewHeight(viewHeight);
    VDStd1->setViewCenter(QPointF(viewWidth / 2 - 5, 5 - viewHeight / 2));
}

bool frmDgChart::PrintOut() {
    if (!PrinterInstalled(this))
        return false;
    try {
        CanvasViewPrinter& printer = *m_printer;
        // Defaults are set once, before the first dialog, so that later prints start from what the
        // user chose. Cancelling that dialog uses them up too.
        if (m_firstPrint) {
            m_firstPrint = false;
            printer.selectPaper(QStringLiteral("A4"));
            printer.setOrientation(2);
        }
        if (!UiServices::current().printDialog(printer.device(), this))
            return false;
        // Measured after the dialog, because the user may have changed printer or paper there, and
        // the plan's scale, margins and window depend on the sheet.
        const PrintSheet paper = MeasurePrintSheet([&](int cap) { return printer.deviceCaps(cap); });
        // The hourglass while printing, put back however the print ends.
        BusyPointer busy;
        const ChartPrintPlan plan = PlanChartPrint(m_extent.width, m_extent.height, paper);
        printer.setMargins(plan.offsets[0], plan.offsets[1], plan.offsets[2], plan.offsets[3]);
        printer.setPrintScale(plan.paperMm, plan.drawingUnits);
        printer.switches[0] = true;
        printer.switches[1] = false;
        printer.setPrintWindow(plan.window[0], plan.window[1], plan.window[2], plan.window[3]);
        printer.setJobName(QStringLiteral("年表-") + m_mapName);
        return printer.print(m_document);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("PrintOut"), e);
        return false;
    }
}

void frmDgChart::cmdExit_Click() {
    // Only hides the form; the drawn chart and the printer settings last until its owner destroys
    // it.
    hide();
}
