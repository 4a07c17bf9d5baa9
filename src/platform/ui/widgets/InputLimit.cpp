#include "platform/ui/widgets/InputLimit.h"

#include "platform/core/VbText.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace {

enum class Unit { Bytes, Chars, MultiLineBytes };

// The helper of type T that an earlier call attached to the box, if any. The
// helpers carry no meta-object of their own, so qobject_cast cannot tell them.
template <typename T> T* attached(QObject* box) {
    for (QObject* child : box->children()) {
        if (auto* helper = dynamic_cast<T*>(child))
            return helper;
    }
    return nullptr;
}

int widthOf(const QString& text, Unit unit) {
    switch (unit) {
    case Unit::Bytes:
        return VbText::ansiByteLength(text);
    case Unit::Chars:
        return int(text.toUcs4().size());
    case Unit::MultiLineBytes:
        return InputLimit::multiLineByteLength(text);
    }
    return 0;
}

// The number of UTF-16 units at the start of text that fit into budget; a
// surrogate pair is never split.
int fittingPrefix(const QString& text, int budget, Unit unit) {
    int used = 0;
    int index = 0;
    while (index < text.size()) {
        const int length = VbText::charLengthAt(text, index);
        const int width = widthOf(text.mid(index, length), unit);
        if (used + width > budget)
            break;
        used += width;
        index += length;
    }
    return index;
}

// Says at the box what became of the user's input: cut or refused at its
// limit, control characters removed (one line each).
void showNotice(QWidget* box, const QStringList& notes) {
    if (!notes.isEmpty())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), notes.join(QLatin1Char('\n')), box);
}

// Whether c is a control character a box refuses: every one of the C0 and
// C1 controls and the line and paragraph separators, except, where line
// breaks are kept, CR, LF and the two separators.
bool refusedControl(QChar c, bool keepLineBreaks) {
    const char16_t u = c.unicode();
    const bool lineBreak = u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
    if (lineBreak)
        return !keepLineBreaks;
    return c.category() == QChar::Other_Control;
}

