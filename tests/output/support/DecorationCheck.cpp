/*
 * Compares a preview document's entities, in order, with a list of wanted texts and frames from
 * the two small builders. Whether an entry holds a text, even an empty one, decides which
 * properties are compared.
 */
#include "output/support/DecorationCheck.h"

#include "output/support/PreviewFixture.h"

#include <gtest/gtest.h>

DecorationWant WantText(const QString& text, double x, double y, double h) {
    // The 0 stands in the width, which is not compared for texts.
    return {text, x, y, 0, h};
}

DecorationWant WantFrame(double x, double y, double w, double h) {
    return {std::nullopt, x, y, w, h};
}

void ExpectDecorations(const PrintPreviewState& state, const QString& textStyle, double rotation,
                       const std::vector<DecorationWant>& want) {
    const auto got = All(state.document);
    // A length mismatch ends the check here, as got[i] could otherwise run past the end; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entity " << i);
        const CanvasEntity& e = *got[i];
        const DecorationWant& w = want[i];
        EXPECT_EQ(e.layer(), PrintLayer::Decoration);
        EXPECT_NEAR(e.insertionPoint().x(), w.x, 1e-9);
        EXPECT_NEAR(e.insertionPoint().y(), w.y, 1e-9);
        if (w.text) {
            // A wrong type also leaves the later entities unchecked.
            ASSERT_EQ(e.typeName(), QStringLiteral("VDTEXT"));
            EXPECT_EQ(e.text(), *w.text);
            EXPECT_NEAR(e.height(), w.h, 1e-12);
            EXPECT_EQ(e.styleName(), textStyle);
            EXPECT_EQ(e.rotation(), rotation);
        } else {
            ASSERT_EQ(e.typeName(), QStringLiteral("VDRECT"));
            // The sign counts: a width of -5 fails against a wanted 5.
            EXPECT_NEAR(e.width(), w.w, 1e-9);
            EXPECT_NEAR(e.height(), w.h, 1e-9);
            EXPECT_EQ(e.colorIndex(), 7);
            EXPECT_EQ(e.lineType(), CanvasLineType::Solid);
            EXPECT_EQ(e.lineWeight(), 20);
            EXPECT_EQ(e.fillMode(), 0);
        }
    }
}
