/*
 * Converts the settings document of a diagram folder to and from a DataIniRecord by walking one
 * ordered table of keys. Each row names a section, a key, the diagram kinds that hold it, a text
 * form and the member it fills, so reading and writing share the same list. Loading from a path
 * first refuses unreadable or garbled files, then parses, then fills the record row by row.
 * Writing changes only the in-memory document, which the caller must save; renaming a diagram is
 * the exception and saves by itself.
 */
#include "document/DataIni.h"

#include "common/modQuorvane_text.h"
#include "document/PaperKeys.h"
#include "drawing/DiagramState.h"
#include "platform/core/RegularFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

namespace {

constexpr int ErrPathFileAccess = 75;
constexpr int BadFile = 321;

// Which diagram kinds hold a key.
enum class Kinds { Both, Explanation, StatutoryList };

// How a value is written and read back.
enum class Form {
    Int16,      // a 16-bit number
    Byte,       // 0 to 255
    Legend,     // written as a number, read as a rounded number of any form, kept in 8 bits
    Id,         // a 32-bit number, written empty when not above 0
    Text,       // as it is
    Lines,      // lines joined by "\" in the file
    Percent,    // up to 15 significant digits written, the whole-number part read
    Fixed3,     // three decimals written, any decimal number read
    PaperBlock, // the margins and positions of PaperKeys::StatutoryList
};

using R = DataIniRecord;
using P = PaperSettingData;
using IntMember = std::variant<int16_t R::*, uint8_t R::*, int32_t R::*, int16_t P::*, uint8_t P::*>;

// One key of the file. The form decides which member pointer is used: Text and Lines use text,
// Percent and Fixed3 use number, the numeric forms use integer. The pointers are followed without
// a check, so a row's form and its member must match.
struct Row {
    const char* section;
    const char* key;
    Kinds kinds;
    Form form;
    // Left alone, this is a null pointer to a 16-bit record member. Text and number rows therefore
    // never compare equal to a real member when ReadHeading searches for the direction row.
    IntMember integer{};
    QString R::*text = nullptr;
    double R::*number = nullptr;
    // Used when the key is missing, or when a bounded number is out of range. Text rows ignore it
    // and default to an empty string.
    int32_t defaultValue = 0;
};

Row integerRow(const char* section, const char* key, Kinds kinds, Form form, IntMember member, int32_t def) {
    Row row{section, key, kinds, form};
    row.integer = member;
    row.defaultValue = def;
    return row;
}
Row textRow(const char* section, const char* key, Kinds kinds, Form form, QString R::*member) {
    Row row{section, key, kinds, form};
    row.text = member;
    return row;
}
Row numberRow(const char* section, const char* key, Kinds kinds, Form form, double R::*member, int32_t def) {
    Row row{section, key, kinds, form};
    row.number = member;
    row.defaultValue = def;
    return row;
}

const char* const Data = "Data";
const char* const Diagram = "Diagram";
const char* const Print = "Print";
const char* const InfoList = "InfoList";
const char* const NameKey = "名称";
const char* const KanaKey = "名称カナ";

// Every key in the order the file is written.
const std::vector<Row>& keyTable() {
    constexpr Kinds Both = Kinds::Both;
    constexpr Kinds Expl = Kinds::Explanation;
    constexpr Kinds Stat = Kinds::StatutoryList;
    // Built once, on first use. The order matters for reading as well as writing: 図面種別 must stay
    // ahead of every row limited to one kind. 凡例位置 is listed twice, in different sections, but
    // both rows fill legendPos and a given kind holds just one of them.
    static const std::vector<Row> rows = {
        integerRow(Data, "Version", Both, Form::Int16, &R::Version, 110),
        integerRow(Data, "図面種別", Both, Form::Int16, &R::DiagramType, 0),
        textRow(Data, NameKey, Both, Form::Text, &R::Name),
        textRow(Data, KanaKey, Both, Form::Text, &R::Kana),
        integerRow(Data, "状況", Both, Form::Int16, &R::Status, 0),
        integerRow(Diagram, "図面書式", Both, Form::Int16, &R::Direction, 0),
        integerRow(Diagram, "用紙サイズ", Both, Form::Int16, &P::paperCode, 14),
        integerRow(Diagram, "用紙方向", Both, Form::Int16, &P::orientation, 1),
        integerRow(Diagram, "用紙枚数縦", Both, Form::Int16, &R::SheetsDown, 1),
        integerRow(Diagram, "用紙枚数横", Both, Form::Int16, &R::SheetsAcross, 1),
        Row{Diagram, nullptr, Both, Form::PaperBlock},
        numberRow(Diagram, "縮尺", Both, Form::Percent, &R::ScalePercent, 100),
        integerRow(Diagram, "表題記載ページ", Both, Form::Int16, &R::TitlePageNo, 1),
        integerRow(Diagram, "奥書記載ページ", Both, Form::Int16, &R::FooterPageNo, 1),
        textRow(Diagram, "非印刷ページ", Both, Form::Text, &R::NonPrintingPages),
        integerRow(Print, "タイトル変更", Both, Form::Byte, &R::TitleEdited, 0),
        textRow(Print, "タイトル", Both, Form::Text, &R::Title),
        integerRow(Print, "補足変更", Expl, Form::Byte, &R::NoteEdited, 0),
        textRow(Print, "補足", Expl, Form::Text, &R::Note),
        integerRow(Print, "奥書変更", Expl, Form::Byte, &R::FooterEdited, 0),
        textRow(Print, "奥書", Expl, Form::Text, &R::Footer),
        integerRow(Print, "凡例位置", Expl, Form::Legend, &P::legendPos, 0),
        integerRow(Print, "作成日変更", Stat, Form::Byte, &R::DateEdited, 0),
        textRow(Print, "作成日", Stat, Form::Text, &R::Date),
        integerRow(Print, "作成者住所種別", Stat, Form::Byte, &R::CreatorAddrType, 0),
        textRow(Print, "作成者住所", Stat, Form::Lines, &R::CreatorAddr),
        textRow(Print, "作成者氏名", Stat, Form::Text, &R::CreatorName),
        integerRow(InfoList, "申出人ID", Stat, Form::Id, &R::OfferPersonID, 0),
        textRow(InfoList, "申出人氏名", Stat, Form::Text, &R::OfferPersonName),
        numberRow(InfoList, "作成者欄X", Stat, Form::Fixed3, &R::CreatorBoxX, 0),
        numberRow(InfoList, "作成者欄Y", Stat, Form::Fixed3, &R::CreatorBoxY, 0),
        integerRow(InfoList, "作成者欄高さ", Stat, Form::Int16, &P::creatorHeight, 22),
        integerRow(InfoList, "作成者欄縦位置", Stat, Form::Int16, &R::CreatorVAlign, 0),
        integerRow(InfoList, "凡例位置", Stat, Form::Legend, &P::legendPos, 0),
    };
    return rows;
}

// For a row limited to one kind, the two truth values must agree: an Explanation row gives false
// == false for an explanation diagram and so is held, but false == true for a statutory list and
// is skipped.
bool holds(Kinds kinds, bool statutory) {
    return kinds == Kinds::Both || (kinds == Kinds::StatutoryList) == statutory;
}

// These four overloads let the visitors below treat all integer members alike: a pointer into the
// record is applied directly, a pointer into the paper settings goes through record.Paper. The
// const pair serves writing.
template <class T> T& fieldOf(R& record, T R::*member) {
    return record.*member;
}
template <class T> T& fieldOf(R& record, T P::*member) {
    return record.Paper.*member;
}
template <class T> const T& fieldOf(const R& record, T R::*member) {
    return record.*member;
}
template <class T> const T& fieldOf(const R& record, T P::*member) {
    return record.Paper.*member;
}

int64_t integerOf(const R& record, const IntMember& member) {
    return std::visit([&record](auto m) { return static_cast<int64_t>(fieldOf(record, m)); }, member);
}

// Narrows the value to the width of the target member without checking it, so the caller must
// already have limited the range or want the low bits.
void setInteger(R& record, const IntMember& member, int64_t value) {
    std::visit(
        [&record, value](auto m) {
            auto& field = fieldOf(record, m);
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        },
        member);
}

QString fileText(const Row& row, const R& record) {
    switch (row.form) {
    // An id of 0 or -5 gives an empty value, while 12 gives "12".
    case Form::Id: {
        const int64_t id = integerOf(record, row.integer);
        return id > 0 ? QString::number(id) : QString();
    }
    case Form::Text:
        return record.*row.text;
    // A value has to fit on one line of the file, so "A\r\nB" is written as "A\B" and comes back
    // as "A\nB".
    case Form::Lines: {
        QString lines = record.*row.text;
        lines.remove(u'\r');
        return lines.replace(u'\n', u'\\');
    }
    case Form::Percent:
        return QString::number(record.*row.number, 'g', 15);
    // Always three decimals, so 12.34567 becomes "12.346" and 0 becomes "0.000".
    case Form::Fixed3:
        return QString::number(record.*row.number, 'f', 3);
    // Reached by Int16, Byte and Legend. A PaperBlock row has no key or member of its own, and
    // Write handles it before calling this function.
    default:
        return QString::number(integerOf(record, row.integer));
    }
}

void readRow(const Row& row, const IniFile& ini, R& record) {
    const QString section = QString::fromUtf8(row.section);
    const QString key = QString::fromUtf8(row.key);
    switch (row.form) {
    // The limits make a number too large for the member read as the default instead of being cut:
    // 40000 for 用紙枚数縦 gives 1, not a negative count.
    case Form::Int16:
        setInteger(record, row.integer,
                   ini.getInteger(section, key, row.defaultValue, std::numeric_limits<int16_t>::min(),
                                  std::numeric_limits<int16_t>::max()));
        break;
    case Form::Byte:
        setInteger(record, row.integer, ini.getInteger(section, key, row.defaultValue, 0, 255));
        break;
    case Form::Id:
        setInteger(record, row.integer, ini.getInteger(section, key, row.defaultValue));
        break;
    // Unlike the bounded forms, a large value is not replaced by the default: 300 is kept as 44
    // (300 - 256).
    case Form::Legend:
        // Any number the file holds, rounded; kept in the low 8 bits.
        setInteger(record, row.integer,
                   static_cast<uint8_t>(ValLong(ini.getString(section, key, QString::number(row.defaultValue)))));
        break;
    case Form::Text:
        record.*row.text = ini.getString(section, key, QString());
        break;
    case Form::Lines:
        record.*row.text = ini.getString(section, key, QString()).replace(u'\\', u'\n');
        break;
    // Reading is coarser than writing: 87.5 is stored as "87.5" but read back as 87.
    case Form::Percent:
        record.*row.number = ini.getInteger(section, key, row.defaultValue);
        break;
    // The default is turned into text first, so a missing key and a stored number pass through the
    // same conversion.
    case Form::Fixed3:
        record.*row.number = ValDouble(ini.getString(section, key, QString::number(row.defaultValue)));
        break;
    case Form::PaperBlock:
        if (!record.IsStatutoryList()) {
            ReadPaperKeys(ini, section, PaperKeys::Explanation, record.Paper);
            break;
        }
        // A statutory list saved without its certification field keeps the
        // list's preset for the whole block.
        {
            // The preset is laid down first and overwritten only if the file qualifies. Just the
            // members in the key list are copied, so paper members outside it, read by earlier
            // rows, keep their values.
            PaperSettingData preset;
            SetDefaultPaperSetting(DiagramKind::StatutoryList, preset);
            for (const PaperKey& k : PaperKeys::StatutoryList)
                record.Paper.*k.member = preset.*k.member;
            // The list must keep its certifyWidth entry, because the search result is dereferenced
            // directly.
            const PaperKey& certify = *std::find_if(PaperKeys::StatutoryList.begin(), PaperKeys::StatutoryList.end(),
                                                    [](const PaperKey& k) { return k.member == &P::certifyWidth; });
            // The default of -1 makes a missing field, or one beyond 16 bits, fail the test just
            // as a stored negative number does; a stored 0 passes and the whole block is read.
            if (ini.getInteger(section, QString::fromUtf8(certify.key), -1, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max()) >= 0)
                ReadPaperKeys(ini, section, PaperKeys::StatutoryList, record.Paper);
        }
        break;
    }
}

// A number the diagram cannot be read with, by its key and its text.
RuntimeError outOfRange(const Row& row, const IniFile& ini) {
    const QString key = QString::fromUtf8(row.key);
    // Both texts are inserted by one arg call, so a "%1" or "%2" inside the file's own value is
    // shown as it stands and not replaced.
    return RuntimeError(BadFile, QStringLiteral("図面の設定 (Data.ini) の%1 (%2) が範囲外です。")
                                     .arg(key, ini.getString(QString::fromUtf8(row.section), key, QString())));
}

RuntimeError damaged() {
    return RuntimeError(BadFile, QStringLiteral("図面の設定ファイル (Data.ini) が壊れています。"));
}

void setKey(IniFile& ini, const QString& section, const QString& key, const QString& value) {
    if (!ini.setValue(section, key, value))
        throw RuntimeError(ErrPathFileAccess, QStringLiteral("設定値を書き込めません。") + key);
}

} // namespace

