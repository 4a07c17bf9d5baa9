#include "document/DiagramFolder.h"
#include "platform/core/VbText.h"

#include "common/AppPaths.h"
#include "document/DataIni.h"
#include "document/DiagramFolderFiles.h"
#include "document/PaperKeys.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/core/FileOps.h"
#include "platform/core/RegularFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace DiagramFolder {
namespace {

const QString SaveTitle = QStringLiteral("保存");
// What of a diagram its Data.ini holds, as a refusal names it.
const QString SettingsWhat = QStringLiteral("設定");

constexpr int ErrFileNotFound = 53;
constexpr int ErrPathFileAccess = 75;
constexpr int ErrPathNotFound = 76;
constexpr int BadSettings = 321; // the file's settings cannot make a diagram, or a file is damaged
// Far beyond any memo typed into the memo box; a larger file is not a memo.
constexpr qint64 MaxMemoBytes = 64 * 1024 * 1024;

// Decimal digits without leading zeros compare as numbers by length, then text.
bool greaterNumber(const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

QString stripZeros(const QString& digits) {
    int i = 0;
    while (i < digits.size() - 1 && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

} // namespace

// One above the decimal digits, at least four digits wide.
QString FolderNameAfter(const QString& digits) {
    QString n = digits;
    int i = n.size() - 1;
    while (i >= 0 && n.at(i) == u'9') {
        n[i] = u'0';
        --i;
    }
    if (i < 0)
        n.prepend(u'1');
    else
        n[i] = QChar(n.at(i).unicode() + 1);
    return QStringLiteral("DATA") + n.rightJustified(4, u'0');
}

namespace {

// Page numbers of the non-printing pages, row by row from 1.
QString nonPrintingPages(const PageGrid& pages) {
    QStringList numbers;
    for (int row = 0; row < pages.SheetsDown; ++row)
        for (int col = 0; col < pages.SheetsAcross; ++col) {
            const size_t index = static_cast<size_t>(row * pages.SheetsAcross + col);
            if (index < pages.PrintFlags.size() && pages.PrintFlags[index] != 0)
                numbers << QString::number(index + 1);
        }
    return numbers.join(u',');
}

void readNonPrintingPages(const QString& text, PageGrid& pages) {
    pages.PrintFlags.assign(static_cast<size_t>(pages.SheetsDown * pages.SheetsAcross), 0);
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    for (const QString& entry : text.split(u',')) {
        const int64_t number = digitsOnly.match(entry).hasMatch() && entry.size() <= 9 ? entry.toLongLong() : 0;
        if (number < 1)
            continue;
        const int64_t row = (number - 1) / pages.SheetsAcross;
        if (row >= pages.SheetsDown)
            continue;
        pages.PrintFlags[static_cast<size_t>(number - 1)] = 1;
    }
}

// The memo's text; "" when there is no memo file.
QString readMemoFile(const QString& path) {
    QByteArray bytes;
    switch (RegularFile::read(path, MaxMemoBytes, bytes)) {
    case RegularFile::Status::Read:
        return VbText::decodeLocalText(bytes);
    case RegularFile::Status::Missing:
        return QString();
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        throw RuntimeError(BadSettings, QStringLiteral("図面のメモファイル (%1) が壊れています。").arg(MemoFileName));
    case RegularFile::Status::Unreadable:
        break;
    }
    throw RuntimeError(ErrPathFileAccess,
                       QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(path));
}

// The memo box's text from Memo.txt: its lines joined, no final break.
QString memoFromFile(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

QByteArray MemoBytes(const QString& memo) {
    QString text = memo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return (text + QStringLiteral("\r\n")).toUtf8();
}

namespace {

// The members a diagram and its Data.ini record hold alike, paired once for
// both directions: copy(diagram's member, record's member). The kind is
// paired first, so that the print settings of the right kind follow.
template <class State, class Data, class Record, class Copy> void pairMembers(State& s, Data& d, Record& r, Copy copy) {
    copy(s.DiagramType, r.DiagramType);
    copy(d.DiagramName, r.Name);
    copy(d.DiagramKana, r.Kana);
    copy(d.DiagramStatus, r.Status);
    copy(s.Pages.TitlePageNo, r.TitlePageNo);
    copy(s.Pages.FooterPageNo, r.FooterPageNo);
    if (!s.IsStatutoryList()) {
        auto& ps = d.PrintSetting;
        copy(ps.TitleEdited, r.TitleEdited);
        copy(ps.Title, r.Title);
        copy(ps.NoteEdited, r.NoteEdited);
        copy(ps.Note, r.Note);
        copy(ps.FooterEdited, r.FooterEdited);
        copy(ps.Footer, r.Footer);
    } else {
        auto& pi = s.PrintSettingInfo;
        copy(pi.TitleEdited, r.TitleEdited);
        copy(pi.Title, r.Title);
        copy(pi.DateEdited, r.DateEdited);
        copy(pi.Date, r.Date);
        copy(pi.CreatorAddrType, r.CreatorAddrType);
        copy(pi.CreatorAddr, r.CreatorAddr);
        copy(pi.CreatorName, r.CreatorName);
        copy(s.OfferPersonID, r.OfferPersonID);
        copy(pi.OfferPersonName, r.OfferPersonName);
        copy(pi.CreatorVAlign, r.CreatorVAlign);
    }
}

// The Data.ini record of a diagram. Only an edited title, note, footer or
// date is written: an unedited one follows the settings when the diagram is
// printed, so a stale copy must not be saved.
DataIniRecord toRecord(const DiagramState& state, const DiagramFileData& data) {
    DataIniRecord r;
    pairMembers(state, data, r, [](const auto& mine, auto& file) { file = mine; });
    r.Version = CurrentVersion;
    r.Direction = state.Direction;
    r.Paper = state.PaperSetting;
    r.SheetsDown = state.Pages.SheetsDown;
    r.SheetsAcross = state.Pages.SheetsAcross;
    r.ScalePercent = state.DrawScale * 100.0;
    r.NonPrintingPages = nonPrintingPages(state.Pages);
    if (state.IsStatutoryList()) {
        r.CreatorBoxX = state.Pages.CreatorBoxOffset.x();
        r.CreatorBoxY = state.Pages.CreatorBoxOffset.y();
    }
    auto keepIfEdited = [](uint8_t flag, QString& text) {
        if (flag == 0)
            text.clear();
    };
    keepIfEdited(r.TitleEdited, r.Title);
    keepIfEdited(r.NoteEdited, r.Note);
    keepIfEdited(r.FooterEdited, r.Footer);
    keepIfEdited(r.DateEdited, r.Date);
    return r;
}

void copyPaperKeys(const std::vector<PaperKey>& keys, const PaperSettingData& from, PaperSettingData& to) {
    for (const PaperKey& k : keys)
        to.*k.member = from.*k.member;
}

// The paper as a diagram of the record's kind uses it. A statutory list is
// always horizontal on its preset paper; an explanation diagram keeps the
// certification field and the creator-block height it had.
void readPaper(const DataIniRecord& r, DiagramState& state) {
    PaperSettingData& p = state.PaperSetting;
    if (state.IsStatutoryList()) {
        SetDefaultPaperSetting(DiagramKind::StatutoryList, p);
        state.Direction = WritingDirection::Horizontal;
        copyPaperKeys(PaperKeys::StatutoryList, r.Paper, p);
        p.creatorHeight = r.Paper.creatorHeight;
    } else {
        state.Direction = r.Direction;
        p.paperCode = r.Paper.paperCode;
        p.orientation = r.Paper.orientation;
        // The margins are saved, so they are read back rather than reset.
        copyPaperKeys(PaperKeys::Explanation, r.Paper, p);
        p.legendPos = r.Paper.legendPos;
    }
}

} // namespace

QByteArray DataIniBytes(const QString& fromPath, const DiagramState& state, const DiagramFileData& data) {
    IniFile ini;
    try {
        if (!fromPath.isEmpty())
            ini = DataIni::Load(fromPath);
    } catch (const RuntimeError& e) {
        // A missing or damaged file has no lines worth keeping: the new file
        // starts clean. One that cannot be read stops the save.
        if (e.number() != BadSettings)
            throw;
    }
    DataIni::Write(toRecord(state, data), ini);
    return ini.toText().toUtf8();
}

QString NextDataFolderName(const QString& groupFolder) {
    const QFileInfo info(groupFolder);
    if (!info.isDir() || !info.isReadable())
        throw RuntimeError(ErrPathNotFound,
                           QStringLiteral("パスが見つかりません。") + QDir::toNativeSeparators(groupFolder));
    static const QRegularExpression pattern(QStringLiteral("^DATA([0-9]{4,})$"));
    QString greatest = QStringLiteral("0");
    const QStringList names = QDir(groupFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QString number = stripZeros(m.captured(1));
        if (greaterNumber(number, greatest))
            greatest = number;
    }
    return FolderNameAfter(greatest);
}

void WriteDataIni(const QString& iniPath, const DiagramState& state, const DiagramFileData& data) {
    FileOps::writeAtomically(iniPath, DataIniBytes(iniPath, state, data));
}

namespace {

// The page extents at the diagram's scale. A scale and sheet count whose
// pages the drawing cannot hold (a side or the page grid beyond 16 bits),
// or a statutory list's 作成者 block that cannot be placed on its page (its
// height and position beyond 16 bits together), make the settings unusable:
// the diagram is refused with a message that names them, before anything is
// drawn.
void setPageExtents(DiagramState& state) {
    PaperSettingData& p = state.PaperSetting;
    PageGrid trial;
    try {
        GetPaperExtents(p.paperCode, p.orientation, state.DrawScale, p.paperHeight, p.paperWidth);
        DgMakePageArea(trial, state.Direction, p.paperWidth, p.paperHeight, state.Pages.SheetsDown,
                       state.Pages.SheetsAcross);
    } catch (const RuntimeError&) {
        throw RuntimeError(BadSettings,
                           QStringLiteral("図面の設定 (%1) の用紙、縮尺または用紙枚数が範囲外です。").arg(IniFileName));
    }
    if (!state.IsStatutoryList())
        return;
    try {
        DgSetCreatorDefaultPos(trial, p, state.DrawScale);
        DgMarginInfoFromBottom(p, true); // 「以下余白」 stands above the block
    } catch (const RuntimeError&) {
        throw RuntimeError(BadSettings,
                           QStringLiteral("図面の設定 (%1) の作成者欄高さ (%2) または奥書位置 (%3) が範囲外です。")
                               .arg(IniFileName)
                               .arg(p.creatorHeight)
                               .arg(p.footerPos));
    }
}

// The error of a file that keeps the diagram of folderPath from opening:
// the diagram named (diagramName, or the folder's name when empty), what of
// it could not be read, then the cause.
RuntimeError cannotOpen(const QString& folderPath, const QString& diagramName, const QString& what,
                        const RuntimeError& cause) {
    const QString shown = diagramName.isEmpty() ? QDir(folderPath).dirName() : diagramName;
    return RuntimeError(cause.number(), QStringLiteral("図面「%1」の%2を読み込めないため、図面を開けません。\r\n%3")
                                            .arg(shown, what, cause.description()));
}

// Sets the diagram from its Data.ini record.
void applyDataIni(const DataIniRecord& r, DiagramState& state, DiagramFileData& data) {
    pairMembers(state, data, r, [](auto& mine, const auto& file) { mine = file; });
    data.DiagramVersion = r.Version;
    readPaper(r, state);

    PageGrid& pages = state.Pages;
    pages.SheetsDown = std::clamp<int16_t>(r.SheetsDown, 1, 3);
    pages.SheetsAcross = std::clamp<int16_t>(r.SheetsAcross, 1, 3);
    state.DrawScale = r.ScalePercent > 0 ? r.ScalePercent / 100.0 : 1.0;
    readNonPrintingPages(r.NonPrintingPages, pages);
    setPageExtents(state);

    if (!state.IsStatutoryList()) {
        state.OfferPersonID = 0;
    } else {
        pages.CreatorBoxOffset = QPointF(r.CreatorBoxX, r.CreatorBoxY);
        state.PrintSettingInfo.PrintCreator = 1;
    }
}

} // namespace

void ReadDataIni(const QString& iniPath, DiagramState& state, DiagramFileData& data) {
    applyDataIni(DataIni::Read(iniPath), state, data);
}

void ReadDrawing(const QString& folderPath, const QString& diagramName, CanvasDocument& document) {
    try {
        CanvasFile::load(QDir(folderPath).filePath(DrawingFileName), document);
    } catch (const RuntimeError& e) {
        throw cannotOpen(folderPath, diagramName, QStringLiteral("図面ファイル"), e);
    }
}

void ReadPersonDatabase(const QString& folderPath, int16_t version, CPerson& store, const CCalendar& calendar) {
    const QDir dir(folderPath);
    if (version == OlderVersion)
        store.ReadFromDB_old(dir.filePath(OlderPersonDbName), calendar);
    else
        store.ReadFromDB(dir.filePath(PersonDbName));
}

void ReadPersons(const QString& folderPath, int16_t version, const QString& diagramName, CPerson& store,
                 const CCalendar& calendar) {
    try {
        ReadPersonDatabase(folderPath, version, store, calendar);
    } catch (const RuntimeError& e) {
        // The database layer has logged the engine's own words.
        throw cannotOpen(folderPath, diagramName, QStringLiteral("人物データ"), e);
    }
}

bool LoadFromFolder(const QString& folderPath, DiagramState& state, DiagramFileData& data,
                    const QString& listedName) {
    const QDir dir(folderPath);
    const auto named = [&listedName](const QString& name) { return name.isEmpty() ? listedName : name; };
    try {
        DiagramFileData read;
        // Data.ini is read once, and first: a damaged file is refused before
        // the rest is read, and its version says which database to read.
        const QString iniPath = dir.filePath(IniFileName);
        DataIniRecord record;
        try {
            record = DataIni::Read(iniPath);
        } catch (const RuntimeError& e) {
            // The name the diagram lists show, where the file still gives it.
            DataIniRecord heading;
            DataIni::ReadHeading(iniPath, heading);
            throw cannotOpen(folderPath, named(heading.Name), SettingsWhat, e);
        }
        read.Memo = memoFromFile(readMemoFile(dir.filePath(MemoFileName)));
        ReadDrawing(folderPath, named(record.Name), state.Document);
        ReadPersons(folderPath, record.Version, named(record.Name), state.gclsPerson, state.gclsCalendar);
        state.PrintSettingInfo = PrintSettingInfoData();
        try {
            applyDataIni(record, state, read);
        } catch (const RuntimeError& e) {
            throw cannotOpen(folderPath, named(record.Name), SettingsWhat, e);
        }
        for (int i = 0; i < state.Document.layerCount(); ++i) {
            const QString name = state.Document.layer(i).name;
            state.Document.setLayerLocked(name, name == DgLayer::RelationLineDblBG || name == DgLayer::AttrText);
        }
        data = read;
        return true;
    } catch (const RuntimeError& e) {
        state.gclsPerson.InitData();
        state.Document.clear();
        ShowErrorBox(QStringLiteral("OpenData"), e);
        return false;
    }
}

} // namespace DiagramFolder
