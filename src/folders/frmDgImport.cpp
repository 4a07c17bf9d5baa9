/*
 * Shows another diagram as a person list beside its drawing and collects the persons to take over.
 * OpenData loads settings, drawing and persons, fills the list and sets m_open, which painting and
 * zooming wait for. List and canvas meet through the person id: a row finds its box with
 * FindImportBox, a box finds its row through m_rowOfPerson. The check marks in the list decide
 * what OK hands over; the "Import" set repeats them as boxes for the overlay. OK turns the checked
 * ids into m_handOver, which the GetImport functions of the class read.
 */
#include "folders/frmDgImport.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_canvas.h"
#include "common/modQuorvane_ui.h"
#include "document/DiagramFolder.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/ViewZoom.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {

const QString Title = QStringLiteral("インポート");
const QString ImportSetName = QStringLiteral("Import");
constexpr long HelpPage = 74;

// Column positions in the grid and the order of the texts in fillPersonList. ColumnCount must stay
// last, as it is the number of columns.
enum Column { ColID, ColCheck, ColName, ColRelation, ColumnCount };

// The wheel zooms out no further than this many drawing units a pixel (and
// in no further than the menu's zoom).
constexpr double MaxWheelPixelSize = 10.0;
// A press and release this many pixels apart or closer is a click.
constexpr double ClickPixels = 2.0;

// Both tests are needed: another kind of entity on the same layer can be picked as well, since
// that layer stays unlocked.
bool isPersonBox(const CanvasEntity& entity) {
    return entity.layer() == DgLayer::AttrRect && entity.typeName() == QLatin1String("VDRECT");
}

int32_t boxPersonID(const CanvasEntity& box) {
    return GetEntityExtData(box, DgXData::PersonID, 0).toInt();
}

} // namespace

frmDgImport::frmDgImport(QWidget* parent, IconSource toolbarIcon) : OkForm(parent) {
    setObjectName(QStringLiteral("frmDgImport"));
    setWindowTitle(Title);
    // The document owns both sets; these are borrowed pointers, valid until the destructor removes
    // the sets. This one holds the highlighted box, the next one the boxes of checked persons.
    m_selection = &m_document.addSelectionSet(SelectionSetName);
    m_import = &m_document.addSelectionSet(ImportSetName);
    buildControls(toolbarIcon);

    VDStd1->setDocument(&m_document);
    CanvasViewSwitches& canvas = VDStd1->switches();
    canvas.startValue = 20000;
    canvas.interaction[0] = true;
    canvas.textCodePage = QStringLiteral("ansi_932");
    VDStd1->setMousePointer(CanvasPointer::Arrow);
    canvas.interaction[2] = true;
    canvas.documentStartValue = 1;

    lblInfo->setText(QStringLiteral("表または図面から、インポートしたい人物を選択してください。"));
}

// The view is a child widget, deleted by the QWidget destructor, which runs after the members are
// destroyed. Without the detaching it would outlive m_document while still pointing to it.
frmDgImport::~frmDgImport() {
    // The view lets go of the document before the document goes.
    VDStd1->setDocument(nullptr);
    m_document.removeSelectionSet(SelectionSetName);
    m_document.removeSelectionSet(ImportSetName);
}

