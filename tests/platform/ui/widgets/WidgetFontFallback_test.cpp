// The person editor's boxes and the grids show the characters of family
// registers that the IPA fonts lack (𠮷 of 𠮷田, 𡈽), not the missing-glyph box.
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QImage shown(QWidget& widget) {
    widget.resize(240, 60);
    widget.show();
    QApplication::processEvents();
    return widget.grab().toImage();
}

QImage lineEdit(const QString& text) {
    QLineEdit box;
    box.setText(text);
    box.setCursorPosition(0);
    return shown(box);
}

QImage tableCell(const QString& text) {
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem(text));
    return shown(table);
}

} // namespace

TEST(WidgetFontFallback, RegisterCharactersAreShown) {
    // A code point no font has: what a missing glyph looks like.
    const QString missing = QString::fromUcs4(U"\U0010FFFD") + QStringLiteral("田");
    for (const char32_t* text : {U"𠮷田", U"𡈽田"}) {
        const QString name = QString::fromUcs4(text);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(lineEdit(name) != lineEdit(missing)) << "the editor's box shows the missing-glyph box";
        EXPECT_TRUE(tableCell(name) != tableCell(missing)) << "the grid shows the missing-glyph box";
    }
}
