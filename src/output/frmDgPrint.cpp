#include "output/frmDgPrint.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_ui.h"
#include "common/widgets/ToolbarIcons.h"
#include "drawing/ViewZoom.h"
#include "output/ImageExport.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintOut.h"
#include "output/PrintPageCheck.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasScrollFrame.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/canvas/view/CanvasViewCursors.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr long ManualPrintPage = 60;
// The print drawing's pixel size beyond which the wheel zooms out no further.
constexpr double MaxPixelSize = 10.0;
// All pages shown with a tenth of their extent free on each side.
constexpr double AllPagesMargin = 1.2;
constexpr int PrintedFrameColor = 5;
constexpr int LeftOutFrameColor = 253;
// A box the check before printing found at fault: a red outline a little
// outside it.
constexpr int FaultyBoxColor = 1;
constexpr double FaultyBoxPen = 0.6;
constexpr double FaultyBoxMargin = 1.0;

// A toolbar button: its key, its tooltip and the menu item whose command it
// runs.
struct ToolbarButton {
    const char* key;
    const char* tooltip;
    const char* command;
    bool separatorBefore;
};
const ToolbarButton Toolbar1Buttons[] = {
    {"ZoomIn", "拡大", "mnuViewZoomIn", false},       {"ZoomOut", "縮小", "mnuViewZoomOut", false},
    {"ZoomAll", "全体表示", "mnuViewZoomAll", false}, {"SelPage", "印刷ページ選択", "mnuPrintSelPage", true},
    {"Print", "印刷", "mnuPrintPrint", false},        {"Exit", "閉じる", "mnuFileExit", true},
};

// The preview's commands drawn as the main window draws the same ones; its
// 閉じる looks like the main window's 閉じる.
QIcon buttonIcon(const QString& key, const QStyle* style) {
    return ToolbarIcon(key == QLatin1String("Exit") ? QStringLiteral("Close") : key, style);
}
} // namespace

frmDgPrint::frmDgPrint(const CMaterial& material, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("印刷"));
    buildControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->size() * 0.9);
    VDStd1->setDocument(&m_state.document);
    VDStd1->setMousePointer(CanvasPointer::Arrow);
    VDStd1->setMouseIcon(canvasToolCursor(QStringLiteral("Appoint")));
    DgLoadSetting(m_state);
    PreviewLoadDefaults(m_state, material);
}

frmDgPrint::~frmDgPrint() {
    // The view must not paint a document that is going away.
    VDStd1->setDocument(nullptr);
}

void frmDgPrint::addItem(QMenu* menu, const char* name, const QString& caption, void (frmDgPrint::*command)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    m_items.insert(item->objectName(), item);
    connect(item, &QAction::triggered, this, command);
}

void frmDgPrint::buildControls() {
    mnuBar = new QMenuBar(this);
    QMenu* file = mnuBar->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(file, "mnuFileExportImage", QStringLiteral("画像として出力..."), &frmDgPrint::mnuFileExportImage_Click);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileLine1"));
    addItem(file, "mnuFileExit", QStringLiteral("閉じる"), &frmDgPrint::mnuFileExit_Click);
    QMenu* view = mnuBar->addMenu(QStringLiteral("表示"));
    view->setObjectName(QStringLiteral("mnuView"));
    addItem(view, "mnuViewZoomIn", QStringLiteral("拡大"), &frmDgPrint::mnuViewZoomIn_Click);
    addItem(view, "mnuViewZoomOut", QStringLiteral("縮小"), &frmDgPrint::mnuViewZoomOut_Click);
    addItem(view, "mnuViewZoomAll", QStringLiteral("全体表示"), &frmDgPrint::mnuViewZoomAll_Click);
    QMenu* print = mnuBar->addMenu(QStringLiteral("印刷"));
    print->setObjectName(QStringLiteral("mnuPrint"));
    addItem(print, "mnuPrintSelPage", QStringLiteral("印刷ページ選択"), &frmDgPrint::mnuPrintSelPage_Click);
    addItem(print, "mnuPrintPrint", QStringLiteral("印刷"), &frmDgPrint::mnuPrintPrint_Click);
    QMenu* help = mnuBar->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItem(help, "mnuHelpPrint", QStringLiteral("印刷について"), &frmDgPrint::mnuHelpPrint_Click);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(24, 24));
    for (const ToolbarButton& b : Toolbar1Buttons) {
        if (b.separatorBefore)
            Toolbar1->addSeparator();
        const QString key = QString::fromLatin1(b.key);
        QAction* button = Toolbar1->addAction(buttonIcon(key, style()), QString());
        button->setObjectName(QStringLiteral("Toolbar1_") + key);
        button->setToolTip(QString::fromUtf8(b.tooltip));
        m_items.insert(button->objectName(), button);
        connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }

    VDStd1 = new CanvasView(this);
    VDStd1->setObjectName(QStringLiteral("VDStd1"));
    connect(VDStd1, &CanvasView::mouseUp, this, &frmDgPrint::VDStd1_MouseUp);
    connect(VDStd1, &CanvasView::wheelZoom, this, &frmDgPrint::VDStd1_WheelZoom);
    connect(VDStd1, &CanvasView::paintOverlay, this, &frmDgPrint::VDStd1_PaintOverlay);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mnuBar);
    layout->addWidget(Toolbar1);
    layout->addWidget(new CanvasScrollFrame(VDStd1, this), 1);
}

QAction* frmDgPrint::MenuItem(const QString& name) const {
    return m_items.value(name, nullptr);
}

void frmDgPrint::SetPrintPage(const PrintPageData& record) {
    if (!::SetPrintPage(m_state, record))
        return;
    // The scroll bars reach over all pages.
    VDStd1->setPageExtents(m_state.extents);
    setWindowTitle(PrintPreviewCaption(record.title, record.paperName, record.orientation));
    mnuViewZoomAll_Click();
}