bool DataIniRecord::IsStatutoryList() const {
    return DiagramType == DiagramKind::StatutoryList;
}

// Repeats the defaults of the table rows for paper code, orientation and creator height, so a
// change to either place must be made in both.
PaperSettingData DataIniRecord::defaultPaper() {
    PaperSettingData p;
    p.paperCode = 14;
    p.orientation = 1;
    p.topMargin = p.bottomMargin = p.leftMargin = p.rightMargin = 10;
    p.titlePos = p.footerPos = 15;
    p.creatorHeight = 22;
    return p;
}

namespace DataIni {

DataIniRecord Read(const IniFile& ini) {
    DataIniRecord record;
    // 図面種別 comes before every key that depends on the kind.
    for (const Row& row : keyTable()) {
        // Asked again for each row because the kind changes during the loop: the record starts as
        // an explanation diagram until 図面種別 is read.
        if (!holds(row.kinds, record.IsStatutoryList()))
            continue;
        try {
            readRow(row, ini, record);
        } catch (const RuntimeError&) {
            // Replaces the conversion's own error, which does not know the key, with one that
            // shows the key and its text.
            throw outOfRange(row, ini);
        }
    }
    return record;
}

bool LooksDamaged(const IniFile& ini) {
    if (!ini.readAsCodePage())
        return false;
    // Read as the older code page: a file really written in it shows its
    // Japanese keys; a UTF-8 file with a broken byte shows only garbled ones.
    for (const Row& row : keyTable()) {
        const QString key = QString::fromUtf8(row.key);
        // The paper block row has no key, which gives an empty string; that counts as ASCII here,
        // so the row is skipped and proves nothing about the encoding.
        const bool ascii = std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii && ini.value(QString::fromLatin1(row.section), key))
            return false;
    }
    return true;
}

