#pragma once
// Input limits of text boxes and the input-method settings of the program's
// forms.
//
// A byte limit counts bytes of the Japanese ANSI code page: a full-width
// character 2, ASCII and half-width katakana 1, and in a multi-line box each
// line break 2 (CR LF). What the user types, pastes, drops or commits from an
// input method is cut where it would pass the limit; when the text already
// fills the box, further input is refused. Text the program sets
// (QLineEdit::setText, QComboBox::setEditText, setPlainText) is never cut, so
// a stored value longer than the box's limit is shown whole and survives
// unless the user edits it; the user can always delete. A cut or a refusal
// is said in a tool tip at the box (cutNotice), so that no text is lost
// without a word.
//
// A limit of 0 or less removes the limit. The limit lives in a helper object
// parented to the box, so it ends with the box.
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace InputLimit {

// Byte limits.
void setByteLimit(QLineEdit* edit, int bytes);
void setByteLimit(QComboBox* combo, int bytes); // an editable combo box: the limit applies to its edit field
void setByteLimit(QPlainTextEdit* edit, int bytes);
void setByteLimit(QTextEdit* edit, int bytes);

// A limit in characters (a character outside the BMP counts one), with the
// same rules on user input and program text as the byte limits.
void setCharLimit(QLineEdit* edit, int chars);

// The tool tip shown when the user's input was cut at the limit (refused:
// the box was already full and nothing was taken): the limit in full-width
// and half-width characters for a byte limit, in characters otherwise.
QString cutNotice(int limit, bool bytes, bool refused);

// Control characters. A box whose text becomes a file name, a settings value
// or a person's name or address takes none from the user: the line breaks,
// tabs and other control characters of what is typed, pasted, dropped or
// committed are removed, and the removal is said in a tool tip at the box
// (controlNotice, beside a cut notice where the limit cut too). A multi-line
// box keeps its line breaks, and its Tab key moves the focus instead of
// entering a tab. As with the limits, text the program sets is not changed:
// the forms take the control characters out of what they show and store
// (withoutControls).
void refuseControls(QLineEdit* edit);
void refuseControls(QComboBox* combo); // an editable combo box: its edit field
void refuseControls(QPlainTextEdit* edit);
// The tool tip shown when control characters were removed; keepsLineBreaks
// for a multi-line box, which removed only the others.
QString controlNotice(bool keepsLineBreaks);
// The text without the characters those boxes refuse; keepLineBreaks keeps
// CR, LF and the line and paragraph separators.
QString withoutControls(const QString& text, bool keepLineBreaks = false);

// The byte width of a multi-line box's text: LF, CR LF, and the paragraph and
// line separators of a text document each count 2; everything else as
// VbText::ansiByteLength.
int multiLineByteLength(const QString& text);

// Multi-line boxes and stored texts: stored texts break lines with CR LF (as
// the person database always has), a text document with one character. These
// two move a text between the two forms.
QString textWithCrLf(const QPlainTextEdit* edit);
void setTextWithCrLf(QPlainTextEdit* edit, const QString& text);

// The input-method mode a box opens in. Linux has no portable way to switch
// an input method into hiragana or half-width katakana, so those two leave
// the input method alone; Off asks for Latin-only input.
enum class ImeMode { Hiragana, HalfKatakana, Off };
void setImeMode(QWidget* box, ImeMode mode);

// VbText::toHalfWidthKana, for the boxes: "やまだ" and "ヤマダ" both give "ﾔﾏﾀﾞ".
QString toHalfWidthKana(const QString& text);

// Makes a half-width-kana box convert its text with toHalfWidthKana when the
// box loses the focus (the user leaves it). Stored kana are half-width, while
// an input method commits full-width kana or hiragana. The converted text is
// never longer in bytes, and it is set as program text.
void convertToHalfWidthKanaOnLeave(QLineEdit* edit);

} // namespace InputLimit
