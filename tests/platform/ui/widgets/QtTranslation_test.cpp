// Qt's own dialogs speak Japanese once the program has started: the standard
// buttons and the file chooser's labels come from Qt's Japanese translation.
#include "platform/ui/widgets/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives an empty string when the dialog has no button box or no Cancel button, so a comparison
// fails with a message instead of dereferencing null.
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

// The order matters: the English check needs a process in which no translation is installed yet,
// and the later checks need the installation to have succeeded, hence the fatal assertions.
TEST(QtTranslation, StandardDialogsSpeakJapaneseAfterStartUp) {
    QFileDialog before;
    // Qt's own widget dialog is required, because a native one would leave no button box or labels
    // for the helpers to find.
    before.setOption(QFileDialog::DontUseNativeDialog);
    ASSERT_EQ(cancelOf(before), QStringLiteral("Cancel")) << "Qt's English before the translation is installed";

    ASSERT_TRUE(InstallQtTranslation(*QCoreApplication::instance()))
        << "Qt's Japanese translation is missing (qt6-translations-l10n)";

    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(cancelOf(save), QStringLiteral("キャンセル"));
    const QStringList labels = labelsOf(save);
    // The list must hold this exact text, including the & that marks N as the shortcut key; on
    // failure the labels found are printed, joined by |.
    EXPECT_TRUE(labels.contains(QStringLiteral("ファイル名(&N):"))) << labels.join('|').toStdString();

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));

    // The choosers' type column, which Qt's translation lacks, is the
    // program's own; Qt's texts around it stay Qt's.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder must really exist, since the icon provider asks the file system whether a path is
    // a directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QFileIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(dir.filePath(QStringLiteral("sub")))), QStringLiteral("フォルダ"));
    EXPECT_EQ(icons.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("ドライブ"));
    QFileSystemModel model;
    // Sections count from 0 as name, size, type and date modified, so 2 is the type and 3 the
    // date.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("タイプ"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("更新日"));
}

} // namespace
