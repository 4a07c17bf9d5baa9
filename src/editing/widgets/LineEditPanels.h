#pragma once
// The two line panels beside the canvas: 線編集 (fraFreeLine) for a picked
// free line or arrow and 関係線編集 (fraRelLine) for a picked relation line,
// each a column of three options. The window connects each option's clicked
// signal, which only the user's own click emits: showing a panel or marking
// its move option from code runs no command.
//
// Contract:
// - At most one of the two panels shows; the widget is hidden while neither
//   does.
#include <QWidget>

class QGroupBox;
class QRadioButton;

class LineEditPanels : public QWidget {
public:
    // Builds both panels hidden, each with its move option marked.
    explicit LineEditPanels(QWidget* parent = nullptr);

    // Shows the panel with its move option marked and hides the other.
    void showFreeLinePanel();
    void showRelLinePanel();
    // Marks the relation-line move option without showing or hiding anything.
    void markRelLineMove();
    void hideLinePanels();
    // Hides the free-line panel, the relation-line panel left as it is.
    void hideFreeLinePanel();

    QGroupBox* fraFreeLine;
    QRadioButton* optFreeLineMove;
    QRadioButton* optFreeLineAddPoint;
    QRadioButton* optFreeLineDelPoint;
    QGroupBox* fraRelLine;
    QRadioButton* optRelLineMove;
    QRadioButton* optRelLineAddPoint;
    QRadioButton* optRelLineDelPoint;
};
