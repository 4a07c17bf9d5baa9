// The form kit's controls: named, never a default button by themselves,
// text boxes with their limits, and coloured texts that still grey when
// disabled.
#include "platform/ui/widgets/FormKit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// In a dialog, a plain QPushButton becomes the default on show and answers
// Enter; the kit's button does neither.
TEST(FormKit, PushButtonIsNamedAndNeverAnAutomaticDefault) {
    QDialog dialog;
    QPushButton* button = FormKit::pushButton(QStringLiteral("OK"), &dialog, "cmdOK");
    QPushButton* unnamed = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), &dialog);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    dialog.show();
    EXPECT_EQ(button->objectName(), QStringLiteral("cmdOK"));
    EXPECT_EQ(button->text(), QStringLiteral("OK"));
    EXPECT_TRUE(unnamed->objectName().isEmpty());
    EXPECT_FALSE(button->isDefault());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

// The text boxes take their name, their limit and their input mode.
TEST(FormKit, TextBoxesKeepTheirLimits) {
    struct Case {
        const char* name;
        QLineEdit* box;
        const char16_t* typed;
        const char16_t* kept;
        bool latinOnly;
    };
    QWidget parent;
    Case cases[] = {
        {"plain", FormKit::textBox(&parent, "plain"), u"山田太郎", u"山田太郎", false},
        {"bytes", FormKit::textBox(&parent, "bytes", InputLimit::ImeMode::Hiragana, 5), u"山田太郎", u"山田", false},
        {"no limit", FormKit::textBox(&parent, "no limit", InputLimit::ImeMode::Off), u"山田太郎", u"山田太郎", true},
        {"code", FormKit::codeBox(&parent, "code", 3), u"S6401", u"S64", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.box->parent(), &parent);
        c.box->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf16(c.typed));
        QApplication::sendEvent(c.box, &commit);
        EXPECT_EQ(c.box->text(), QString::fromUtf16(c.kept));
        EXPECT_EQ(c.box->inputMethodHints().testFlag(Qt::ImhLatinOnly), c.latinOnly);
    }
}

// A text box that tells how wide a text it shows without scrolling: its
// contents less its text margins and the 2 pixels it keeps free at each side.
class ProbeBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int textRoom() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        return contents.marginsRemoved(textMargins()).width() - 4;
    }
};

// A box fitted to a sample keeps that width and shows the whole sample.
TEST(FormKit, FitWidthShowsTheWholeSample) {
    for (const QString& sample : {QStringLiteral("平成 31年 12月 31日"), QStringLiteral("MMMMMMMM")}) {
        SCOPED_TRACE(sample.toStdString());
        ProbeBox box;
        FormKit::fitWidthTo(&box, sample);
        EXPECT_EQ(box.minimumWidth(), box.maximumWidth());
        box.resize(box.minimumWidth(), box.sizeHint().height());
        EXPECT_GE(box.textRoom(), box.fontMetrics().horizontalAdvance(sample));
    }
}

// A control kept in place while hidden leaves its neighbour where it was.
TEST(FormKit, KeepPlaceWhenHiddenMovesNothingElse) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "not kept");
        QWidget form;
        auto* row = new QHBoxLayout(&form);
        auto* first = new QLabel(QStringLiteral("見出し"), &form);
        auto* second = new QLabel(QStringLiteral("内容"), &form);
        row->addWidget(first);
        row->addWidget(second);
        row->addStretch();
        if (kept)
            FormKit::keepPlaceWhenHidden(first);
        form.show();
        const int x = second->x();
        first->hide();
        row->activate();
        EXPECT_EQ(second->x() == x, kept);
    }
}

// A coloured label or option shows its colour whether its window is active
// or not; disabled, it greys like any control.
TEST(FormKit, TextColourHoldsWhileEnabledOnly) {
    const QColor blue(0, 0, 192);
    QLabel label;
    QRadioButton option;
    for (QWidget* control : std::initializer_list<QWidget*>{&label, &option}) {
        SCOPED_TRACE(control->metaObject()->className());
        const QColor greyed = control->palette().color(QPalette::Disabled, control->foregroundRole());
        FormKit::setTextColour(control, blue);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(control->palette().color(group, QPalette::WindowText), blue);
            EXPECT_EQ(control->palette().color(group, QPalette::ButtonText), blue);
            EXPECT_EQ(control->palette().color(group, control->foregroundRole()), blue);
        }
        EXPECT_EQ(control->palette().color(QPalette::Disabled, control->foregroundRole()), greyed);
    }
}

} // namespace
