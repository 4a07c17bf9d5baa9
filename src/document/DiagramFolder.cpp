#include "document/DiagramFolder.h"
#include "platform/core/VbText.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "drawing/DgCanvasNames.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasFile.h"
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
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>

namespace DiagramFolder {
namespace {

const QString SecData = QStringLiteral("Data");
const QString SecDiagram = QStringLiteral("Diagram");
const QString SecPrint = QStringLiteral("Print");
const QString SecInfoList = QStringLiteral("InfoList");
const QString SaveTitle = QStringLiteral("保存");

constexpr int ErrFileNotFound = 53;
constexpr int ErrPathFileAccess = 75;
constexpr int ErrPathNotFound = 76;

RuntimeError accessError(const QString& path) {
    return RuntimeError(ErrPathFileAccess,
                        QStringLiteral("ファイルに書き込めません。") + QDir::toNativeSeparators(path));
}

// Renames from onto to, replacing a file there (the last step of an atomic
// write). Throws 75 when it cannot.
void commitFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw accessError(to);
}

// Moves a finished folder to a name nobody holds; false with errno EEXIST or
// ENOTEMPTY when the name is taken.
bool renameNoReplace(const QString& from, const QString& to) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                       RENAME_NOREPLACE) == 0;
}

void removeFileIfPresent(const QString& path) {
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !info.isDir() && !QFile::remove(path))
        throw accessError(path);
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw accessError(path);
}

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

// One above the decimal digits, at least four digits wide.
QString folderNameAfter(const QString& digits) {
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

QString readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrPathFileAccess,
                           QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(path));
    return VbText::decodeLocalText(file.readAll());
}

