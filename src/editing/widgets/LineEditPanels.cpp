/*
 * Builds two option columns and switches which of them shows. The constructor fills the public
 * button fields through optionPanel, marks both move options and hides everything. Each show
 * method first resets its own panel to the move option, then hides the other panel before showing
 * its own and the surrounding widget.
 */
#include "editing/widgets/LineEditPanels.h"

#include "platform/ui/widgets/FormKit.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using FormKit::named;

namespace {

// Each option pairs the address of a field with an object name and a caption; the new button is
// written through that address. The buttons of one panel share it as parent, so they exclude each
// other but not those of the other panel.
QGroupBox* optionPanel(QWidget* parent, const char* name, const QString& title,
                       std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, const char*>>> options) {
    auto* panel = named(new QGroupBox(title, parent), name);
    auto* column = new QVBoxLayout(panel);
    for (const auto& [field, option] : options) {
        *field = named(new QRadioButton(QString::fromUtf8(option.second), panel), option.first);
        column->addWidget(*field);
    }
    return panel;
}

} // namespace

LineEditPanels::LineEditPanels(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LineEditPanels"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    fraFreeLine = optionPanel(this, "fraFreeLine", QStringLiteral("線編集"),
                              {{&optFreeLineMove, {"optFreeLineMove", "移動・編集"}},
                               {&optFreeLineAddPoint, {"optFreeLineAddPoint", "節点追加"}},
                               {&optFreeLineDelPoint, {"optFreeLineDelPoint", "節点削除"}}});
    fraRelLine = optionPanel(this, "fraRelLine", QStringLiteral("関係線編集"),
                             {{&optRelLineMove, {"optRelLineMove", "移動"}},
                              {&optRelLineAddPoint, {"optRelLineAddPoint", "節点追加"}},
                              {&optRelLineDelPoint, {"optRelLineDelPoint", "節点削除"}}});
    layout->addWidget(fraFreeLine);
    layout->addWidget(fraRelLine);
    optFreeLineMove->setChecked(true);
    optRelLineMove->setChecked(true);
    hideLinePanels();
}

void LineEditPanels::showFreeLinePanel() {
    // An add or delete option left from the last use does not carry over.
    optFreeLineMove->setChecked(true);
    fraRelLine->setVisible(false);
    fraFreeLine->setVisible(true);
    setVisible(true);
}

void LineEditPanels::showRelLinePanel() {
    optRelLineMove->setChecked(true);
    fraFreeLine->setVisible(false);
    fraRelLine->setVisible(true);
    setVisible(true);
}

void LineEditPanels::markRelLineMove() {
    optRelLineMove->setChecked(true);
}

void LineEditPanels::hideLinePanels() {
    fraFreeLine->setVisible(false);
    fraRelLine->setVisible(false);
    setVisible(false);
}

void LineEditPanels::hideFreeLinePanel() {
    fraFreeLine->setVisible(false);
    // isHidden asks for the panel's own state; isVisible would also be false when merely a parent
    // is hidden.
    if (fraRelLine->isHidden())
        setVisible(false);
}
