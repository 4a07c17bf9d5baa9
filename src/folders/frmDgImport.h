#pragma once
// The import window: another saved diagram of the group, opened read-only
// beside the open one, as a list of its persons with a check box each and as
// its drawing with the page frames. The user checks persons in the list, by
// clicking their boxes or by dragging a window around boxes; OK hands the
// checked persons over (ImportHandOver) and hides the window, which stays
// until the placement in the open diagram is over.
//
// Nothing of the other diagram is written: the window loads its persons into
// a store of its own and its drawing into a canvas document of its own.
#include "folders/ImportDiagramView.h"
#include "folders/ImportHandOver.h"
#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QHash>
#include <QIcon>
#include <functional>

class CanvasPainter;
class CanvasView;
class GridControl;
class QLabel;
class QPushButton;
class QToolBar;

class frmDgImport : public OkForm, public ImportSource {
    Q_OBJECT
public:
    // The zoom keys take their pictures from toolbarIcon (by key: "ZoomIn",
    // "ZoomOut", "ZoomAll").
    using IconSource = std::function<QIcon(const QString& strKey)>;
    explicit frmDgImport(QWidget* parent = nullptr, IconSource toolbarIcon = {});
    ~frmDgImport() override;

    // Opens the diagram folder strDataFolder of the group folder; false, and
    // nothing changed, when there is no such folder. A missing database or
    // drawing still opens (the loader's box, an empty list or canvas).
    bool OpenData(const QString& strDataFolder) override;
    void Show() override;
    bool IsOK() const override { return m_isOK; }

    void GetImportArea(ImportArea& area) const override { m_handOver.GetImportArea(area); }
    int16_t GetImportPerson(std::vector<PersonData>& persons,
                            std::vector<ImportPersonPos>& positions) const override {
        return m_handOver.GetImportPerson(persons, positions);
    }
    int16_t GetImportRelation(std::vector<RelationData>& relations) const override {
        return m_handOver.GetImportRelation(relations);
    }
    int16_t GetImportCoupleRel(std::vector<CoupleRelData>& couples) const override {
        return m_handOver.GetImportCoupleRel(couples);
    }
    int16_t GetImportLine(std::vector<ImportLineData>& lines) const override {
        return m_handOver.GetImportLine(lines);
    }

    // For tests and the window's owner.
    const CPerson& Store() const { return m_store; }
    CanvasDocument& Document() { return m_document; }
    const ImportDiagramSettings& Settings() const { return m_settings; }

    // The list row (from 1) of the person; -1 when none.
    int FindPersonRow(int32_t lngPersonID) const;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void Toolbar1_ButtonClick(const QString& strKey);
    void VDStd1_MouseDown(int intButton, int intShift, double x, double y);
    void VDStd1_MouseMove(int intButton, int intShift, double x, double y);
    void VDStd1_MouseUp(int intButton, int intShift, double x, double y);
    void VDStd1_WheelZoom(int intStep, bool& blnCancel);
    void vsfgPerson_Click();
    void vsfgPerson_RowChange();

private:
    void buildControls(const IconSource& toolbarIcon);
    void fillPersonList();
    void DgImportZoomAll();
    // Checks or unchecks the row and keeps "Import" in step with it.
    void setRowChecked(int intRow, bool blnChecked, CanvasEntity* box);
    bool rowChecked(int intRow) const;
    int32_t rowPersonID(int intRow) const;

    QLabel* Label1;
    GridControl* vsfgPerson;
    QToolBar* Toolbar1;
    CanvasView* VDStd1;
    QLabel* lblInfo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    bool m_open = false;
    bool m_rowChangeGuard = false;
    int m_windowDrag = 0;
    QPointF m_corner1;
    QPointF m_corner2;

    CPerson m_store;
    CCalendar m_calendar;
    CanvasDocument m_document;
    CanvasSelectionSet* m_selection = nullptr;
    CanvasSelectionSet* m_import = nullptr;
    ImportDiagramSettings m_settings;
    QHash<int32_t, int> m_rowOfPerson;
    ImportHandOver m_handOver;
};