// Cuts a line edit's user input at its limit and, where asked, takes its
// control characters out. QLineEdit runs its validator on every change, the
// program's setText included; setText clears the edit history first, while
// every user edit (typing, paste, drop, input-method commit, delete) has just
// been recorded in it. So a change with no undo step behind it is the
// program's and passes untouched.
class LengthValidator : public QValidator {
public:
    LengthValidator(QLineEdit* edit, int limit, Unit unit)
        : QValidator(edit), m_edit(edit), m_limit(limit), m_unit(unit) {
        m_previous = edit->text();
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = text; });
    }

    void setLimit(int limit, Unit unit) {
        m_limit = limit;
        m_unit = unit;
    }
    void dropControls() { m_dropControls = true; }

    State validate(QString& input, int& pos) const override {
        if (!m_edit->isUndoAvailable())
            return Acceptable;
        const bool over = m_limit > 0 && widthOf(input, m_unit) > m_limit;
        const bool controls = m_dropControls && std::any_of(input.cbegin(), input.cend(),
                                                            [](QChar c) { return refusedControl(c, false); });
        if (!over && !controls)
            return Acceptable;
        // The inserted part is what lies between the common start and end of
        // the old and the new text, the start not passing the cursor.
        const QString& old = m_previous;
        int head = 0;
        const int maxHead = std::min({int(old.size()), int(input.size()), pos});
        while (head < maxHead && old[head] == input[head])
            ++head;
        int tail = 0;
        while (tail < old.size() - head && tail < input.size() - head &&
               old[old.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        const QString inserted = input.mid(head, input.size() - head - tail);
        if (inserted.isEmpty())
            return Acceptable; // a deletion, even from a text that is over the limit
        QStringList notes;
        QString taken = inserted;
        if (m_dropControls) {
            taken = InputLimit::withoutControls(inserted);
            if (taken != inserted)
                notes << InputLimit::controlNotice(false);
        }
        int keep = int(taken.size());
        const QString rest = input.left(head) + input.right(tail);
        if (m_limit > 0 && widthOf(rest + taken, m_unit) > m_limit) {
            keep = fittingPrefix(taken, std::max(0, m_limit - widthOf(rest, m_unit)), m_unit);
            notes << InputLimit::cutNotice(m_limit, m_unit != Unit::Chars, keep == 0);
        }
        const QString result = input.left(head) + taken.left(keep) + input.right(tail);
        showNotice(m_edit, notes);
        if (result == old)
            return Invalid; // nothing is taken: the line edit undoes the change itself
        input = result;
        pos = head + keep;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    QString m_previous; // the text before the change being validated
    int m_limit;
    Unit m_unit;
    bool m_dropControls = false;
};

LengthValidator* limitLineEdit(QLineEdit* edit, int limit, Unit unit) {
    if (!edit)
        return nullptr;
    if (auto* existing = attached<LengthValidator>(edit)) {
        existing->setLimit(limit, unit);
        return existing;
    }
    auto* validator = new LengthValidator(edit, limit, unit);
    edit->setValidator(validator);
    return validator;
}

// The validator of a box, made without a limit where it has none yet.
LengthValidator* validatorOf(QLineEdit* edit) {
    if (!edit)
        return nullptr;
    if (auto* existing = attached<LengthValidator>(edit))
        return existing;
    return limitLineEdit(edit, 0, Unit::Bytes);
}

// Cuts a text document's user input at its limit and, where asked, takes
// its control characters out (line breaks stay). A document reports each
// finished edit as one changed range and then that its contents changed; the
// change is made at that second moment, when the document is consistent
// again, and joined to the user's edit so that one undo takes both back. The
// program's setPlainText and setText run with the edit history switched off,
// which tells their changes from the user's.
class DocumentLimiter : public QObject {
public:
    DocumentLimiter(QWidget* owner, QTextDocument* document, int limit)
        : QObject(owner), m_box(owner), m_document(document), m_limit(limit) {
        connect(document, &QTextDocument::contentsChange, this, &DocumentLimiter::noteChange);
        connect(document, &QTextDocument::contentsChanged, this, &DocumentLimiter::cutExcess);
    }
    void setLimit(int limit) { m_limit = limit; }
    void dropControls() { m_dropControls = true; }

private:
    void noteChange(int position, int /*removed*/, int added) {
        if (m_cutting)
            return;
        m_pending = added > 0 && (m_limit > 0 || m_dropControls) && m_document->isUndoRedoEnabled();
        m_position = position;
        m_added = added;
    }

    QString textBetween(int from, int to) const {
        QTextCursor cursor(m_document);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor.selectedText();
    }

    void cutExcess() {
        if (m_cutting || !m_pending)
            return;
        m_pending = false;
        int end = std::min(m_position + m_added, m_document->characterCount() - 1);
        QStringList notes;
        QTextCursor cursor(m_document);
        m_cutting = true;
        bool editing = false;
        auto remove = [&](int from, int to) {
            if (!editing)
                cursor.joinPreviousEditBlock();
            editing = true;
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        };
        if (m_dropControls) {
            const QString inserted = textBetween(m_position, end);
            int removed = 0;
            for (int i = int(inserted.size()) - 1; i >= 0; --i)
                if (refusedControl(inserted[i], true)) {
                    remove(m_position + i, m_position + i + 1);
                    ++removed;
                }
            end -= removed;
            if (removed > 0)
                notes << InputLimit::controlNotice(true);
        }
        const int total = InputLimit::multiLineByteLength(textBetween(0, m_document->characterCount() - 1));
        if (m_limit > 0 && total > m_limit) {
            const QString inserted = textBetween(m_position, end);
            const int rest = total - InputLimit::multiLineByteLength(inserted);
            const int keep = fittingPrefix(inserted, std::max(0, m_limit - rest), Unit::MultiLineBytes);
            remove(m_position + keep, end);
            notes << InputLimit::cutNotice(m_limit, true, keep == 0);
        }
        if (editing)
            cursor.endEditBlock();
        m_cutting = false;
        showNotice(m_box, notes);
    }

    QWidget* m_box;
    QTextDocument* m_document;
    int m_limit;
    bool m_dropControls = false;
    bool m_pending = false;
    bool m_cutting = false;
    int m_position = 0;
    int m_added = 0;
};

template <typename Edit> DocumentLimiter* limitDocument(Edit* edit, int bytes) {
    if (!edit)
        return nullptr;
    if (auto* existing = attached<DocumentLimiter>(edit)) {
        existing->setLimit(bytes);
        return existing;
    }
    return new DocumentLimiter(edit, edit->document(), bytes);
}

class KanaOnLeave : public QObject {
public:
    explicit KanaOnLeave(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && event->type() == QEvent::FocusOut) {
            const QString converted = InputLimit::toHalfWidthKana(m_edit->text());
            if (converted != m_edit->text())
                m_edit->setText(converted);
        }
        return false;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

QString InputLimit::controlNotice(bool keepsLineBreaks) {
    return keepsLineBreaks ? QStringLiteral("タブなどの制御文字は使えないため、取り除きました。")
                           : QStringLiteral("改行やタブなどの制御文字は使えないため、取り除きました。");
}

QString InputLimit::withoutControls(const QString& text, bool keepLineBreaks) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (!refusedControl(c, keepLineBreaks))
            kept += c;
    return kept;
}

void InputLimit::refuseControls(QLineEdit* edit) {
    if (LengthValidator* validator = validatorOf(edit))
        validator->dropControls();
}

void InputLimit::refuseControls(QComboBox* combo) {
    if (combo)
        refuseControls(combo->lineEdit());
}

void InputLimit::refuseControls(QPlainTextEdit* edit) {
    if (!edit)
        return;
    edit->setTabChangesFocus(true);
    DocumentLimiter* limiter = attached<DocumentLimiter>(edit);
    if (!limiter)
        limiter = limitDocument(edit, 0);
    limiter->dropControls();
}

QString InputLimit::cutNotice(int limit, bool bytes, bool refused) {
    const QString length = bytes ? QStringLiteral("全角%1文字（半角%2文字）").arg(limit / 2).arg(limit)
                                 : QStringLiteral("%1文字").arg(limit);
    return length + (refused ? QStringLiteral("までのため、これ以上は入力できません。")
                             : QStringLiteral("までのため、超えた分を切り捨てました。"));
}

void InputLimit::setByteLimit(QLineEdit* edit, int bytes) {
    limitLineEdit(edit, bytes, Unit::Bytes);
}

void InputLimit::setByteLimit(QComboBox* combo, int bytes) {
    if (combo)
        limitLineEdit(combo->lineEdit(), bytes, Unit::Bytes);
}

void InputLimit::setByteLimit(QPlainTextEdit* edit, int bytes) {
    limitDocument(edit, bytes);
}

void InputLimit::setByteLimit(QTextEdit* edit, int bytes) {
    limitDocument(edit, bytes);
}

void InputLimit::setCharLimit(QLineEdit* edit, int chars) {
    limitLineEdit(edit, chars, Unit::Chars);
}

int InputLimit::multiLineByteLength(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    int breaks = 0;
    for (QChar& ch : crlf) {
        const char16_t c = ch.unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) {
            ++breaks;
            ch = u'\n';
        }
    }
    return VbText::ansiByteLength(crlf) + breaks; // each break: 1 counted + 1
}

QString InputLimit::textWithCrLf(const QPlainTextEdit* edit) {
    QString text = edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void InputLimit::setTextWithCrLf(QPlainTextEdit* edit, const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit->setPlainText(plain);
}

void InputLimit::setImeMode(QWidget* box, ImeMode mode) {
    if (!box)
        return;
    Qt::InputMethodHints hints = box->inputMethodHints();
    if (mode == ImeMode::Off)
        hints |= Qt::ImhLatinOnly;
    else
        hints &= ~Qt::ImhLatinOnly;
    box->setInputMethodHints(hints);
}

QString InputLimit::toHalfWidthKana(const QString& text) {
    return VbText::toHalfWidthKana(text);
}

void InputLimit::convertToHalfWidthKanaOnLeave(QLineEdit* edit) {
    if (edit && !attached<KanaOnLeave>(edit))
        new KanaOnLeave(edit);
}
