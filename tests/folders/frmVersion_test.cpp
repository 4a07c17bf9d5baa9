// The about box: its texts, and every way of closing it returns.
#include "folders/frmVersion.h"

#include "document/DiagramSession.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, ThreeNumbersWithoutLeadingZeros) {
    EXPECT_EQ(VersionText(4, 0, 0), QStringLiteral("Version 4.0.0"));
    EXPECT_EQ(VersionText(10, 2, 13), QStringLiteral("Version 10.2.13"));
}

TEST(frmVersion, ShowsTitleVersionAndMaker) {
    ScriptedUi ui;
    const QString maker = QApplication::organizationName();
    // The organization name belongs to the whole application, so it is swapped only while the box
    // is built and then put back. The maker label checked below must therefore be filled in the
    // constructor.
    QApplication::setOrganizationName(QStringLiteral("試験工房"));
    frmVersion box;
    QApplication::setOrganizationName(maker);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(box.lblTitle->text(), ProductTitle);
    EXPECT_TRUE(box.lblTitle->font().bold());
    // Each number is either 0 or starts with 1 to 9, so 4.0.0 matches and 4.00.0 does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version (0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$"))
                    .match(box.lblVersion->text())
                    .hasMatch())
        << box.lblVersion->text().toStdString();
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("Version 4.0.0"));
    EXPECT_EQ(box.lblCompany->text(), QStringLiteral("試験工房"));
    EXPECT_TRUE(box.cmdOK->isDefault());
}

// Enter, Esc, OK and the close box each end the modal show.
TEST(frmVersion, EveryCloseReturns) {
    ScriptedUi ui;
    const std::function<void(frmVersion&)> closes[] = {
        [](frmVersion& box) { QTest::keyClick(&box, Qt::Key_Return); },
        [](frmVersion& box) { QTest::keyClick(&box, Qt::Key_Escape); },
        [](frmVersion& box) { box.cmdOK->click(); },
        [](frmVersion& box) { box.close(); },
    };
    int k = 0;
    for (const auto& close : closes) {
        SCOPED_TRACE(k++);
        frmVersion box;
        bool closed = false;
        // exec blocks, so the closing is queued before it; the zero timer fires once the modal
        // loop runs with the box shown. The locals captured by reference are still alive then,
        // since exec has not returned.
        QTimer::singleShot(0, &box, [&] {
            close(box);
            // Taken before the fallback hide, so a way that leaves the box open fails the
            // expectation below even though exec returns.
            closed = !box.isVisible();
            if (box.isVisible())
                box.hide(); // do not hang the test
        });
        box.exec();
        EXPECT_TRUE(closed);
    }
}

} // namespace