void frmDgImport::buildControls(const IconSource& toolbarIcon) {
    Toolbar1 = new QToolBar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(24, 24));
    // The key picks the picture, names the action and is what Toolbar1_ButtonClick compares, so a
    // changed key must be changed there too.
    const std::pair<const char*, const char*> keys[] = {
        {"ZoomIn", "拡大"}, {"ZoomOut", "縮小"}, {"ZoomAll", "全体表示"}};
    for (const auto& [key, tip] : keys) {
        const QString name = QString::fromUtf8(key);
        // Without pictures the keys show their names.
        QAction* button = toolbarIcon ? Toolbar1->addAction(toolbarIcon(name), QString())
                                      : Toolbar1->addAction(QString::fromUtf8(tip));
        button->setObjectName(QStringLiteral("Toolbar1_") + name);
        button->setToolTip(QString::fromUtf8(tip));
        connect(button, &QAction::triggered, this, [this, name] { Toolbar1_ButtonClick(name); });
    }

    VDStd1 = new CanvasView(this);
    VDStd1->setObjectName(QStringLiteral("VDStd1"));
    VDStd1->setMinimumSize(600, 480);

    Label1 = new QLabel(QStringLiteral("関係者一覧"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    vsfgPerson = new GridControl(this);
    vsfgPerson->setObjectName(QStringLiteral("vsfgPerson"));
    vsfgPerson->setCols(ColumnCount);
    // Row 0 is the heading, so persons start at row 1 and a list of three persons has four rows.
    vsfgPerson->setRows(1);
    vsfgPerson->setTextMatrix(0, ColID, QStringLiteral("ID"));
    vsfgPerson->setTextMatrix(0, ColCheck, QStringLiteral("取込"));
    vsfgPerson->setTextMatrix(0, ColName, QStringLiteral("氏名"));
    vsfgPerson->setTextMatrix(0, ColRelation, QStringLiteral("続柄"));
    // Hidden but needed: rowPersonID reads the person's id back from this column.
    vsfgPerson->setColHidden(ColID, true);
    vsfgPerson->setColWidth(ColCheck, 500);
    vsfgPerson->setColWidth(ColName, 2000);
    vsfgPerson->setColWidth(ColRelation, 1100);
    vsfgPerson->setWholeRowSelection(true);
    vsfgPerson->setMinimumWidth(280);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    cmdHelp = new QPushButton(QStringLiteral("ヘルプ"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Toolbar1, 0, 0, 1, 2);
    layout->addWidget(VDStd1, 1, 0, 4, 1);
    layout->addWidget(Label1, 1, 1);
    layout->addWidget(vsfgPerson, 2, 1);
    layout->addWidget(lblInfo, 3, 1);
    layout->addLayout(buttonRow({cmdHelp, cmdOK, cmdCancel}), 4, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(2, 1);
    finishControls({vsfgPerson, cmdHelp, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgImport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgImport::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgImport::cmdHelp_Click);
    connect(vsfgPerson, &GridControl::click, this, &frmDgImport::vsfgPerson_Click);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDgImport::vsfgPerson_RowChange);
    connect(VDStd1, &CanvasView::mouseDown, this, &frmDgImport::VDStd1_MouseDown);
    connect(VDStd1, &CanvasView::mouseMove, this, &frmDgImport::VDStd1_MouseMove);
    connect(VDStd1, &CanvasView::mouseUp, this, &frmDgImport::VDStd1_MouseUp);
    // The handler answers through the bool reference, so it has to run before the emit returns; a
    // queued call would come too late to refuse the zoom. The two paint connections below are
    // direct for a similar reason: they draw with the painter passed to them.
    connect(VDStd1, &CanvasView::wheelZoom, this, &frmDgImport::VDStd1_WheelZoom, Qt::DirectConnection);
    connect(
        VDStd1, &CanvasView::paintPages, this,
        [this](CanvasPainter& paint) {
            // Until OpenData has succeeded, m_settings describes no diagram that could be laid
            // out.
            if (m_open)
                PaintImportPages(m_settings, paint);
        },
        Qt::DirectConnection);
    connect(
        VDStd1, &CanvasView::paintOverlay, this,
        [this](CanvasPainter& paint) {
            if (m_open)
                PaintImportOverlay(m_import, m_selection, m_windowDrag == 1, m_corner1, m_corner2, paint);
        },
        Qt::DirectConnection);
}

// ---------------------------------------------------------------- opening

bool frmDgImport::OpenData(const QString& strDataFolder) {
    // An empty name has to be refused here: filePath would give the group folder itself, which
    // passes the folder test below.
    if (strDataFolder.isEmpty())
        return false;
    const QDir folder(QDir(GroupFolder()).filePath(strDataFolder));
    if (!QFileInfo(folder.path()).isDir())
        return false;

    // The settings come first because the name and version in them are needed to read the drawing
    // and the persons.
    try {
        m_settings = ReadImportSettings(folder.filePath(DiagramFolder::IniFileName));
    } catch (const RuntimeError& e) {
        // Without its settings the diagram's pages cannot be laid out.
        ShowErrorBox(QStringLiteral("OpenData"), e);
        return false;
    }
    try {
        DiagramFolder::ReadDrawing(folder.path(), m_settings.Name, m_document);
    } catch (const RuntimeError& e) {
        // A drawing that cannot be read is refused as File > 開く refuses
        // it: without it no box could be picked and no line handed over.
        m_document.clear();
        ShowErrorBox(QStringLiteral("OpenData"), e);
        return false;
    }
    // A database that cannot be read leaves the store empty, with the box
    // that names the diagram; the window opens all the same.
    try {
        DiagramFolder::ReadPersons(folder.path(), m_settings.Version, m_settings.Name, m_store, m_calendar);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("OpenData"), e);
    }
    VDStd1->switches().documentOpen = true;
    // Only person boxes can be picked.
    for (int i = 0; i < m_document.layerCount(); ++i) {
        const QString name = m_document.layer(i).name;
        m_document.setLayerLocked(name, name != DgLayer::AttrRect);
    }

    fillPersonList();
    VDStd1->setPageExtents(m_settings.Pages.Extents);
    // Set before DgImportZoomAll, which does nothing while it is false, and after the steps whose
    // failure refuses the diagram.
    m_open = true;
    DgImportZoomAll();
    setWindowTitle(Title + QStringLiteral(" - ") + m_settings.Name);
    return true;
}

// Rebuilds the grid and the id-to-row map together; the map holds grid rows, so its values are
// list index plus 1. Persons with ids 7, 9, 7 fill rows 1 to 3, and the map gives 7 row 1 and 9
// row 2.
void frmDgImport::fillPersonList() {
    QVector<PersonData> persons;
    m_store.GetPersonDataAll(persons);
    QVector<GridRowData> rows;
    rows.reserve(persons.size());
    m_rowOfPerson.clear();
    m_rowOfPerson.reserve(persons.size());
    for (int i = 0; i < persons.size(); ++i) {
        const PersonData& person = persons.at(i); // read only: the store's list stays shared
        GridRowData row;
        // The texts follow the order of Column, with an empty one for the check column. Trimming
        // removes the full-width space when surname or given name is empty. For the decedent, a
        // fixed word replaces the relation name.
        row.texts << QString::number(person.id) << QString()
                  << (person.surname + QStringLiteral("　") + person.givenName).trimmed()
                  << (person.isDecedent == 1 ? QStringLiteral("被相続人") : person.relationName);
        row.foreColor = SexTextColour(person.sex);
        rows.push_back(row);
        // The first row of an id is the one a box finds.
        if (!m_rowOfPerson.contains(person.id))
            m_rowOfPerson.insert(person.id, i + 1);
    }
    // An empty list still keeps its heading row; the return below avoids addressing rows 1 to 0.
    vsfgPerson->setRows(int(persons.size()) + 1);
    if (persons.isEmpty())
        return;
    vsfgPerson->setRowsData(1, rows);
    const int last = int(persons.size());
    vsfgPerson->setCellChecked(1, ColCheck, last, ColCheck, GridControl::Unchecked);
    vsfgPerson->setCellPictureAlignment(1, ColCheck, last, ColCheck, Qt::AlignCenter);
}

void frmDgImport::Show() {
    UiServices::current().runDialog(*this);
}

// ---------------------------------------------------------------- list

int frmDgImport::FindPersonRow(int32_t lngPersonID) const {
    return m_rowOfPerson.value(lngPersonID, -1);
}

int32_t frmDgImport::rowPersonID(int intRow) const {
    return vsfgPerson->textMatrix(intRow, ColID).toInt();
}

bool frmDgImport::rowChecked(int intRow) const {
    return vsfgPerson->cellChecked(intRow, ColCheck) == GridControl::Checked;
}

// The check in the list is set even when box is null, so a person without a box in the drawing can
// still be chosen; OK reads the list, not the set.
void frmDgImport::setRowChecked(int intRow, bool blnChecked, CanvasEntity* box) {
    vsfgPerson->setCellChecked(intRow, ColCheck, intRow, ColCheck,
                               blnChecked ? GridControl::Checked : GridControl::Unchecked);
    if (!box)
        return;
    if (blnChecked)
        m_import->add(box);
    else
        m_import->remove(box);
}

void frmDgImport::vsfgPerson_Click() {
    const int row = vsfgPerson->mouseRow();
    // A click on the heading, beside the check column or below the last row changes no check.
    if (vsfgPerson->mouseCol() != ColCheck || row < 1 || row >= vsfgPerson->rows())
        return;
    setRowChecked(row, !rowChecked(row), FindImportBox(m_document, rowPersonID(row)));
    VDStd1->refresh();
}

void frmDgImport::vsfgPerson_RowChange() {
    // A click on a box moves the current row to that box's person; the
    // clicked box stays the highlighted one.
    if (m_rowChangeGuard)
        return;
    const int row = vsfgPerson->row();
    if (row < 1)
        return;
    // Cleared first, so the highlight follows the current row instead of growing with each row
    // visited.
    m_selection->clear();
    m_selection->add(FindImportBox(m_document, rowPersonID(row)));
    VDStd1->refresh();
}

// ---------------------------------------------------------------- canvas

void frmDgImport::VDStd1_MouseDown(int intButton, int, double x, double y) {
    if (intButton == 1)
        m_corner1 = QPointF(x, y);
}

void frmDgImport::VDStd1_MouseMove(int intButton, int, double x, double y) {
    // Tested as a bit, so the drag goes on while another button is held as well.
    if (!(intButton & 1))
        return;
    m_corner2 = QPointF(x, y);
    // The positions are in drawing units, so the pixel limit is converted at the current zoom. At
    // 5 units a pixel the limit is 10: a move of 10 on an axis is still a click, one of 12 starts
    // a window. Once started, the window stays one even if the mouse returns to its first corner.
    const double limit = ClickPixels * VDStd1->pixelSize();
    if (std::abs(m_corner1.x() - x) > limit || std::abs(m_corner1.y() - y) > limit)
        m_windowDrag = 1;
    VDStd1->refresh();
}

void frmDgImport::VDStd1_MouseUp(int intButton, int, double x, double y) {
    // Releasing the right button drops the highlight and a window in progress; the checks stay.
    if (intButton == 2) {
        m_selection->clear();
        m_windowDrag = 0;
        VDStd1->refresh();
        return;
    }
    if (intButton != 1)
        return;
    if (m_windowDrag == 0) {
        m_selection->clear();
        CanvasEntity* picked = VDStd1->pick(QPointF(x, y));
        if (picked && isPersonBox(*picked)) {
            const int row = FindPersonRow(boxPersonID(*picked));
            // A box whose person is not in the list gives -1 and changes nothing.
            if (row > 0) {
                // setRow raises rowChange, whose handler would clear the highlight and look up a
                // box by person id instead of keeping the one clicked.
                m_rowChangeGuard = true;
                vsfgPerson->setRow(row);
                m_rowChangeGuard = false;
                // A click toggles, unlike a window: clicking the same box twice leaves the person
                // unchecked.
                setRowChecked(row, !rowChecked(row), picked);
            }
        } else if (picked) {
            m_selection->clear();
        }
        VDStd1->refresh();
        return;
    }
    // A window only adds checks.
    m_corner2 = QPointF(x, y);
    for (CanvasEntity* box : ImportBoxesInWindow(m_document, m_corner1, m_corner2)) {
        const int row = FindPersonRow(boxPersonID(*box));
        if (row > 0)
            setRowChecked(row, true, box);
    }
    // Without this reset the next plain click would be taken for another window.
    m_windowDrag = 0;
    VDStd1->refresh();
}

void frmDgImport::VDStd1_WheelZoom(int intStep, bool& blnCancel) {
    if (!m_open)
        return;
    const double pixel = VDStd1->pixelSize();
    // Setting blnCancel refuses the step; otherwise it is left as it came. The zoom-out limit is
    // tested before the step, so at exactly 10 units a pixel one more step is allowed and may end
    // beyond it.
    if ((intStep > 0 && !ViewZoom::CanZoomIn(pixel)) || (intStep < 0 && pixel > MaxWheelPixelSize))
        blnCancel = true;
}

// ---------------------------------------------------------------- zoom

void frmDgImport::DgImportZoomAll() {
    if (!m_open)
        return;
    // fitBox leaves a tenth of the limiting side free around the area.
    VDStd1->fitBox(m_settings.Pages.Extents);
    VDStd1->redraw();
}

void frmDgImport::Toolbar1_ButtonClick(const QString& strKey) {
    if (!m_open)
        return;
    if (strKey == QLatin1String("ZoomIn")) {
        // At the zoom-in limit the key does nothing.
        if (ViewZoom::CanZoomIn(VDStd1->pixelSize())) {
            VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::InFactor);
            VDStd1->redraw();
        }
    } else if (strKey == QLatin1String("ZoomOut")) {
        // When a further step would show the whole area, the view is fitted to it instead, so
        // repeated zooming out ends in the same view as ZoomAll.
        if (ViewZoom::ZoomOutShowsAll(VDStd1->viewHeight(), VDStd1->viewWidth(), m_settings.Pages.Extents)) {
            DgImportZoomAll();
        } else {
            VDStd1->setViewHeight(VDStd1->viewHeight() * ViewZoom::OutFactor);
            VDStd1->redraw();
        }
    } else if (strKey == QLatin1String("ZoomAll")) {
        DgImportZoomAll();
    }
}

// ---------------------------------------------------------------- buttons

void frmDgImport::cmdOK_Click() {
    // The ids are collected in list order from row 1, past the heading, whether or not a person
    // has a box.
    std::vector<int32_t> checked;
    for (int row = 1; row < vsfgPerson->rows(); ++row)
        if (rowChecked(row))
            checked.push_back(rowPersonID(row));
    // Built in a local first: if it turns out empty, m_handOver keeps its earlier content and the
    // window stays open for another try.
    ImportHandOver handOver = ImportHandOver::Build(m_store, m_document, checked);
    if (handOver.empty()) {
        MsgBox(QStringLiteral("インポートしたい人物を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, Title);
        return;
    }
    // Stored before the dialog ends, because the caller reads it through the GetImport functions
    // afterwards.
    m_handOver = std::move(handOver);
    endWith(true);
}

void frmDgImport::cmdCancel_Click() {
    // Neither the checks nor m_handOver are reset here, so the caller has to go by IsOK.
    endWith(false);
}

void frmDgImport::cmdHelp_Click() {
    OpenManual(ManualFilePath(), HelpPage, this);
}
