#pragma once
// The check of a statutory list's composed pages before they are printed,
// previewed or written as a .docx: whatever was done by hand, every person
// box must print whole on one page, on nobody else's box and clear of the
// title, the creator block (作成者欄) and the certification band
// (認証文貼付欄). The same question names the persons who would be heirs
// but are missing from the inheritance records (the list would print them as
// non-heirs), as the composition recorded them. One check serves the print,
// the preview and the Word export.
//
// The pages that count are those left to print (flag 0); the printable area
// and the bands of each are PageMargins's, with the margins and the title
// lines the composition recorded in the print state, the ones the layout's
// page fit reckons with; the creator block is the frame the composition drew.
#include "drawing/DiagramState.h"
#include "output/PrintPreviewState.h"

#include <QString>
#include <vector>

class QWidget;

enum class PrintFaultKind {
    Cut,           // partly off its page, or reaching into a margin
    OffPage,       // on no page left to print
    Overlap,       // on another person's box
    Title,         // in the title band of a page
    Creator,       // in the creator block
    Certification, // in the certification band of the last page
    AfterNote,     // after the closing note "以下余白": lower on its page or on a later page
    Apart,         // joined to nobody of the decedent's family
    LineHidden,    // its relation line runs under a box it does not join
};

// One finding: the box (an index into the print state's personBoxes) and,
// for an overlap, the other box.
struct PrintFault {
    PrintFaultKind kind = PrintFaultKind::Cut;
    int box = 0;
    int other = -1;
};

// The person boxes of the diagram with their names (kanji surname, a
// full-width blank and the given name), whether each is joined to nobody
// of the decedent's family and whether a relation line drawn from it runs
// under a box it does not join, for the composition to record.
std::vector<PrintPersonBox> GatherPrintPersonBoxes(const DiagramState& state);

// The findings on a statutory list's print, box by box in their order; a box
// is reported once for where it lies (the first that holds of no page,
// title, creator block, certification band, cut, after the closing note),
// once when it is joined to nobody of the decedent's family, once when its
// relation line runs under a box it does not join and once for each box it
// overlaps. The closing note that counts is the last in print
// order (the lowest on its page): a box whose top lies below that note's top
// on its page, or on a later page, prints after it. Nothing for any other
// kind of diagram.
std::vector<PrintFault> CheckPrintPages(const PrintPreviewState& print);

// The pages left to print on which no person box lies, by their number in
// print order (from 1, as the print numbers them): a sheet chosen in the
// paper settings that the list leaves empty. None for any other kind of
// diagram, nor for a list without any person box.
std::vector<int> EmptyPrintPages(const PrintPreviewState& print);

// The message listing the findings by person, each kind on its line, then
// the pages without a person (EmptyPrintPages), and on a line of its own the
// heirs missing from the inheritance records that the print state names;
// verb names the action ("印刷", "出力").
QString PrintFaultMessage(const PrintPreviewState& print, const std::vector<PrintFault>& faults, const QString& verb);

// Checks the print and records the outlines of the boxes at fault in the
// print state (faultyBoxes), for the preview's marks; returns the findings.
std::vector<PrintFault> MarkPrintFaults(PrintPreviewState& print);

// Checks the print, records the faulty boxes for the preview's marks and,
// when there are findings, pages without a person or heirs missing from the
// inheritance records,
// asks whether to go on anyway (Yes/No, No the default). True to go on:
// nothing to say, or Yes. Findings answered Yes are remembered in the print
// state and not asked about again while they stay the same, whatever the
// verb; other findings are asked about.
bool ConfirmPrintPages(PrintPreviewState& print, const QString& title, const QString& verb, QWidget* owner);
