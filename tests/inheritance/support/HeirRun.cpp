// The JSON family run through the inheritance dialog's commands.
#include "inheritance/support/HeirRun.h"

#include "entry/frmInpDate.h"
#include "inheritance/frmDgEditInheritance.h"
#include "inheritance/support/HeirFamily.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/UiServices.h"

#include <QDialog>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>

namespace {

// Answers every question Yes and every notice OK; the date dialog gets the
// run's date.
class AnsweringUi : public UiServices {
public:
    explicit AnsweringUi(ADDate date) : m_date(date) {}
    // The answer is Yes or OK, so a command is neither declined nor left waiting for a user.
    MsgResult messageBox(const MsgBoxRequest& request) override {
        return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                                  : MsgResult::OK;
    }
    // Files, folders and other programs are out of reach in such a run: these calls return an
    // empty name or false and do nothing else.
    QString saveFileName(const SaveFileRequest&) override { return QString(); }
    QString existingFolder(const FolderRequest&) override { return QString(); }
    bool openWithDesktop(const QString&) override { return false; }
    QString desktopHandler(const QString&) override { return QString(); }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void runDialog(QDialog& dialog) override {
        // Other dialogs are not operated; the call returns at once without showing them.
        if (auto* date = dynamic_cast<frmInpDate*>(&dialog)) {
            // A date of 0 or below means that the file gives none, and the dialog's clear button
            // is used instead of OK.
            if (m_date > 0) {
                date->SetDefault(m_date);
                date->cmdOk->click();
            } else {
                date->cmdClear->click();
            }
        }
    }

private:
    ADDate m_date;
};

// The parsed file before anything is stored. Persons are named by their id written as text, such
// as "12", because two people may bear the same name while ids are unique; the real names wait in
// surname and given under the same key.
struct Input {
    HeirFamilyData family;
    QHash<int64_t, QString> keyOf; // the file's person id: the runner's name
    QHash<QString, QString> surname, given;
    int64_t decedent = 0;
    int kindRow = 1;
    ADDate date = 0;
    // Person, category and represented person together pick out a table row; the condition is the
    // value to put there. The ids are those of the file.
    struct Edit {
        int64_t person;
        int category;
        int64_t represented;
        int condition;
    };
    std::vector<Edit> edits;
    // Set by the presence of "edits", even as an empty list, so a file can ask for the second pass
    // without changing a row.
    bool reset = false;
};

bool IsInt(const QJsonValue& v) {
    return v.isDouble() && v.toDouble() == double(v.toInteger());
}

// Stops at the first error and describes it. The input is filled along the way, so it is only
// usable when the result is true. Persons are read first because later sections are checked
// against their ids.
bool Parse(const QByteArray& json, Input& in, QString& error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("not JSON: ") + parse.errorString();
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("the file holds no object");
        return false;
    }
    const QJsonObject root = doc.object();
    // A missing key reads as an undefined value and is refused like one of the wrong type.
    auto need = [&error](const QJsonObject& o, const char* key, const QString& where) {
        if (!IsInt(o.value(QLatin1String(key)))) {
            error = where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\" must be an integer");
            return false;
        }
        return true;
    };
    // Translates a file id into the runner's name. Where zero is allowed it means nobody and gives
    // an empty key, and it is tested before the lookup so that it needs no person of its own.
    auto personKey = [&in, &error](const QJsonValue& v, const QString& where, bool zeroAllowed, QString& key) {
        const int64_t id = v.toInteger();
        if (zeroAllowed && id == 0) {
            key.clear();
            return true;
        }
        if (!in.keyOf.contains(id)) {
            error = where + QStringLiteral(": no person ") + QString::number(id);
            return false;
        }
        key = in.keyOf.value(id);
        return true;
    };
    if (!root.value(QLatin1String("persons")).isArray()) {
        error = QStringLiteral("\"persons\" must be a list");
        return false;
    }
    for (const QJsonValue& v : root.value(QLatin1String("persons")).toArray()) {
        // An entry that is not an object turns into an empty one and is refused for its missing
        // "id".
        const QJsonObject p = v.toObject();
        const QString where = QStringLiteral("persons");
        for (const char* key : {"id", "sex", "birth", "death"})
            if (!need(p, key, where))
                return false;
        if (!p.value(QLatin1String("name")).isString()) {
            error = QStringLiteral("persons: \"name\" must be a text");
            return false;
        }
        const int64_t id = p.value(QLatin1String("id")).toInteger();
        const int64_t sex = p.value(QLatin1String("sex")).toInteger();
        // A repeated id would give two persons the same key. The range of sex is checked while it
        // is still wide, before it is narrowed to 8 bits.
        if (in.keyOf.contains(id) || sex < 0 || sex > 2) {
            error = QStringLiteral("persons: a repeated id or a sex outside 0-2 at ") + QString::number(id);
            return false;
        }
        const QString key = QString::number(id);
        in.keyOf.insert(id, key);
        const QString name = p.value(QLatin1String("name")).toString();
        // The first blank divides the name: "a b" gives surname "a" and given name "b", and "a b
        // c" gives "a" and "b c". A name without a blank is a given name only.
        const int blank = name.indexOf(QLatin1Char(' '));
        in.surname.insert(key, blank < 0 ? QString() : name.left(blank));
        in.given.insert(key, blank < 0 ? name : name.mid(blank + 1));
        HeirFamilyData::Person person;
        person.name = key;
        person.sex = uint8_t(sex);
        person.birth = ADDate(p.value(QLatin1String("birth")).toInteger());
        person.death = ADDate(p.value(QLatin1String("death")).toInteger());
        // Without a positive date the optional "deceased" decides: true means dead at an unknown
        // date, and absent or false means alive. A negative number in the file therefore does not
        // by itself make anyone dead.
        if (person.death <= 0)
            person.death = p.value(QLatin1String("deceased")).toBool() ? HeirFamilyData::Unknown : 0;
        // The field is optional: an absent value converts to 0, not retired. Unlike death, -1 is
        // passed on and is read by HeirFamily as retired without a date.
        const QJsonValue retirement = p.value(QLatin1String("retirement"));
        if (!retirement.isUndefined() && !IsInt(retirement)) {
            error = QStringLiteral("persons: \"retirement\" must be an integer");
            return false;
        }
        person.retirement = ADDate(retirement.toInteger());
        in.family.persons.push_back(person);
    }
    // This list and the couples may be left out; a missing one reads as empty. An entry that is
    // present must be complete, with 0 for an unknown father or mother.
    for (const QJsonValue& v : root.value(QLatin1String("parent_child")).toArray()) {
        const QJsonObject r = v.toObject();
        const QString where = QStringLiteral("parent_child");
        for (const char* key : {"child", "father", "mother", "family_type"})
            if (!need(r, key, where))
                return false;
        HeirFamilyData::Parents parents;
        if (!personKey(r.value(QLatin1String("child")), where, false, parents.child) ||
            !personKey(r.value(QLatin1String("father")), where, true, parents.father) ||
            !personKey(r.value(QLatin1String("mother")), where, true, parents.mother))
            return false;
        parents.familyType = int16_t(r.value(QLatin1String("family_type")).toInteger());
        in.family.parents.push_back(parents);
    }
    for (const QJsonValue& v : root.value(QLatin1String("couples")).toArray()) {
        const QJsonObject c = v.toObject();
        const QString where = QStringLiteral("couples");
        for (const char* key : {"husband", "wife", "code"})
            if (!need(c, key, where))
                return false;
        HeirFamilyData::Couple couple;
        if (!personKey(c.value(QLatin1String("husband")), where, false, couple.husband) ||
            !personKey(c.value(QLatin1String("wife")), where, false, couple.wife))
            return false;
        couple.code = int16_t(c.value(QLatin1String("code")).toInteger());
        in.family.couples.push_back(couple);
    }
    for (const char* key : {"decedent", "kind_row", "date"})
        if (!need(root, key, QStringLiteral("the file")))
            return false;
    // The decedent has to be one of the listed persons; 0 is not accepted here.
    if (!personKey(root.value(QLatin1String("decedent")), QStringLiteral("decedent"), false, in.family.decedent))
        return false;
    in.kindRow = int(root.value(QLatin1String("kind_row")).toInteger());
    // The number is used directly as a row of the dialog's kind grid, so it has to be in range
    // before the dialog is opened.
    if (in.kindRow < 1 || in.kindRow > HeirKind::Count) {
        error = QStringLiteral("\"kind_row\" must be 1 to 6");
        return false;
    }
    in.date = ADDate(root.value(QLatin1String("date")).toInteger());
    const QJsonValue edits = root.value(QLatin1String("edits"));
    if (!edits.isUndefined()) {
        if (!edits.isArray()) {
            error = QStringLiteral("\"edits\" must be a list");
            return false;
        }
        in.reset = true;
        for (const QJsonValue& v : edits.toArray()) {
            const QJsonObject e = v.toObject();
            for (const char* key : {"person", "heir_category", "represented", "condition"})
                if (!need(e, key, QStringLiteral("edits")))
                    return false;
            QString key;
            // The key is wanted only for the check that both persons exist; the edit keeps the
            // file ids and they are translated when it is applied.
            if (!personKey(e.value(QLatin1String("person")), QStringLiteral("edits"), false, key) ||
                !personKey(e.value(QLatin1String("represented")), QStringLiteral("edits"), true, key))
                return false;
            in.edits.push_back({e.value(QLatin1String("person")).toInteger(),
                                int(e.value(QLatin1String("heir_category")).toInteger()),
                                e.value(QLatin1String("represented")).toInteger(),
                                int(e.value(QLatin1String("condition")).toInteger())});
        }
    }
    return true;
}

} // namespace

