// Person box renewal: one box in place, the inheritance chain deletion and
// the renew-all command.
#include "drawing/modDgRenew.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgSettle.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/ui/MsgBox.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

using namespace PersonBoxLayout;

// The applicant's mark stays beside the last name line up to this width of
// that line; a wider line puts it on a line of its own.
constexpr double ApplicantMarkMaxNameWidth = 60.0;
constexpr double ApplicantMarkGap = 2.0;

// Lays the renewed lines out, taking the person's old texts in drawing order
// before adding new ones.
class TextPlacer {
public:
    TextPlacer(DiagramState& state, int32_t lngPersonID, std::vector<CanvasEntity*> oldTexts)
        : m_state(state), m_personId(lngPersonID), m_old(std::move(oldTexts)) {}

    // The line's text: the next old one moved and rewritten, or a new one.
    CanvasEntity* place(const PersonBoxLine& line) {
        CanvasEntity* text;
        if (m_next < m_old.size()) {
            text = m_old[m_next++];
            text->setInsertionPoint(line.at);
            text->setHeight(line.height);
            text->setText(line.text);
            SetPersonBoxTextLook(m_state, *text, line);
        } else {
            text = AddPersonBoxText(m_state, m_personId, line);
        }
        // A rewrite that changed nothing leaves the text, its undo record and
        // the views' pictures alone: the setters tell of real changes only.
        return text;
    }

    // The old texts no line took.
    void deleteRest() {
        for (size_t i = m_next; i < m_old.size(); ++i)
            m_old[i]->deleteEntity();
    }

private:
    DiagramState& m_state;
    int32_t m_personId;
    std::vector<CanvasEntity*> m_old;
    size_t m_next = 0;
};

int16_t renewedFill(const DiagramState& state, const PersonData& person) {
    if (person.isDecedent)
        return PersonBoxColor::FillDecedent;
    if (state.gclsPerson.CheckExistInheritance(person.id))
        return person.deceased ? PersonBoxColor::FillHeirDeceased : PersonBoxColor::FillHeirLiving;
    return person.deceased ? PersonBoxColor::FillDeceased : PersonBoxColor::FillLiving;
}

} // namespace

void RenewPersonBox(DiagramState& state, const PersonData& person, bool fullRows) {
    // A box whose texts cannot be laid out keeps the texts it had.
    CanvasEditScope edit(state.Document);
    {
        CanvasDocument& document = state.Document;
        CanvasEntity* frame = document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                   DgXData::PersonID, person.id);
        std::vector<CanvasEntity*> oldTexts;
        for (CanvasEntity* e : document.indexes().entitiesWithExtData(DgXData::PersonID, person.id))
            if (e->layer() == DgLayer::AttrText)
                oldTexts.push_back(e);
        if (oldTexts.size() > size_t(INT16_MAX))
            throw RuntimeError::overflow();

        const bool vertical = state.IsVertical();
        if (!frame)
            frame = AddPersonBoxFrame(state, person.id, QPointF(0, 0));
        frame->setColorIndex(GetPersonBoxPenColor(person.sex));
        frame->setFillColor(renewedFill(state, person));
        frame->setLineWeight(GetPersonFrameWeight(person));
        const double x0 = frame->insertionPoint().x();
        const double y0 = frame->insertionPoint().y();
        QString heading;
        std::vector<PersonAttrDrawData> rows;
        const int16_t n = GetPersonBoxRows(state, person, QPointF(x0, y0), heading, rows, fullRows);

        TextPlacer placer(state, person.id, std::move(oldTexts));
        const QPointF corner(x0, y0);
        const PersonBoxLines layout = LayOutPersonBoxLines(state, corner, heading, rows, n);
        double longest = 0;
        double lastNameWidth = 0;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const PersonBoxLine& line = layout.lines[i];
            const CanvasEntity* text = placer.place(line);
            longest = std::max(longest, MeasurePersonBoxLine(state, *text, line.role, corner));
            if (int(i) == layout.lastNameText)
                lastNameWidth = GetPersonBoxTextLength(state, *text);
        }
        const double lastNameHeight = layout.lastNameHeight;
        double p = layout.across;

        if (!vertical && state.IsStatutoryList() && state.OfferPersonID == person.id) {
            QPointF at;
            if (lastNameWidth <= ApplicantMarkMaxNameWidth) {
                at = QPointF(x0 + HeadColumn + lastNameWidth + ApplicantMarkGap, p + (lastNameHeight - RowHeight) / 2);
            } else {
                p = p - RowHeight - RowGap;
                at = QPointF(x0 + HeadColumn, p);
            }
            const CanvasEntity* mark =
                placer.place({PersonBoxLine::Role::Note, QStringLiteral("(申出人)"), at, RowHeight, false, 0});
            longest = std::max(longest, MeasurePersonBoxLine(state, *mark, PersonBoxLine::Role::Note, corner));
        }

        SizePersonBoxFrame(state, *frame, p, longest);

        placer.deleteRest();
        DgFitRelLineToPerson(state, *frame);
    }
    edit.commitWithoutUndo();
    state.CanUndo = 0;
}

