// The modal-form base: which keys and which ways of closing end a form, and
// what the caller reads afterwards.
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

namespace {

// A yes-or-no form as the program's forms are built: a text box, OK and
// Cancel; the close box runs Cancel. It counts how often Cancel ran.
class TwoButtonForm : public OkForm {
public:
    TwoButtonForm() {
        txtName = FormKit::textBox(this, "txtName");
        cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
        cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtName);
        layout->addLayout(buttonRow({cmdOK, cmdCancel}));
        finishControls({txtName, cmdOK, cmdCancel});
        connect(cmdOK, &QPushButton::clicked, this, [this] { endWith(true); });
        connect(cmdCancel, &QPushButton::clicked, this, [this] {
            ++cancels;
            endWith(false);
        });
    }
    using ModalForm::finishControls;

    QLineEdit* txtName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    int cancels = 0;

protected:
    void closeBoxClicked() override { cmdCancel->click(); }
};

// A form with numbered jobs: 1 next, 0 back (also the close box); -1 until
// a button ends it.
class StepForm : public JobForm<int16_t> {
public:
    explicit StepForm(bool escAsCloseBox = false) : JobForm(-1, nullptr) {
        setEscAsCloseBox(escAsCloseBox);
        cmdNext = FormKit::pushButton(QStringLiteral("次へ"), this, "cmdNext");
        cmdBack = FormKit::pushButton(QStringLiteral("戻る"), this, "cmdBack");
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttonRow({cmdBack, cmdNext}));
        connect(cmdNext, &QPushButton::clicked, this, [this] { endWith(1); });
        connect(cmdBack, &QPushButton::clicked, this, [this] { endWith(0); });
    }
    QPushButton* cmdNext;
    QPushButton* cmdBack;

protected:
    void closeBoxClicked() override { cmdBack->click(); }
};

// Enter, wherever the focus is, neither ends the form nor answers it.
TEST(ModalForm, EnterPressesNothing) {
    TwoButtonForm form;
    form.show();
    for (const char* focus : {"txtName", "cmdOK", "cmdCancel"}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(focus) + " key " + std::to_string(key));
            QWidget* target = form.findChild<QWidget*>(QString::fromLatin1(focus));
            ASSERT_NE(target, nullptr);
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(form.IsOK());
            EXPECT_EQ(form.cancels, 0) << "a key ran the form's Cancel";
        }
    }
}

// Esc, wherever the focus is, presses the form's Cancel button once, as a
// click does, also after an OK shown earlier.
TEST(ModalForm, EscPressesTheCancelButton) {
    for (const char* focus : {"txtName", "cmdOK", "cmdCancel"}) {
        SCOPED_TRACE(focus);
        TwoButtonForm form;
        form.show();
        form.cmdOK->click();
        ASSERT_TRUE(form.IsOK());
        form.show();
        QWidget* target = form.findChild<QWidget*>(QString::fromLatin1(focus));
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.IsOK());
        EXPECT_EQ(form.cancels, 1);
    }
}

// Esc presses no Cancel button the user could not press: a disabled or
// hidden one, or none at all.
TEST(ModalForm, EscPressesNothingWithoutAUsableCancelButton) {
    for (const char* state : {"disabled", "hidden"}) {
        SCOPED_TRACE(state);
        TwoButtonForm form;
        form.show();
        if (std::string(state) == "disabled")
            form.cmdCancel->setEnabled(false);
        else
            form.cmdCancel->hide();
        QTest::keyClick(form.txtName, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.cancels, 0);
    }
    StepForm steps;
    steps.show();
    QTest::keyClick(&steps, Qt::Key_Escape);
    EXPECT_TRUE(steps.isVisible()) << "a form without Cancel ignores Esc";
    EXPECT_EQ(steps.GetJob(), -1);
}

// The close box, and reject() from anywhere, run the form's own Cancel once,
// even after an OK shown earlier.
TEST(ModalForm, CloseBoxRunsTheFormsCancel) {
    for (bool viaReject : {false, true}) {
        SCOPED_TRACE(viaReject ? "reject()" : "close box");
        TwoButtonForm form;
        form.show();
        form.cmdOK->click();
        ASSERT_TRUE(form.IsOK());
        form.show();
        if (viaReject)
            form.reject();
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.IsOK());
        EXPECT_EQ(form.cancels, 1);
    }
}

// A form without a Cancel button may let Esc take the close box's path;
// Enter still presses nothing.
TEST(ModalForm, EscCanBeTheCloseBox) {
    StepForm form(true);
    form.show();
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.GetJob(), -1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.GetJob(), 0) << "Esc ran the close box's Back";
}

// Where a form makes a button its default, Enter presses that one.
TEST(ModalForm, EnterPressesTheDefaultButtonAFormMakes) {
    TwoButtonForm form;
    form.cmdOK->setDefault(true);
    form.show();
    QTest::keyClick(form.txtName, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.IsOK());
}