// Parses the file, stores the family and works the inheritance dialog by clicking its buttons, so
// the rows come from the same commands a user gives. A false return means that parsing failed: the
// error is set, the result is untouched and no dialog was opened.
bool RunHeirTable(const QByteArray& json, QJsonObject& result, QString& error) {
    Input in;
    if (!Parse(json, in, error))
        return false;
    HeirFamily family(in.family);
    // The names as the file gives them; the runner keyed the persons by id.
    QHash<int32_t, int64_t> fileId;
    for (auto it = in.keyOf.constBegin(); it != in.keyOf.constEnd(); ++it) {
        const int32_t id = family.Id(it.value());
        fileId.insert(id, it.key());
        PersonData p;
        // The record is read, changed in its two names and written back, which keeps the dates and
        // flags HeirFamily stored. Later lookups through family.Id still use the key, not the new
        // name.
        family.Store().GetPersonData(id, p);
        p.surname = in.surname.value(it.value());
        p.givenName = in.given.value(it.value());
        family.Store().UpdatePersonData(p);
    }

    AnsweringUi ui(in.date);
    // Installed before the dialog exists, so that questions from its first command on are
    // answered. The object is local, so the previous services must be back in place before this
    // function returns.
    UiServices* previous = UiServices::install(&ui);
    {
        frmDgEditInheritance dialog(family.Store(), family.Material(), family.Calendar());
        dialog.SetPersonData(family.Id(in.family.decedent));
        // The kind comes before the date because choosing a kind brings a date of its own, which
        // the file's date then replaces.
        dialog.vsfgInhType->setRow(in.kindRow);
        // This click opens the date dialog, which AnsweringUi fills in and closes within the call.
        dialog.cmdInpInhDay->click();
        dialog.cmdSetAuto->click();
        HeirTable& table = dialog.Table();
        if (in.reset) {
            // Applied after the first automatic setting, so that the conditions in the edits are
            // changes to its outcome and are not overwritten by it.
            for (const Input::Edit& edit : in.edits) {
                const int32_t person = family.Id(in.keyOf.value(edit.person));
                const int32_t represented = edit.represented == 0 ? 0 : family.Id(in.keyOf.value(edit.represented));
                // The person alone is not enough, since one person may stand in the table both in
                // its own right and for someone else. The first row matching all three values is
                // changed; an edit that matches no row changes nothing.
                for (int row = 1; row < table.Rows(); ++row) {
                    if (table.ValueMatrix(row, HeirCol::PersonID) == person &&
                        table.ValueMatrix(row, HeirCol::Category) == edit.category &&
                        table.ValueMatrix(row, HeirCol::RepresentedID) == represented) {
                        table.SetTextMatrix(row, HeirCol::Condition, QString::number(edit.condition));
                        break;
                    }
                }
            }
            // The edits went directly into the table, so the dialog is brought up to date before
            // its next command runs.
            dialog.ShowTable();
            // Re-set is for the current law; the old-law kinds recompute the shares.
            if (in.kindRow == HeirKind::Current)
                dialog.cmdSetAuto2->click();
            else
                dialog.cmdCalcInhRate->click();
        }
        QJsonArray rows;
        for (int row = 1; row < table.Rows(); ++row) {
            QJsonObject r;
            r.insert(QStringLiteral("heir_category"), int(table.ValueMatrix(row, HeirCol::Category)));
            r.insert(QStringLiteral("person"),
                     qint64(fileId.value(int32_t(table.ValueMatrix(row, HeirCol::PersonID)))));
            // Store id 0, nobody represented, has no entry and comes out as 0, the same value the
            // input uses for it.
            r.insert(QStringLiteral("represented"),
                     qint64(fileId.value(int32_t(table.ValueMatrix(row, HeirCol::RepresentedID)), 0)));
            r.insert(QStringLiteral("heir_type"), int(table.ValueMatrix(row, HeirCol::HeirType)));
            r.insert(QStringLiteral("condition"), int(table.ValueMatrix(row, HeirCol::Condition)));
            // The share stays text: a fraction such as 2/8 keeps its denominator, and a
            // renouncer's empty share stays distinct from zero.
            r.insert(QStringLiteral("share"), table.TextMatrix(row, HeirCol::Share));
            rows.append(r);
        }
        result = QJsonObject{{QStringLiteral("rows"), rows}};
    }
    // The inner block has ended, so the dialog is already destroyed and nothing of it can call the
    // answering services after they are replaced.
    UiServices::install(previous);
    return true;
}
