// The main window's Person > 検索 (F3) and the search button beside the
// person grid: the find-person dialog in a loop with the window, each hit
// made the selected person in the grid and on the canvas, the view centred
// on its box.
#include "mainwindow/frmDiagram.h"

#include "editing/modDgGuide.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "entry/frmDgSearchPerson.h"
#include "mainwindow/PersonGrid.h"
#include "mainwindow/PersonNameSearch.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QPushButton>

namespace {

int twipsToPixels(int twips, const QWidget* widget) {
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}

} // namespace

void frmDiagram::connectSearch() {
    connect(cmdSearchPerson, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cmdSearchPerson_Click"), [this] { mnuPersonSearch_Click(); }); });
}

void frmDiagram::mnuPersonSearch_Click() {
    if (!HasState() || !m_session->IsOpen)
        return;
    frmDgSearchPerson dialog(this);
    dialog.move(frameGeometry().left() + twipsToPixels(5040, this), frameGeometry().top() + twipsToPixels(1440, this));
    try {
        QVector<PersonData> persons;
        State().gclsPerson.GetPersonDataAll(persons);
        const PersonNameSearch search(std::move(persons));
        int32_t last = -1;
        for (;;) {
            UiServices::current().runDialog(dialog);
            const uint8_t job = dialog.GetJob();
            if (job == SearchJob::Cancel)
                break;
            QString surname, givenName;
            uint8_t method = SearchMethod::StartsWith;
            dialog.GetSearch(surname, givenName, method);
            if (job == SearchJob::Search)
                last = -1;
            const int32_t found = search.Next(surname, givenName, method, last);
            if (found < 0) {
                dialog.SetResult(0);
                continue;
            }
            showFoundPerson(search.Person(found).id);
            dialog.SetResult(1);
        }
    } catch (const RuntimeError& e) {
        dialog.hide();
        ShowErrorBox(QStringLiteral("検索"), e, ErrorBoxSeparator::OneBlank, this);
    }
}

void frmDiagram::showFoundPerson(int32_t lngPersonID) {
    Edit().SelPersonID = lngPersonID;
    const int32_t row = m_personGrid->DgFindPersonRow(lngPersonID);
    if (row < 1)
        return;
    m_personGrid->SelectRow(row);
    // A person whose box failed to draw has no frame: nothing stays selected
    // and the view stays where it is.
    if (m_selection)
        m_selection->clear();
    if (CanvasEntity* frame = DgFindEntity(State().Document, QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                           QStringLiteral("PersonID"), lngPersonID)) {
        if (m_selection)
            m_selection->add(frame);
        const QPointF corner = frame->insertionPoint();
        VDStd1->setViewCenter(QPointF(corner.x() + frame->width() / 2, corner.y() + frame->height() / 2));
    }
    showGuideLinesFor(lngPersonID);
    VDStd1->redraw();
}

void frmDiagram::showGuideLinesFor(int32_t lngPersonID) {
    // A find rebuilds them for the found person as a pick does, so that they
    // never belong to the person selected before.
    DgShowInheritanceGuide(State(), lngPersonID);
}
