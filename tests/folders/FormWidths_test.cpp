// The saved-diagram dialogs as the user first sees them: each as wide as its
// title needs in the title bar, each caption whole, no minimise or maximise
// button.
#include "folders/frmDgConfig.h"
#include "folders/frmDgFormat.h"
#include "folders/frmDgPaperSetting.h"
#include "folders/frmDgSaveName.h"
#include "folders/frmDgSearchPersonMap.h"
#include "folders/frmDgSelColor.h"
#include "folders/frmDgSelData.h"
#include "folders/frmDgSelNewOpen.h"
#include "folders/frmDgSelSaveType.h"
#include "folders/frmVersion.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "platform/canvas/CanvasPalette.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the same checks over a table of dialogs. They are EXPECTs, so one cut caption does not keep
// the remaining captions or dialogs from being checked, and the trace names the dialog by its
// title.
TEST(FolderForms, FitTheirTitleAndCaptions) {
    ScriptedUi ui;
    CMaterial material;
    const CanvasPalette palette;
    const CCalendar calendar;
    const QTemporaryDir group;
    // Factories and not finished forms, so that each dialog is built in its own turn. Some capture
    // the material, palette, calendar or folder by reference; these are declared above and
    // therefore outlive every form made here.
    const std::function<std::unique_ptr<ModalForm>()> makers[] = {
        [] { return std::make_unique<frmDgSelNewOpen>(); },
        [] { return std::make_unique<frmDgSelSaveType>(); },
        [] { return std::make_unique<frmDgSaveName>(); },
        [] { return std::make_unique<frmDgSelData>(); },
        [&] { return std::make_unique<frmDgSearchPersonMap>(group.path(), calendar); },
        [&material] { return std::make_unique<frmDgFormat>(material); },
        [] { return std::make_unique<frmVersion>(); },
        [&material] { return std::make_unique<frmDgPaperSetting>(material); },
        [] { return std::make_unique<frmDgConfig>(); },
        [&palette] {
            // This picker needs a selection made before it is shown, hence the longer factory.
            auto picker = std::make_unique<frmDgSelColor>(palette);
            picker->SetDefault(53);
            return picker;
        },
    };
    for (const auto& make : makers) {
        // Owned by the loop body, so one dialog is destroyed before the next is made.
        std::unique_ptr<ModalForm> form = make();
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->show();
        // Lets the pending layout work finish; widths read earlier might not be the final ones.
        QApplication::processEvents();
        EXPECT_GE(form->width(), form->titleBarWidth()) << "the title is cut";
        EXPECT_FALSE(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        for (QWidget* child : form->findChildren<QWidget*>()) {
            // Controls the dialog keeps hidden are skipped, as their width may never have been
            // laid out.
            if (!child->isVisibleTo(form.get()))
                continue;
            QString text;
            // Wrapping labels leave text empty and so escape the width check: they can be narrower
            // than their hint and still show everything.
            if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap())
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(child))
                text = button->text();
            if (!text.isEmpty()) {
                EXPECT_GE(child->width(), child->sizeHint().width())
                    << "the caption " << text.toStdString() << " is cut";
            }
        }
        // The picture is named after the form's class, so each kind of dialog gets its own file
        // and a later run overwrites it.
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            form->grab().save(QDir(folder).filePath(form->metaObject()->className() + QStringLiteral(".png")));
        }
    }
}

} // namespace