IniFile Load(const QString& path) {
    QByteArray bytes;
    switch (RegularFile::read(path, IniFile::MaxFileBytes, bytes)) {
    case RegularFile::Status::Read:
        break;
    case RegularFile::Status::Unreadable:
        throw RuntimeError(ErrPathFileAccess,
                           QStringLiteral("ファイルを読み込めません。") + QDir::toNativeSeparators(path));
    case RegularFile::Status::Missing:
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        throw damaged();
    }
    IniFile ini = IniFile::fromBytes(bytes);
    // Checked after parsing, since the encoding used and the keys found are known only then. Every
    // function here that takes a path loads through this one and so gets the same refusals.
    if (LooksDamaged(ini))
        throw damaged();
    return ini;
}

DataIniRecord Read(const QString& path) {
    return Read(Load(path));
}

DataIniRecord ReadHeading(const IniFile& ini) {
    DataIniRecord record;
    // No check of the kind is needed, as the rows picked here belong to both kinds.
    for (const Row& row : keyTable())
        if (qstrcmp(row.section, Data) == 0 || row.integer == IntMember(&R::Direction))
            readRow(row, ini, record);
    return record;
}

bool ReadHeading(const QString& path, DataIniRecord& heading) {
    try {
        heading = ReadHeading(Load(path));
        return true;
    } catch (const RuntimeError&) {
        // Load may throw before the assignment, so without this reset the caller would keep the
        // heading of a previously read diagram.
        heading = DataIniRecord();
        return false;
    }
}

