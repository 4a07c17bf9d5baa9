#include "platform/ui/widgets/InputLimit.h"

#include "platform/core/VbText.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Says at the box that the user's input was cut, or refused, at its limit.
void showCutNotice(QWidget* box, int limit, Unit unit, bool refused) {
    const QString text = InputLimit::cutNotice(limit, unit != Unit::Chars, refused);
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
}

// Cuts a line edit's user input. QLineEdit runs its validator on every change,
// the program's setText included; setText clears the edit history first,
// while every user edit (typing, paste, drop, input-method commit, delete)
// has just been recorded in it. So a change with no undo step behind it is
// the program's and passes untouched.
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

    State validate(QString& input, int& pos) const override {
        if (m_limit <= 0 || !m_edit->isUndoAvailable() || widthOf(input, m_unit) <= m_limit)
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
        const int rest = widthOf(input, m_unit) - widthOf(inserted, m_unit);
        const int keep = fittingPrefix(inserted, std::max(0, m_limit - rest), m_unit);
        const QString cut = input.left(head) + inserted.left(keep) + input.right(tail);
        showCutNotice(m_edit, m_limit, m_unit, cut == old);
        if (cut == old)
            return Invalid; // nothing fits: the line edit undoes the change itself
        input = cut;
        pos = head + keep;
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
    QString m_previous; // the text before the change being validated
    int m_limit;
    Unit m_unit;
};

void limitLineEdit(QLineEdit* edit, int limit, Unit unit) {
    if (!edit)
        return;
    if (auto* existing = attached<LengthValidator>(edit)) {
        existing->setLimit(limit, unit);
        return;
    }
    edit->setValidator(new LengthValidator(edit, limit, unit));
}

// Cuts a text document's user input. A document reports each finished edit
// as one changed range and then that its contents changed; the cut is made
// at that second moment, when the document is consistent again, and joined to
// the user's edit so that one undo takes both back. The program's
// setPlainText and setText run with the edit history switched off, which
// tells their changes from the user's.
class DocumentLimiter : public QObject {
public:
    DocumentLimiter(QWidget* owner, QTextDocument* document, int limit)
        : QObject(owner), m_box(owner), m_document(document), m_limit(limit) {
        connect(document, &QTextDocument::contentsChange, this, &DocumentLimiter::noteChange);
        connect(document, &QTextDocument::contentsChanged, this, &DocumentLimiter::cutExcess);
    }
    void setLimit(int limit) { m_limit = limit; }

private:
    void noteChange(int position, int /*removed*/, int added) {
        if (m_cutting)
            return;
        m_pending = added > 0 && m_limit > 0 && m_document->isUndoRedoEnabled();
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
        const int end = std::min(m_position + m_added, m_document->characterCount() - 1);
        const int total = InputLimit::multiLineByteLength(textBetween(0, m_document->characterCount() - 1));
        if (total <= m_limit)
            return;
        const QString inserted = textBetween(m_position, end);
        const int rest = total - InputLimit::multiLineByteLength(inserted);
        const int keep = fittingPrefix(inserted, std::max(0, m_limit - rest), Unit::MultiLineBytes);
        m_cutting = true;
        QTextCursor cursor(m_document);
        cursor.joinPreviousEditBlock();
        cursor.setPosition(m_position + keep);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        m_cutting = false;
        showCutNotice(m_box, m_limit, Unit::MultiLineBytes, keep == 0);
    }

    QWidget* m_box;
    QTextDocument* m_document;
    int m_limit;
    bool m_pending = false;
    bool m_cutting = false;
    int m_position = 0;
    int m_added = 0;
};

template <typename Edit> void limitDocument(Edit* edit, int bytes) {
    if (!edit)
        return;
    if (auto* existing = attached<DocumentLimiter>(edit)) {
        existing->setLimit(bytes);
        return;
    }
    new DocumentLimiter(edit, edit->document(), bytes);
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