void frmDgPrint::mnuViewZoomAll_Click() {
    // Scroll bars that go as the pages come into view give the canvas their
    // room: the pages are fitted again to the canvas as it is then.
    const QSize before = VDStd1->size();
    fitAllPages();
    if (VDStd1->size() != before)
        fitAllPages();
}

void frmDgPrint::fitAllPages() {
    const CanvasBox& e = m_state.extents;
    const double r = double(VDStd1->height()) / std::max(1, VDStd1->width());
    const double w = e.maxX - e.minX;
    const double h = e.maxY - e.minY;
    if (w <= 0 || h <= 0)
        return; // a degenerate page set has no view to fit
    if (r > h / w)
        VDStd1->setViewHeight(r * (w * AllPagesMargin));
    else
        VDStd1->setViewHeight(h * AllPagesMargin);
    VDStd1->setViewCenter(QPointF((e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2));
    VDStd1->redraw();
}

void frmDgPrint::mnuViewZoomIn_Click() {
    if (!ViewZoom::CanZoomIn(VDStd1->pixelSize()))
        return;
    VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::InFactor);
    VDStd1->redraw();
}

void frmDgPrint::mnuViewZoomOut_Click() {
    // Never further out than all pages.
    if (ViewZoom::ZoomOutShowsAll(VDStd1->viewHeight(), VDStd1->viewWidth(), m_state.extents, AllPagesMargin)) {
        mnuViewZoomAll_Click();
        return;
    }
    VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::OutFactor);
    VDStd1->redraw();
}

void frmDgPrint::VDStd1_WheelZoom(int intStep, bool& blnCancel) {
    const double pixel = VDStd1->pixelSize();
    if ((intStep > 0 && !ViewZoom::CanZoomIn(pixel)) || (intStep < 0 && pixel > MaxPixelSize))
        blnCancel = true;
}

void frmDgPrint::VDStd1_PaintOverlay(CanvasPainter& paint) {
    // The four sides of a frame.
    const auto frame = [&paint](double x1, double y1, double x2, double y2) {
        paint.line({x1, y1}, {x1, y2});
        paint.line({x1, y2}, {x2, y2});
        paint.line({x2, y2}, {x2, y1});
        paint.line({x2, y1}, {x1, y1});
    };
    for (int i = 0; i < m_state.pageCount; ++i) {
        const PageArea& p = m_state.pages[i];
        const PagePrintFlag flag = m_state.flags[i];
        paint.setPen(CanvasLineType::Solid, flag == 0 ? PrintedFrameColor : LeftOutFrameColor, 0);
        frame(p.x1, p.y1, p.x2, p.y2);
        // A page that will not print is crossed out.
        if (flag == 1 || flag == 2) {
            paint.line({p.x1, p.y1}, {p.x2, p.y2});
            paint.line({p.x2, p.y1}, {p.x1, p.y2});
        }
    }
    paint.setPen(CanvasLineType::Solid, FaultyBoxColor, FaultyBoxPen);
    const double m = FaultyBoxMargin;
    for (const CanvasBox& b : m_state.faultyBoxes)
        frame(b.minX - m, b.minY - m, b.maxX + m, b.maxY + m);
}

void frmDgPrint::mnuPrintSelPage_Click() {
    if (m_state.pageCount < 2)
        return;
    DgResetMouseMode();
    VDStd1->setMousePointer(CanvasPointer::Custom);
    m_state.selectionMode = 1;
}

void frmDgPrint::DgResetMouseMode() {
    VDStd1->setMousePointer(CanvasPointer::Arrow);
    m_state.selectionMode = 0;
    VDStd1->refresh();
}

void frmDgPrint::VDStd1_MouseUp(int intButton, int /*intShift*/, double x, double y) {
    if ((intButton & 1) && m_state.selectionMode == 1) {
        TogglePageAt(m_state, x, y);
        // Boxes on a page left out print nowhere: the marks follow.
        MarkPrintFaults(m_state);
        VDStd1->refresh();
    } else if (intButton & 2) {
        // The arrow shows at once: the view sets its cursor with the pointer.
        DgResetMouseMode();
    }
}

void frmDgPrint::Toolbar1_ButtonClick(const QString& key) {
    for (const ToolbarButton& b : Toolbar1Buttons)
        if (key == QLatin1String(b.key))
            m_items.value(QString::fromLatin1(b.command))->trigger();
}

PrintDevice& frmDgPrint::Printer() {
    if (!m_printer)
        m_printer = std::make_unique<CanvasPrintDevice>();
    return *m_printer;
}

void frmDgPrint::mnuPrintPrint_Click() {
    DgResetMouseMode();
    PrintOut(m_state, Printer(), ProgramPrinterMemory(), this);
    // The check before printing may have found other boxes at fault.
    VDStd1->refresh();
}

void frmDgPrint::mnuFileExportImage_Click() {
    mnuFileExportImage(m_state, ProgramImageExportMemory(), this);
}

void frmDgPrint::mnuHelpPrint_Click() {
    OpenManual(ManualFilePath(), ManualPrintPage, this);
}

void frmDgPrint::mnuFileExit_Click() {
    reject();
}

void frmDgPrint::Form_QueryUnload() {
    DgResetMouseMode();
    m_state.document.clear();
}

void frmDgPrint::reject() {
    // "閉じる", Esc and the close box all end here; closing is never refused.
    Form_QueryUnload();
    QDialog::reject();
}

void frmDgPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        // Composed: decorations above boxes and lines. The canvas has its
        // final size only now, so all pages are fitted again.
        m_shownOnce = true;
        DgSortPrintDrawing(m_state);
        mnuViewZoomAll_Click();
    }
}