// If a value is refused midway, the keys before it are already changed in ini, so a caller that
// catches the error should not save that document.
void Write(const DataIniRecord& record, IniFile& ini) {
    const bool statutory = record.IsStatutoryList();
    for (const Row& row : keyTable()) {
        if (!holds(row.kinds, statutory))
            continue;
        const QString section = QString::fromUtf8(row.section);
        // Both kinds write the statutory list's keys, so an explanation diagram's file also gets
        // 用紙余白認証欄, though reading that kind ignores it.
        if (row.form == Form::PaperBlock) {
            for (const PaperKey& k : PaperKeys::StatutoryList)
                setKey(ini, section, QString::fromUtf8(k.key), QString::number(record.Paper.*k.member));
            continue;
        }
        setKey(ini, section, QString::fromUtf8(row.key), fileText(row, record));
    }
}

bool WriteName(const QString& path, const QString& name, const QString& kana) {
    IniFile ini;
    try {
        ini = Load(path);
    } catch (const RuntimeError&) {
        return false; // a damaged file is not given a name it could never show
    }
    const QString section = QString::fromUtf8(Data);
    // The chain stops at the first failure, so the file is saved only when both names were
    // accepted.
    return ini.setValue(section, QString::fromUtf8(NameKey), name) &&
           ini.setValue(section, QString::fromUtf8(KanaKey), kana) && ini.save(path);
}

} // namespace DataIni
