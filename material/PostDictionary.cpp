/*
 * Turns two postal-code dictionaries into the rows of two database tables. DecodeDictionary makes
 * text of the bytes, BuildPostTables parses and splits that text, and WritePostTables inserts the
 * result. The municipality names and codes come from the area dictionary alone, and office
 * addresses are then matched against them, so the areas have to be worked through first. A line
 * that cannot be used raises PostDataError, and then no rows are returned at all.
 */
#include "PostDictionary.h"

#include "platform/db/Database.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace {

// One address of a dictionary line.
struct Entry {
    QString postNo;
    QString text;
    int line = 0; // from 1
};

QString lineKey(const QString& postNo, int line) {
    return postNo + QStringLiteral("%1").arg(line, 6, 10, QLatin1Char('0'));
}

// Accepts ASCII digits only; QChar::isDigit would also let full-width digits through.
bool isPostNo(const QString& text) {
    return text.size() == 7 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The addresses of a dictionary's entries, in file order.
std::vector<Entry> readEntries(const QString& dictionary, const QString& name) {
    std::vector<Entry> entries;
    int lineNo = 0;
    for (QStringView line : QStringView(dictionary).split(QLatin1Char('\n'))) {
        ++lineNo;
        // With Windows line ends the split leaves a carriage return, which would make the test for
        // the closing slash fail.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // A line shorter than seven characters gives a shorter string here, which isPostNo then
        // refuses.
        const QString postNo = line.left(7).toString();
        if (!isPostNo(postNo) || !line.mid(7).startsWith(QLatin1String(" /")) || !line.endsWith(QLatin1Char('/')))
            throw PostDataError(QStringLiteral("%1 line %2 is not an entry").arg(name).arg(lineNo));
        // Skips the seven digits, the space and the first slash, and leaves out the closing slash.
        // For "0010000 /A/B/", 13 characters long, this takes 3 characters from position 9, "A/B",
        // and so makes two entries with the same code and line.
        for (QStringView text : line.mid(9, line.size() - 10).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            entries.push_back(Entry{postNo, text.toString(), lineNo});
    }
    if (entries.empty())
        throw PostDataError(QStringLiteral("%1 holds no entry").arg(name));
    return entries;
}

bool endsAsMunicipality(const QString& rest) {
    if (rest.isEmpty())
        return false;
    const QChar last = rest.back();
    return last == u'市' || last == u'区' || last == u'町' || last == u'村';
}

// The known municipality names of each prefecture.
class Municipalities {
public:
    // Makes one set per prefecture. The index passed to the methods is not checked, so it must be
    // one that splitPrefecture returned.
    Municipalities() : m_names(PrefectureNames().size()) {}

    void add(int prefIndex, const QString& name) {
        m_names[size_t(prefIndex)].insert(name);
        // The longest length is kept over all prefectures together; longestPrefix needs it only as
        // an upper bound.
        m_longest = std::max(m_longest, int(name.size()));
    }
    // The longest known name that rest begins with; empty when none does.
    QString longestPrefix(int prefIndex, const QString& rest) const {
        const QSet<QString>& names = m_names[size_t(prefIndex)];
        // Tries the longest possible head first, so the first hit is the longest name. With 札幌市
        // and 札幌市中央区 both known, 札幌市中央区北一条 gives 札幌市中央区.
        for (int n = std::min(m_longest, int(rest.size())); n > 0; --n) {
            const QString head = rest.left(n);
            if (names.contains(head))
                return head;
        }
        return QString();
    }

private:
    std::vector<QSet<QString>> m_names;
    int m_longest = 0;
};

// The prefecture an address begins with (index into PrefectureNames) and the
// rest after it.
int splitPrefecture(const Entry& entry, const QString& address, const QString& name, QString& rest) {
    const QStringList& prefs = PrefectureNames();
    for (int i = 0; i < prefs.size(); ++i) {
        // No prefecture's name begins another's, so the first match is the only one. The rest is
        // empty when the address is the prefecture alone.
        if (address.startsWith(prefs[i])) {
            rest = address.mid(prefs[i].size());
            return i;
        }
    }
    throw PostDataError(
        QStringLiteral("%1 line %2: %3 begins with no prefecture").arg(name).arg(entry.line).arg(address));
}

} // namespace

const QStringList& PrefectureNames() {
    // The order is part of the data, since index + 1 becomes the prefecture number and the
    // thousands of the municipality codes: 東京都 at index 12 gets 13.
    static const QStringList names = QStringLiteral(
        "北海道 青森県 岩手県 宮城県 秋田県 山形県 福島県 茨城県 栃木県 群馬県 埼玉県 千葉県 東京都 神奈川県 "
        "新潟県 富山県 石川県 福井県 山梨県 長野県 岐阜県 静岡県 愛知県 三重県 滋賀県 京都府 大阪府 兵庫県 "
        "奈良県 和歌山県 鳥取県 島根県 岡山県 広島県 山口県 徳島県 香川県 愛媛県 高知県 福岡県 佐賀県 "
        "長崎県 熊本県 大分県 宮崎県 鹿児島県 沖縄県")
                                         .split(QLatin1Char(' '));
    return names;
}

QString DecodeDictionary(const QByteArray& bytes, const QString& name) {
    QStringDecoder decode("EUC-JP");
    // Whether Qt knows EUC-JP depends on how it was built, so the decoder may not be available at
    // run time.
    if (!decode.isValid())
        throw PostDataError(QStringLiteral("no EUC-JP decoder"));
    // The type must be QString: the conversion runs on assignment to it, and hasError tells
    // something only after that.
    QString text = decode(bytes);
    if (decode.hasError())
        throw PostDataError(QStringLiteral("%1 is not EUC-JP text").arg(name));
    return text;
}

QString TownOfMunicipality(const QString& city) {
    // Needs at least one character before 郡 and two after it. In 石狩郡当別町 it stands at index 2 and
    // the result is 当別町; 郡山市 has it at index 0 and gives an empty string.
    const qsizetype district = city.indexOf(u'郡');
    if (district < 1 || city.size() - district < 3)
        return QString();
    // Keeps out cities with 郡 inside the name, such as 大和郡山市, which pass the length test above.
    if (!city.endsWith(u'町') && !city.endsWith(u'村'))
        return QString();
    return city.mid(district + 1);
}

PostTables BuildPostTables(const QString& areaDictionary, const QString& officeDictionary) {
    const QString areaName = QStringLiteral("area dictionary");
    const QString officeName = QStringLiteral("office dictionary");
    const std::vector<Entry> areas = readEntries(areaDictionary, areaName);
    const std::vector<Entry> offices = readEntries(officeDictionary, officeName);

    // Prefecture and rest of each area address.
    std::vector<int> areaPref(areas.size());
    std::vector<QString> areaRest(areas.size());
    for (size_t i = 0; i < areas.size(); ++i)
        areaPref[i] = splitPrefecture(areas[i], areas[i].text, areaName, areaRest[i]);

    // Whole municipalities first, then the ones with no such entry.
    Municipalities known;
    // This pass must be complete before the next one, which takes a name only when no known name
    // begins it.
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].postNo.endsWith(QLatin1String("00")) && endsAsMunicipality(areaRest[i]))
            known.add(areaPref[i], areaRest[i]);
    }
    // With 四日市市 known, an entry 四日市市水沢町 also ends like a municipality but is not added. Names
    // added here count at once, so the order of the file matters for later entries.
    for (size_t i = 0; i < areas.size(); ++i) {
        if (endsAsMunicipality(areaRest[i]) && known.longestPrefix(areaPref[i], areaRest[i]).isEmpty())
            known.add(areaPref[i], areaRest[i]);
    }

    // Each municipality in use with its lowest postal code and first line.
    struct City {
        int prefIndex;
        QString name;
        QString lowest;
        int firstLine;
        int32_t localCode = 0;
    };
    std::vector<City> cities;
    // Holds positions in cities, not pointers, because push_back may move the elements. The
    // prefecture is part of the key since two prefectures can have a municipality of the same
    // name, as 東京都 and 広島県 both have 府中市.
    QHash<QString, size_t> cityIndex; // "<prefIndex>\t<name>"
    std::vector<size_t> areaCity(areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        const QString city = known.longestPrefix(areaPref[i], areaRest[i]);
        if (city.isEmpty())
            throw PostDataError(QStringLiteral("%1 line %2: %3 begins with no municipality")
                                    .arg(areaName)
                                    .arg(areas[i].line)
                                    .arg(areas[i].text));
        const QString key = QString::number(areaPref[i]) + QLatin1Char('\t') + city;
        auto found = cityIndex.constFind(key);
        if (found == cityIndex.constEnd()) {
            // The size before push_back is the position the new element will get, so the insert
            // has to come first.
            found = cityIndex.insert(key, cities.size());
            cities.push_back(City{areaPref[i], city, areas[i].postNo, areas[i].line});
        }
        City& c = cities[*found];
        // Codes all have seven digits, so comparing them as text is the same as comparing the
        // numbers.
        c.lowest = std::min(c.lowest, areas[i].postNo);
        areaCity[i] = *found;
    }
    // Sorts a list of positions and leaves cities alone, because areaCity and cityIndex refer to
    // its elements by position.
    std::vector<size_t> order(cities.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const City& x = cities[a];
        const City& y = cities[b];
        if (x.prefIndex != y.prefIndex)
            return x.prefIndex < y.prefIndex;
        if (x.lowest != y.lowest)
            return x.lowest < y.lowest;
        return x.firstLine < y.firstLine;
    });
    int rank = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        City& c = cities[order[k]];
        // The rank starts again at 1 where the prefecture changes. The second municipality of 東京都
        // gets 13 * 1000 + 2 = 13002. Codes stay distinct while no prefecture has more than 999
        // municipalities.
        rank = (k > 0 && cities[order[k - 1]].prefIndex == c.prefIndex) ? rank + 1 : 1;
        c.localCode = (c.prefIndex + 1) * 1000 + rank;
    }

    PostTables tables;
    tables.areas.reserve(areas.size());
    const QStringList& prefs = PrefectureNames();
    for (size_t i = 0; i < areas.size(); ++i) {
        const City& c = cities[areaCity[i]];
        PostAreaRow row;
        row.prefNo = int16_t(c.prefIndex + 1);
        row.prefName = prefs[c.prefIndex];
        row.localCode = c.localCode;
        row.city = c.name;
        row.town = TownOfMunicipality(c.name);
        row.postNo = areas[i].postNo;
        // What follows the municipality; it is empty for an entry that names the municipality as a
        // whole.
        row.area = areaRest[i].mid(c.name.size());
        row.areaKana = lineKey(areas[i].postNo, areas[i].line);
        // Counts entries, not lines, so addresses that share a line and a key still get numbers of
        // their own.
        row.no = int32_t(i + 1);
        tables.areas.push_back(std::move(row));
    }

    tables.offices.reserve(offices.size());
    for (const Entry& office : offices) {
        const qsizetype at = office.text.indexOf(QLatin1String(" @ "));
        // Position 0 is refused along with a missing separator, since the office would then have
        // no name.
        if (at < 1)
            throw PostDataError(
                QStringLiteral("%1 line %2: %3 has no \" @ \"").arg(officeName).arg(office.line).arg(office.text));
        QString rest;
        const int prefIndex = splitPrefecture(office, office.text.mid(at + 3), officeName, rest);
        const QString city = known.longestPrefix(prefIndex, rest);
        if (city.isEmpty())
            throw PostDataError(QStringLiteral("%1 line %2: %3 begins with no municipality")
                                    .arg(officeName)
                                    .arg(office.line)
                                    .arg(office.text));
        // The lookup needs no test: every known name was taken from an area entry consisting of
        // just that name after the prefecture, and the loop over the areas has put that entry's
        // municipality into cityIndex.
        const auto found = cityIndex.constFind(QString::number(prefIndex) + QLatin1Char('\t') + city);
        tables.offices.push_back(PostOfficeRow{office.postNo, office.text.left(at), lineKey(office.postNo, office.line),
                                               cities[*found].localCode});
    }
    return tables;
}

void WritePostTables(const PostTables& tables, Database& db) {
    // The values in each execute call follow the order of the columns named here, so change both
    // together. The statement is prepared once and run for each row.
    Command area = db.prepare(QStringLiteral(
        "INSERT INTO \"Post\" (\"県No\", \"都道府県名\", \"地方公共団体ｺｰﾄﾞ\", \"市区町村名\", \"町村名\", \"郵便番号\", "
        "\"町域名\", \"町域名ｶﾅ\", \"No\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const PostAreaRow& row : tables.areas)
        area.execute({int(row.prefNo), row.prefName, int(row.localCode), row.city, DbValue::textOrNull(row.town),
                      row.postNo, DbValue::textOrNull(row.area), row.areaKana, int(row.no)});
    Command office = db.prepare(QStringLiteral("INSERT INTO \"PostOffice\" (\"郵便番号\", \"事業所名\", \"事業所名ｶﾅ\", "
                                               "\"地方公共団体ｺｰﾄﾞ\") VALUES (?, ?, ?, ?)"));
    for (const PostOfficeRow& row : tables.offices)
        office.execute({row.postNo, row.name, row.nameKana, int(row.localCode)});
}