// The memo box's text from Memo.txt: its lines joined, no final break.
QString memoFromFile(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QByteArray memoToFile(const QString& memo) {
    QString text = memo;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return (text + QStringLiteral("\r\n")).toUtf8();
}

int16_t readInt16(const IniFile& ini, const QString& section, const QString& key, int16_t defaultValue) {
    return static_cast<int16_t>(ini.getInteger(section, key, defaultValue, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
}

uint8_t readByte(const IniFile& ini, const QString& section, const QString& key) {
    return static_cast<uint8_t>(ini.getInteger(section, key, 0, 0, 255));
}

double readNumber(const IniFile& ini, const QString& section, const QString& key) {
    return ValDouble(ini.getString(section, key, QStringLiteral("0")));
}

// Sets every key in order into ini; throws 75 for a value the file cannot hold.
class KeyWriter {
public:
    KeyWriter(IniFile& ini, const QString& path) : m_ini(ini), m_path(path) {}
    void put(const QString& section, const QString& key, const QString& value) {
        if (!m_ini.setValue(section, key, value))
            throw RuntimeError(ErrPathFileAccess, QStringLiteral("設定値を書き込めません。") + key);
    }
    void put(const QString& section, const QString& key, int64_t value) {
        put(section, key, QString::number(value));
    }

private:
    IniFile& m_ini;
    QString m_path;
};

void writeDataIni(const QString& fromPath, const QString& toPath, const DiagramState& state,
                  const DiagramFileData& data) {
    bool ok = true;
    IniFile ini = IniFile::load(fromPath, &ok);
    if (!ok)
        throw RuntimeError(ErrPathFileAccess,
                           QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(fromPath));
    KeyWriter w(ini, toPath);
    const PaperSettingData& p = state.PaperSetting;
    const bool statutory = state.IsStatutoryList();
    w.put(SecData, QStringLiteral("Version"), CurrentVersion);
    w.put(SecData, QStringLiteral("図面種別"), state.DiagramType);
    w.put(SecData, QStringLiteral("名称"), data.DiagramName);
    w.put(SecData, QStringLiteral("名称カナ"), data.DiagramKana);
    w.put(SecData, QStringLiteral("状況"), data.DiagramStatus);
    w.put(SecDiagram, QStringLiteral("図面書式"), state.Direction);
    w.put(SecDiagram, QStringLiteral("用紙サイズ"), p.paperCode);
    w.put(SecDiagram, QStringLiteral("用紙方向"), p.orientation);
    w.put(SecDiagram, QStringLiteral("用紙枚数縦"), state.Pages.SheetsDown);
    w.put(SecDiagram, QStringLiteral("用紙枚数横"), state.Pages.SheetsAcross);
    w.put(SecDiagram, QStringLiteral("用紙余白左"), p.leftMargin);
    w.put(SecDiagram, QStringLiteral("用紙余白上"), p.topMargin);
    w.put(SecDiagram, QStringLiteral("用紙余白右"), p.rightMargin);
    w.put(SecDiagram, QStringLiteral("用紙余白下"), p.bottomMargin);
    w.put(SecDiagram, QStringLiteral("用紙余白認証欄"), p.certifyWidth);
    w.put(SecDiagram, QStringLiteral("表題位置"), p.titlePos);
    w.put(SecDiagram, QStringLiteral("奥書位置"), p.footerPos);
    w.put(SecDiagram, QStringLiteral("縮尺"), QString::number(state.DrawScale * 100.0, 'g', 15));
    w.put(SecDiagram, QStringLiteral("表題記載ページ"), state.Pages.TitlePageNo);
    w.put(SecDiagram, QStringLiteral("奥書記載ページ"), state.Pages.FooterPageNo);
    w.put(SecDiagram, QStringLiteral("非印刷ページ"), nonPrintingPages(state.Pages));
    auto edited = [](uint8_t flag, const QString& text) { return flag != 0 ? text : QString(); };
    if (!statutory) {
        const PrintSettingData& ps = data.PrintSetting;
        w.put(SecPrint, QStringLiteral("タイトル変更"), ps.TitleEdited);
        w.put(SecPrint, QStringLiteral("タイトル"), edited(ps.TitleEdited, ps.Title));
        w.put(SecPrint, QStringLiteral("補足変更"), ps.NoteEdited);
        w.put(SecPrint, QStringLiteral("補足"), edited(ps.NoteEdited, ps.Note));
        w.put(SecPrint, QStringLiteral("奥書変更"), ps.FooterEdited);
        w.put(SecPrint, QStringLiteral("奥書"), edited(ps.FooterEdited, ps.Footer));
        w.put(SecPrint, QStringLiteral("凡例位置"), p.legendPos);
    } else {
        const PrintSettingInfoData& pi = data.PrintSettingInfo;
        QString address = pi.CreatorAddr;
        address.remove(u'\r');
        address.replace(u'\n', u'\\');
        w.put(SecPrint, QStringLiteral("タイトル変更"), pi.TitleEdited);
        w.put(SecPrint, QStringLiteral("タイトル"), edited(pi.TitleEdited, pi.Title));
        w.put(SecPrint, QStringLiteral("作成日変更"), pi.DateEdited);
        w.put(SecPrint, QStringLiteral("作成日"), edited(pi.DateEdited, pi.Date));
        w.put(SecPrint, QStringLiteral("作成者住所種別"), pi.CreatorAddrType);
        w.put(SecPrint, QStringLiteral("作成者住所"), address);
        w.put(SecPrint, QStringLiteral("作成者氏名"), pi.CreatorName);
        w.put(SecInfoList, QStringLiteral("申出人ID"),
              state.OfferPersonID > 0 ? QString::number(state.OfferPersonID) : QString());
        w.put(SecInfoList, QStringLiteral("申出人氏名"), pi.OfferPersonName);
        w.put(SecInfoList, QStringLiteral("作成者欄X"), QString::number(state.Pages.CreatorBoxOffset.x(), 'f', 3));
        w.put(SecInfoList, QStringLiteral("作成者欄Y"), QString::number(state.Pages.CreatorBoxOffset.y(), 'f', 3));
        w.put(SecInfoList, QStringLiteral("作成者欄高さ"), p.creatorHeight);
        w.put(SecInfoList, QStringLiteral("作成者欄縦位置"), pi.CreatorVAlign);
        w.put(SecInfoList, QStringLiteral("凡例位置"), p.legendPos);
    }
    if (!ini.save(toPath))
        throw accessError(toPath);
}

void readPaper(const IniFile& ini, DiagramState& state) {
    PaperSettingData& p = state.PaperSetting;
    if (state.IsStatutoryList()) {
        SetDefaultPaperSetting(DiagramKind::StatutoryList, p);
        state.Direction = WritingDirection::Horizontal;
        if (readInt16(ini, SecDiagram, QStringLiteral("用紙余白認証欄"), -1) >= 0) {
            p.leftMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白左"), 10);
            p.topMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白上"), 31);
            p.rightMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白右"), 10);
            p.bottomMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白下"), 20);
            p.certifyWidth = readInt16(ini, SecDiagram, QStringLiteral("用紙余白認証欄"), 50);
            p.titlePos = readInt16(ini, SecDiagram, QStringLiteral("表題位置"), 15);
            p.footerPos = readInt16(ini, SecDiagram, QStringLiteral("奥書位置"), 15);
        }
    } else {
        state.Direction = readInt16(ini, SecDiagram, QStringLiteral("図面書式"), 0);
        p.paperCode = readInt16(ini, SecDiagram, QStringLiteral("用紙サイズ"), 14);
        p.orientation = readInt16(ini, SecDiagram, QStringLiteral("用紙方向"), 1);
        // The margins are saved, so they are read back rather than reset.
        p.leftMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白左"), 10);
        p.topMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白上"), 10);
        p.rightMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白右"), 10);
        p.bottomMargin = readInt16(ini, SecDiagram, QStringLiteral("用紙余白下"), 10);
        p.titlePos = readInt16(ini, SecDiagram, QStringLiteral("表題位置"), 15);
        p.footerPos = readInt16(ini, SecDiagram, QStringLiteral("奥書位置"), 15);
    }
}

} // namespace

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
    return folderNameAfter(greatest);
}

void WriteDataIni(const QString& iniPath, const DiagramState& state, const DiagramFileData& data) {
    writeDataIni(iniPath, iniPath, state, data);
}

void ReadDataIni(const QString& iniPath, DiagramState& state, DiagramFileData& data) {
    bool ok = true;
    const IniFile ini = IniFile::load(iniPath, &ok);
    if (!ok)
        throw RuntimeError(ErrPathFileAccess,
                           QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(iniPath));
    data.DiagramVersion = readInt16(ini, SecData, QStringLiteral("Version"), CurrentVersion);
    state.DiagramType = readInt16(ini, SecData, QStringLiteral("図面種別"), DiagramKind::Explanation);
    data.DiagramName = ini.getString(SecData, QStringLiteral("名称"), QString());
    data.DiagramKana = ini.getString(SecData, QStringLiteral("名称カナ"), QString());
    data.DiagramStatus = readInt16(ini, SecData, QStringLiteral("状況"), 0);
    readPaper(ini, state);

    PageGrid& pages = state.Pages;
    pages.SheetsDown = std::clamp<int16_t>(readInt16(ini, SecDiagram, QStringLiteral("用紙枚数縦"), 1), 1, 3);
    pages.SheetsAcross = std::clamp<int16_t>(readInt16(ini, SecDiagram, QStringLiteral("用紙枚数横"), 1), 1, 3);
    const int32_t scale = ini.getInteger(SecDiagram, QStringLiteral("縮尺"), 100);
    state.DrawScale = scale > 0 ? scale / 100.0 : 1.0;
    pages.TitlePageNo = readInt16(ini, SecDiagram, QStringLiteral("表題記載ページ"), 1);
    pages.FooterPageNo = readInt16(ini, SecDiagram, QStringLiteral("奥書記載ページ"), 1);
    readNonPrintingPages(ini.getString(SecDiagram, QStringLiteral("非印刷ページ"), QString()), pages);

    PaperSettingData& p = state.PaperSetting;
    int16_t longSide = 297;
    int16_t shortSide = 210;
    state.gclsMaterial.GetPaperSizeByCode(p.paperCode, longSide, shortSide);
    const bool portrait = p.orientation == 1;
    // nearbyint rounds a half to the even neighbour.
    p.paperHeight = static_cast<int16_t>(std::nearbyint((portrait ? longSide : shortSide) / state.DrawScale));
    p.paperWidth = static_cast<int16_t>(std::nearbyint((portrait ? shortSide : longSide) / state.DrawScale));

    if (!state.IsStatutoryList()) {
        PrintSettingData& ps = data.PrintSetting;
        ps.TitleEdited = readByte(ini, SecPrint, QStringLiteral("タイトル変更"));
        ps.Title = ini.getString(SecPrint, QStringLiteral("タイトル"), QString());
        ps.NoteEdited = readByte(ini, SecPrint, QStringLiteral("補足変更"));
        ps.Note = ini.getString(SecPrint, QStringLiteral("補足"), QString());
        ps.FooterEdited = readByte(ini, SecPrint, QStringLiteral("奥書変更"));
        ps.Footer = ini.getString(SecPrint, QStringLiteral("奥書"), QString());
        p.legendPos = static_cast<uint8_t>(ValLong(ini.getString(SecPrint, QStringLiteral("凡例位置"), QStringLiteral("0"))));
        state.OfferPersonID = 0;
    } else {
        PrintSettingInfoData& pi = data.PrintSettingInfo;
        pi.TitleEdited = readByte(ini, SecPrint, QStringLiteral("タイトル変更"));
        pi.Title = ini.getString(SecPrint, QStringLiteral("タイトル"), QString());
        pi.DateEdited = readByte(ini, SecPrint, QStringLiteral("作成日変更"));
        pi.Date = ini.getString(SecPrint, QStringLiteral("作成日"), QString());
        pi.CreatorAddrType = readByte(ini, SecPrint, QStringLiteral("作成者住所種別"));
        pi.CreatorAddr = ini.getString(SecPrint, QStringLiteral("作成者住所"), QString()).replace(u'\\', u'\n');
        pi.CreatorName = ini.getString(SecPrint, QStringLiteral("作成者氏名"), QString());
        state.OfferPersonID = ini.getInteger(SecInfoList, QStringLiteral("申出人ID"), 0);
        pi.OfferPersonName = ini.getString(SecInfoList, QStringLiteral("申出人氏名"), QString());
        state.Pages.CreatorBoxOffset = QPointF(readNumber(ini, SecInfoList, QStringLiteral("作成者欄X")),
                                        readNumber(ini, SecInfoList, QStringLiteral("作成者欄Y")));
        pi.PrintCreator = 1;
        p.creatorHeight = readInt16(ini, SecInfoList, QStringLiteral("作成者欄高さ"), 22);
        pi.CreatorVAlign = readInt16(ini, SecInfoList, QStringLiteral("作成者欄縦位置"), 0);
    }
}

bool SaveToFolder(const QString& folderPath, DiagramState& state, const DiagramFileData& data,
                  bool blnWritePersons) {
    const QDir dir(folderPath);
    const QString iniPath = dir.filePath(IniFileName);
    const QString drawingPath = dir.filePath(DrawingFileName);
    const QString memoPath = dir.filePath(MemoFileName);
    const QStringList temps = {drawingPath + TempSuffix, memoPath + TempSuffix, iniPath + TempSuffix};
    auto removeTemps = [&temps] {
        for (const QString& t : temps) {
            const QFileInfo info(t);
            if (info.isFile() || info.isSymLink())
                QFile::remove(t);
        }
    };
    try {
        removeTemps();
        try {
            CanvasFile::save(state.Document, temps[0]);
        } catch (const RuntimeError&) {
            removeTemps();
            MsgBox(QStringLiteral("図面の保存に失敗しました。"), MsgButtons::OK, MsgIcon::Critical, SaveTitle);
            return false;
        }
        if (!data.Memo.isEmpty())
            writeWholeFile(temps[1], memoToFile(data.Memo));
        writeDataIni(iniPath, temps[2], state, data);
        if (blnWritePersons && !state.gclsPerson.SaveToDB(dir.filePath(PersonDbName))) {
            removeTemps();
            MsgBox(QStringLiteral("人物情報の保存に失敗しました。"), MsgButtons::OK, MsgIcon::Critical, SaveTitle);
            return false;
        }
        commitFile(temps[0], drawingPath);
        if (data.Memo.isEmpty())
            removeFileIfPresent(memoPath);
        else
            commitFile(temps[1], memoPath);
        commitFile(temps[2], iniPath);
    } catch (const RuntimeError& e) {
        removeTemps();
        ShowErrorBox(QStringLiteral("SaveData"), e);
        return false;
    }
    return true;
}

QString SaveToNewFolder(const QString& groupFolder, DiagramState& state, const DiagramFileData& data) {
    try {
        QString name = NextDataFolderName(groupFolder);
        const QString parent = QFileInfo(QDir::cleanPath(groupFolder)).absolutePath();
        QTemporaryDir aside(QDir(parent).filePath(QStringLiteral(".newdiagram-XXXXXX")));
        if (!aside.isValid())
            throw accessError(parent);
        const QString dbPath = QDir(aside.path()).filePath(PersonDbName);
        const QString templatePath = QDir(MaterialFolder()).filePath(PersonDbName);
        if (!QFile::copy(templatePath, dbPath))
            throw RuntimeError(ErrFileNotFound, QStringLiteral("ファイルが見つかりません。") +
                                                    QDir::toNativeSeparators(templatePath));
        // An installed template may be read-only; its copy is the diagram's own.
        QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!SaveToFolder(aside.path(), state, data, true))
            return QString();
        // Never into an existing folder: another diagram may hold the number.
        for (;;) {
            if (renameNoReplace(aside.path(), QDir(groupFolder).filePath(name))) {
                aside.setAutoRemove(false);
                return name;
            }
            if (errno != EEXIST && errno != ENOTEMPTY)
                throw accessError(QDir(groupFolder).filePath(name));
            name = folderNameAfter(name.mid(4));
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SaveData"), e);
        return QString();
    }
}

bool LoadFromFolder(const QString& folderPath, DiagramState& state, DiagramFileData& data) {
    const QDir dir(folderPath);
    try {
        DiagramFileData read;
        const QString iniPath = dir.filePath(IniFileName);
        if (Ini::getInteger(iniPath, SecData, QStringLiteral("Version"), CurrentVersion) == OlderVersion)
            throw RuntimeError(ErrPathFileAccess,
                               QStringLiteral("旧形式の図面の読み込みには、まだ対応していません。"));
        const QString memoPath = dir.filePath(MemoFileName);
        if (QFileInfo::exists(memoPath))
            read.Memo = memoFromFile(readTextFile(memoPath));
        CanvasFile::load(dir.filePath(DrawingFileName), state.Document);
        if (!state.gclsPerson.LoadFromDB(dir.filePath(PersonDbName))) {
            state.Document.clear();
            return false;
        }
        ReadDataIni(iniPath, state, read);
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