namespace {

// The person a failed renewal was about, as the box names them: the id and
// the name, cut short when a damaged database made it endless.
QString namedPerson(const PersonData& person) {
    constexpr int MaxShownName = 20;
    QString name = PersonDisplayName(person);
    if (name.size() > MaxShownName)
        name = name.left(MaxShownName) + QStringLiteral("…");
    return QStringLiteral("（人物ID %1: %2）").arg(person.id).arg(name);
}

} // namespace

bool DgRenewPerson(DiagramState& state, const PersonData& person) {
    try {
        RenewPersonBox(state, person);
        return true;
    } catch (const RuntimeError& e) {
        // Said at every open of a damaged diagram: the box says whose box it is.
        ShowErrorBox(QStringLiteral("DgRenewPerson"), RuntimeError(e.number(), e.description() + namedPerson(person)));
        return false;
    }
}

void DeleteInheritanceChain(DiagramState& state, const InheritanceData& record) {
    const int32_t recordId = record.id;
    const int32_t heirId = record.heirId;
    CPerson& store = state.gclsPerson;
    store.DeleteInheritanceData(recordId);
    PersonData heir;
    if (store.GetPersonData(heirId, heir))
        RenewPersonBox(state, heir);
    // No person passes on an estate under an id of 0 or below; asking for
    // such a decedent's records would take unrelated records along.
    if (heirId <= 0)
        return;
    QVector<InheritanceData> passedOn;
    const int16_t n = store.GetInheritanceDataByDecedentIDExact(heirId, passedOn);
    for (int i = 0; i < n; ++i)
        if (!store.CheckExistInheritanceData(heirId, 2))
            DeleteInheritanceChain(state, passedOn[i]);
}

namespace {

// Every box in store order; renew(person) renews one. What the grown boxes
// would cover or touch moves out of their way, and the lines follow.
template <class Renew> void renewEveryBox(DiagramState& state, Renew renew, DgSettleScope scope) {
    state.gclsPerson.CalcInhRateTotal();
    QVector<PersonData> persons;
    const int16_t n = state.gclsPerson.GetPersonDataAll(persons);
    const QHash<int32_t, CanvasBox> before = PersonBoxExtents(state);
    for (int i = 0; i < n; ++i)
        renew(persons.at(i)); // read only: the store's list stays shared
    DgSettleBoxes(state, before, scope);
    if (state.Observer) {
        state.Observer->personsChanged(persons);
        state.Observer->redrawNeeded();
    }
    state.CanUndo = 0;
}

} // namespace

void RenewAllPersonBoxes(DiagramState& state, DgSettleScope scope) {
    renewEveryBox(state, [&state](const PersonData& p) { RenewPersonBox(state, p); }, scope);
}

void mnuMapRenewAttr_Click(DiagramState& state) {
    renewEveryBox(state, [&state](const PersonData& p) { DgRenewPerson(state, p); }, DgSettleScope::Step);
}