// finishControls takes the default away from every button (also one the
// style would make default on show), keeps the layout's size and sets the
// tab order.
TEST(ModalForm, FinishControlsLeavesNoDefaultButton) {
    TwoButtonForm form;
    auto* extra = new QPushButton(QStringLiteral("追加"), &form);
    form.layout()->addWidget(extra);
    extra->setDefault(true);
    form.finishControls({form.cmdCancel, form.txtName, form.cmdOK, extra});
    form.show();
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    QTest::keyClick(form.txtName, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(form.cmdCancel->nextInFocusChain(), form.txtName);
    EXPECT_EQ(form.txtName->nextInFocusChain(), form.cmdOK);
}

// A job form says its start job until a button ends it, then that button's
// job; the close box gives the Back job.
TEST(ModalForm, JobFormGivesTheJobOfTheButtonThatEndedIt) {
    struct Case {
        const char* how;
        int16_t job;
    } cases[] = {{"none", -1}, {"next", 1}, {"back", 0}, {"close", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StepForm form;
        form.show();
        const std::string how = c.how;
        if (how == "next")
            form.cmdNext->click();
        else if (how == "back")
            form.cmdBack->click();
        else if (how == "close")
            form.close();
        EXPECT_EQ(form.GetJob(), c.job);
        EXPECT_EQ(form.isVisible(), how == "none");
    }
}

// Shown modally, a button's hide ends exec() and the answer is readable
// after it.
TEST(ModalForm, AButtonEndsTheModalShow) {
    StepForm form;
    QTimer::singleShot(0, form.cmdNext, &QPushButton::click);
    form.exec();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.GetJob(), 1);
}

// A form laid out on a grid, with the default size constraint.
class GridForm : public OkForm {
public:
    GridForm() {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QStringLiteral("名前"), this), 0, 0);
        grid->addWidget(FormKit::textBox(this, "txtName"), 0, 1);
        grid->addWidget(FormKit::pushButton(QStringLiteral("OK"), this), 1, 1);
    }

protected:
    void closeBoxClicked() override { endWith(false); }
};

// Every form is shown at least as wide as its title needs, with room for
// the close box; a short title changes neither the width nor the height the
// layout gives, a long one widens the form.
TEST(ModalForm, ShownAsWideAsItsTitle) {
    enum class Title { Short, Any, Long };
    const struct {
        const char16_t* text;
        Title kind;
    } titles[] = {
        {u"保存", Title::Short},
        {u"相続関係説明図", Title::Any},
        {u"とても長い題名が付いた書式と用紙の設定の画面", Title::Long},
    };
    for (const auto& title : titles) {
        for (int formKind = 0; formKind < 3; ++formKind) {
            SCOPED_TRACE(QString::fromUtf16(title.text).toStdString() + " form " + std::to_string(formKind));
            std::unique_ptr<ModalForm> form;
            if (formKind == 0)
                form = std::make_unique<TwoButtonForm>();
            else if (formKind == 1)
                form = std::make_unique<StepForm>();
            else
                form = std::make_unique<GridForm>();
            form->setWindowTitle(QString::fromUtf16(title.text));
            const QSize layoutSize = form->layout()->totalSizeHint();
            form->show();
            const QFontMetrics metrics(form->font());
            EXPECT_GT(form->titleBarWidth(), metrics.horizontalAdvance(form->windowTitle()) + 2 * metrics.height())
                << "no room for the close box";
            EXPECT_GE(form->width(), form->titleBarWidth());
            EXPECT_GE(form->width(), layoutSize.width());
            EXPECT_EQ(form->height(), layoutSize.height()) << "the title took height";
            // Only the fixed-size form keeps the layout's width exactly: Qt
            // gives a resizable window that can grow across at least 200 pixels.
            if (title.kind == Title::Short && formKind == 0) {
                ASSERT_LT(form->titleBarWidth(), layoutSize.width());
                EXPECT_EQ(form->width(), layoutSize.width()) << "a short title widened the form";
            } else if (title.kind == Title::Long) {
                ASSERT_GT(form->titleBarWidth(), layoutSize.width());
            }
        }
    }
}

// A title made longer while the form is shown widens it.
TEST(ModalForm, LongerTitleWidensTheShownForm) {
    TwoButtonForm form;
    form.setWindowTitle(QStringLiteral("保存"));
    form.show();
    const int before = form.width();
    form.setWindowTitle(QStringLiteral("とても長い題名が付いた書式と用紙の設定の画面"));
    QApplication::processEvents();
    EXPECT_GT(form.width(), before);
    EXPECT_GE(form.width(), form.titleBarWidth());
}

// The window asks the desktop for a title and a close box, and for no
// minimise, maximise or help button.
TEST(ModalForm, WindowHasACloseBoxOnly) {
    TwoButtonForm parentless;
    QWidget owner;
    StepForm owned;
    owned.setParent(&owner, owned.windowFlags());
    for (ModalForm* form : std::initializer_list<ModalForm*>{&parentless, &owned}) {
        const Qt::WindowFlags flags = form->windowFlags();
        EXPECT_EQ(form->windowType(), Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "without it the desktop adds its own buttons";
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                    Qt::WindowFullscreenButtonHint, Qt::WindowContextHelpButtonHint}) {
            SCOPED_TRACE(int(hint));
            EXPECT_FALSE(flags.testFlag(hint));
        }
    }
}

} // namespace
