// Qt's own dialogs speak Japanese once the program has started: the standard
// buttons and the file chooser's labels come from Qt's Japanese translation.
#include "platform/ui/widgets/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString cancelOf(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box && box->button(QDialogButtonBox::Cancel) ? box->button(QDialogButtonBox::Cancel)->text() : QString();
}

QStringList labelsOf(QFileDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(QtTranslation, StandardDialogsSpeakJapaneseAfterStartUp) {
    QFileDialog before;
    before.setOption(QFileDialog::DontUseNativeDialog);
    ASSERT_EQ(cancelOf(before), QStringLiteral("Cancel")) << "Qt's English before the translation is installed";

    ASSERT_TRUE(InstallQtTranslation(*QCoreApplication::instance()))
        << "Qt's Japanese translation is missing (qt6-translations-l10n)";

    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(cancelOf(save), QStringLiteral("キャンセル"));
    const QStringList labels = labelsOf(save);
    EXPECT_TRUE(labels.contains(QStringLiteral("ファイル名(&N):"))) << labels.join('|').toStdString();

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
}

} // namespace
