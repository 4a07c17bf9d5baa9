/*
 * Prepares what a print run needs from the diagram: a file name, address lines, default note and
 * date, the dialog answers and the page list. The two functions that take a dialog answer compare
 * it with the stored record through entryChanged, then overwrite that record and return whether
 * the diagram was modified. MakePrintPageData reorders the page grid through PrintPageListIndex,
 * so that a page and its flag share one index.
 */
#include "output/PrintGathering.h"

#include "common/modQuorvane_text.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <algorithm>

namespace {

// The width of the heading in front of each address row: nine full-width
// characters.
constexpr int HeadingBytes = 18;
const QString ContinuedHeading = QString(9, QChar(0x3000));
// Paper millimetres kept clear around the title block's address rows.
constexpr double AddressBorder = 20.0;
constexpr double AddressGap = 4.0;
constexpr double AddressCharPitch = 3.6;

// Packs the date into decimal digits: 7 May 2024 becomes 20240507.
ADDate toADDate(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// The stored text of an entry follows its change flag; a flag that differs,
// or a set flag in both with a different text, is a change of the diagram.
bool entryChanged(uint8_t storedFlag, const QString& storedText, uint8_t newFlag, const QString& newText) {
    if (storedFlag != newFlag)
        return true;
    // With both flags clear the texts may differ, since a stored default is emptied while the
    // dialog shows one; that is no change.
    return storedFlag != 0 && storedText != newText;
}

} // namespace

QString ProposedOutputName(const QString& strDiagramName, const DecedentTexts& decedent, int16_t intDiagramType) {
    // Emptiness is tested after cleaning, so a name that cleaning leaves with nothing also falls
    // through to the next choice.
    QString name = RemoveInvalidFileChar(strDiagramName);
    if (name.isEmpty() && decedent.found)
        name = RemoveInvalidFileChar(decedent.name).trimmed();
    if (name.isEmpty())
        name = GetDiagramTypeName(intDiagramType, 0);
    return name;
}

int16_t PrintAddressWidth(const DiagramState& state) {
    const PaperSettingData& paper = state.PaperSetting;
    const double scale = state.DrawScale;
    // Only the border and the margin are divided by the scale: height 420, margin 10 and scale 0.5
    // give (420 − 40 − 4 − 20) / 3.6 = 98.9, so 99 characters.
    double chars =
        (paper.paperHeight - AddressBorder / scale - AddressGap - paper.bottomMargin / scale) / AddressCharPitch;
    if (!state.IsVertical()) {
        // Horizontal rows run across the page: the page height would let
        // them run past a portrait sheet's right edge.
        const double across =
            (paper.paperWidth - AddressBorder / scale - AddressGap - paper.rightMargin / scale) / AddressCharPitch;
        chars = std::min(chars, across);
    }
    return VbText::roundToInteger(chars);
}

QStringList MakePrintAddressLines(const PersonData& decedent, const ConfigData& config, int16_t intDirection,
                                  int16_t intWidth) {
    const struct {
        const char16_t* heading;
        const QString& text;
        bool wanted;
    } sources[] = {
        {u"登記簿上の住所　　", decedent.registeredAddress, true},
        {u"本　　　籍　　　　", decedent.domicile, true},
        {u"最後の住所　　　　", decedent.address, decedent.deceased != 0},
    };
    // A width of 40 leaves 2 × 40 − 18 = 62 bytes, 31 full-width characters, beside the heading.
    const int byteWidth = 2 * int(intWidth) - HeadingBytes;
    QStringList lines;
    for (const auto& source : sources) {
        if (!source.wanted || source.text.isEmpty())
            continue;
        QString text = source.text;
        // Option 1 passes 0 and every other non-zero value passes 1. The conversions come before
        // the wrap because they can change a text's byte length.
        if (config.住所数字漢字変換 != 0)
            text = ConvKanjiNumber(text, config.住所数字漢字変換 != 1 ? 1 : 0);
        if (intDirection == WritingDirection::Vertical)
            text = ReplaceHyphen(text);
        text = RemoveCrLfTab(text);
        QStringList wrapped;
        SplitTextByByte(text, VbText::roundToInteger(byteWidth), wrapped);
        for (int i = 0; i < wrapped.size(); ++i)
            lines << (i == 0 ? QString::fromUtf16(source.heading) : ContinuedHeading) + wrapped[i];
    }
    return lines;
}

QString MakePrintNote(const ConfigData& config, const CCalendar& calendar, const QDate& today) {
    if (config.作成日記載 == 0)
        return QString();
    QString date = calendar.ConvDateStrCode(toADDate(today), 0);
    if (config.日付数字漢字変換 == 0)
        date = VbText::toWide(date);
    else
        date = ConvKanjiNumber(date, config.日付数字漢字変換 != 1 ? 1 : 0);
    return QStringLiteral("作成年月日　") + date;
}

QString MakeInfoDefaultDate(const CCalendar& calendar, const QDate& today) {
    return VbText::toWide(calendar.ConvDateStrCode(toADDate(today), 0));
}

bool TakePrintSetting(PrintSettingData& stored, PrintSettingData& working, int16_t intDirection, uint8_t bytPaintFlag,
                      uint8_t& paperLegendPos) {
    // Compared first, as the assignment below overwrites the stored side.
    bool modified = entryChanged(stored.TitleEdited, stored.Title, working.TitleEdited, working.Title) ||
                    entryChanged(stored.NoteEdited, stored.Note, working.NoteEdited, working.Note) ||
                    entryChanged(stored.FooterEdited, stored.Footer, working.FooterEdited, working.Footer);
    // An unchanged entry follows the settings file when printed next time,
    // so its shown default must not be kept as if the user had typed it.
    stored = working;
    if (stored.TitleEdited == 0)
        stored.Title.clear();
    if (stored.NoteEdited == 0)
        stored.Note.clear();
    if (stored.FooterEdited == 0)
        stored.Footer.clear();
    // Runs after the copy, so stored keeps the hyphens as entered and only working changes.
    if (intDirection == WritingDirection::Vertical) {
        working.Title = ReplaceHyphen(working.Title);
        working.Note = ReplaceHyphen(working.Note);
        working.Footer = ReplaceHyphen(working.Footer);
    }
    // With paint flag 0 the paper's corner stays as it is, and a different LegendPos alone does
    // not count as a change.
    if (bytPaintFlag != 0 && working.LegendPos != paperLegendPos) {
        paperLegendPos = working.LegendPos;
        modified = true;
    }
    return modified;
}

bool TakePrintSettingInfo(PrintSettingInfoData& stored, const PrintSettingInfoData& working) {
    const bool modified = entryChanged(stored.TitleEdited, stored.Title, working.TitleEdited, working.Title) ||
                          entryChanged(stored.DateEdited, stored.Date, working.DateEdited, working.Date) ||
                          stored.CreatorAddrType != working.CreatorAddrType ||
                          stored.CreatorAddr != working.CreatorAddr || stored.CreatorName != working.CreatorName ||
                          stored.OfferPersonName != working.OfferPersonName;
    // Unlike in TakePrintSetting, the texts of unchanged entries are kept here; entryChanged
    // ignores them while both flags are 0.
    stored = working;
    return modified;
}

int16_t PrintPageListIndex(int16_t intPageNo, int16_t intDirection, int16_t intSheetsDown, int16_t intSheetsAcross) {
    // Zero sheet counts are turned away here, before the division and remainder by
    // intSheetsAcross.
    if (intPageNo < 1 || intSheetsDown < 1 || intSheetsAcross < 1 || intPageNo > intSheetsDown * intSheetsAcross)
        return -1;
    const int n = intPageNo - 1;
    if (intDirection == WritingDirection::Vertical)
        return int16_t(n);
    // In a grid of 2 down and 3 across, page 4 starts the second row: n = 3 gives (3 % 3) × 2 + 3
    // / 3 = 1, right after page 1 in the leftmost column.
    return int16_t((n % intSheetsAcross) * intSheetsDown + n / intSheetsAcross);
}

PrintPageData MakePrintPageData(const DiagramState& state, const QString& strDiagramName) {
    const PageGrid& grid = state.Pages;
    const PaperSettingData& paper = state.PaperSetting;
    PrintPageData record;
    record.figureType = state.DiagramType;
    record.title = strDiagramName;
    record.paperName = state.gclsMaterial.GetPaperSizeNameByCode(paper.paperCode);
    if (record.paperName.isEmpty())
        record.paperName = QStringLiteral("A4");
    record.orientation = paper.orientation;
    record.pageCount = int16_t(grid.SheetsDown * grid.SheetsAcross);
    record.pages.resize(size_t(record.pageCount));
    record.flags.assign(size_t(record.pageCount), 0);
    for (int16_t pageNo = 1; pageNo <= record.pageCount; ++pageNo) {
        const size_t from = size_t(pageNo - 1);
        // A grid with fewer areas than sheets is an error rather than a page left blank.
        if (from >= grid.Areas.size())
            throw RuntimeError::subscriptOutOfRange();
        // With positive sheet counts a pageNo from 1 to pageCount names a page, so -1 never
        // reaches the cast, and no two pages share a slot.
        const auto to = size_t(PrintPageListIndex(pageNo, state.Direction, grid.SheetsDown, grid.SheetsAcross));
        record.pages[to] = grid.Areas[from];
        // A grid whose flags were never filled has every page printed.
        record.flags[to] = from < grid.PrintFlags.size() ? grid.PrintFlags[from] : PagePrintFlag(0);
    }
    record.scale = state.DrawScale;
    record.margins = PageMarginsOf(paper);
    return record;
}
