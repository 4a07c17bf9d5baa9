/*
 * Exercises the path between a drawing in memory and its bytes on disk in both directions. One
 * fixture builds a drawing whose odd values later serve as byte patterns to search for, so the
 * tests depend on exactly what it adds. Good drawings are saved, read back and compared field by
 * field or byte by byte. Bad input is cut, patched or written by hand in CBOR, then loaded into a
 * document that already holds something, to show that a refused load changes nothing. The saveAs
 * call reports failure by its result and lastError(), while open, CanvasFile::save and
 * CanvasFile::decode throw RuntimeError with a number.
 */
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/support/QtCborDrawing.h"
#include "platform/core/FileOps.h"
#include "platform/core/support/SmallDisk.h"
#include <QCborStreamWriter>
#include <QCborArray>
#include <QCborValue>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Compares the stored bytes because == would hide what matters here: it takes -0.0 and 0.0 as
// equal, and a NaN as different even from its own copy.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A drawing with every kind of entity, awkward doubles, every extended-data
// code, locked layers, styles, palette changes and a deleted entity.
struct FileFixture : ::testing::Test {
    // Removed with its content when the fixture goes. GoogleTest builds a new fixture for each
    // test, so files and handles don't carry over from one test to the next.
    QTemporaryDir dir;
    CanvasDocument doc;
    QString path;
    QString deletedHandle;

    // EachItemIsCheckedByItsHead looks up byte patterns made from these values and needs each to
    // occur exactly once in the saved file. Adding an entity, reordering layers or using a value
    // twice here can break that test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Diagram.vdf");
        for (const char* layer : {"BackGround", "RelationLine", "RelationLineDblBG", "AttrRect", "AttrText"})
            doc.addLayer(layer);
        // The default layer "0" comes first, so this one has index 3. It is the only locked layer,
        // which makes its bytes unique in the file.
        doc.setLayerLocked("RelationLineDblBG", true);
        CanvasTextStyle& s = doc.addTextStyle("VMSMincho_B");
        s.fontFace = QStringLiteral("@ＭＳ 明朝");
        s.fontStyle = 2;
        doc.palette().setColor(15, 255, 207, 207);

        // 0.1, 0.2 and 1/3 have no exact binary form and -2.5e-300 is far below float range, so a
        // detour through decimal text or float would change their bits.
        CanvasEntity* line = doc.addLine({0.1, 0.2}, {1.0 / 3.0, -2.5e-300});
        line->setLineType(CanvasLineType::ThickDotted);
        CanvasEntity* poly = doc.addPolyline({{1, 2}, {3, 4}, {5, 6}});
        poly->setLayer("RelationLine");
        // The lowest 16-bit value, and below it the highest 32-bit one: one step further is out of
        // range for the item's code, which a later test uses to make bad items.
        poly->addExtData("DataType", CanvasXDataCode::Int16, -32768);
        poly->addExtData("RelationID", CanvasXDataCode::Int32, 2147483647);
        poly->addExtData("hLineBack", CanvasXDataCode::Text, QString());
        // Uses up a handle and is deleted before the save. This leaves a gap among the live
        // handles that a loader renumbering entities, or restarting the counter from their number,
        // would fill again.
        CanvasEntity* gone = doc.addCircle({0, 0}, 1);
        deletedHandle = gone->handle();
        gone->deleteEntity();
        // Negative width and height are legal, the box then extending to the other side of its
        // origin. They must come back with their signs, not as a normalised box.
        CanvasEntity* rect = doc.addRect({10, 20}, -32, -2.5);
        rect->setLayer("AttrRect");
        rect->setFillMode(1);
        rect->setFillColor(15);
        rect->setLineWeight(53);
        rect->setColorIndex(5);
        CanvasEntity* circle = doc.addCircle({-1, -1}, 0.7);
        circle->setFillMode(7);
        // Nine characters of three UTF-8 bytes each, so 27 bytes: too long for a one-byte CBOR
        // head (up to 23), and cuttable both between characters and inside one.
        CanvasEntity* text = doc.addText(QStringLiteral("山田　太郎（長男）"), {2, 3}, 3.75);
        text->setLayer("AttrText");
        text->setRotation(1.5 * 3.14159265358979);
        text->setStyleName("VMSMincho_B");
        text->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("1F"));
        // The line was created first and is now drawn last, so drawing order and handle order
        // differ. A file that sorted entities by handle would fail the round trip.
        doc.bringToFront(line);
    }
};
} // namespace

// Everything comes back: entities in order with handles and extended data,
// doubles bit for bit, layers with locks, styles, palette, and the handle
// counter, so a deleted entity's handle stays unused after the load.
TEST_F(FileFixture, RoundTripKeepsEverything) {
    ASSERT_TRUE(doc.saveAs(path)) << doc.lastError().toStdString();
    CanvasDocument loaded;
    loaded.open(path);

    // Fatal on purpose: the loop below indexes both lists with the same i and would run past the
    // shorter one.
    ASSERT_EQ(loaded.entityCount(), doc.entityCount());
    std::vector<const CanvasEntity*> a, b;
    for (const CanvasEntity* e : doc.entities())
        a.push_back(e);
    for (const CanvasEntity* e : loaded.entities())
        b.push_back(e);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->typeName().toStdString());
        const CanvasEntityData& x = a[i]->data();
        const CanvasEntityData& y = b[i]->data();
        EXPECT_EQ(b[i]->kind(), a[i]->kind());
        EXPECT_EQ(b[i]->handle(), a[i]->handle());
        EXPECT_EQ(y.layer, x.layer);
        EXPECT_EQ(y.colorIndex, x.colorIndex);
        EXPECT_EQ(y.lineWeight, x.lineWeight);
        EXPECT_EQ(y.lineType, x.lineType);
        EXPECT_EQ(y.fillMode, x.fillMode);
        EXPECT_EQ(y.fillColor, x.fillColor);
        // Also fatal, since the point loop reads both vectors by the same index.
        ASSERT_EQ(y.points.size(), x.points.size());
        for (size_t k = 0; k < x.points.size(); ++k) {
            EXPECT_TRUE(sameBits(y.points[k].x(), x.points[k].x()));
            EXPECT_TRUE(sameBits(y.points[k].y(), x.points[k].y()));
        }
        EXPECT_TRUE(sameBits(y.width, x.width));
        EXPECT_TRUE(sameBits(y.height, x.height));
        EXPECT_TRUE(sameBits(y.radius, x.radius));
        EXPECT_TRUE(sameBits(y.rotation, x.rotation));
        EXPECT_EQ(y.text, x.text);
        EXPECT_EQ(y.styleName, x.styleName);
        EXPECT_EQ(y.xdata, x.xdata);
    }
    EXPECT_EQ(b.back()->typeName(), "VDLINE"); // drawing order kept

    ASSERT_EQ(loaded.layerCount(), doc.layerCount());
    for (int i = 0; i < doc.layerCount(); ++i) {
        EXPECT_EQ(loaded.layer(i).name, doc.layer(i).name);
        EXPECT_EQ(loaded.layer(i).locked, doc.layer(i).locked);
    }
    ASSERT_EQ(loaded.textStyleCount(), 1);
    EXPECT_EQ(loaded.textStyle(0).fontFace, QStringLiteral("@ＭＳ 明朝"));
    EXPECT_TRUE(loaded.textStyle(0).isBold());
    EXPECT_TRUE(loaded.palette() == doc.palette());

    // Compared on its own because the entities can't show it: a counter rebuilt as the highest
    // live handle plus one would look right unless the newest entity had been deleted.
    EXPECT_EQ(loaded.nextHandle(), doc.nextHandle());
    EXPECT_EQ(loaded.findByHandle(deletedHandle), nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(loaded.addLine({0, 0}, {1, 1})->handle(), deletedHandle);
    // The index is rebuilt on load.
    EXPECT_NE(loaded.indexes().findByExtData("VDPOLYLINE", "RelationLine", "RelationID", 2147483647), nullptr);
}

// Every bad file fails with a clear error and leaves the open drawing as it was.
TEST_F(FileFixture, BadFilesFailAndLeaveTheDocumentUnchanged) {
    ASSERT_TRUE(doc.saveAs(path));
    QFile good(path);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();

    // The head of the file is [format, version, next handle, ...].
    QCborArray newer = QCborValue::fromCbor(bytes).taggedValue().toArray();
    ASSERT_EQ(newer.at(0).toString(), "QuorvaneCanvasDrawing");
    // Only the version number changes, so the rest stays readable and the refusal must come from
    // the version. Re-encoding the bare array also drops the leading tag, which doesn't matter, as
    // a drawing without it is accepted.
    newer[1] = CanvasFile::Version + 1;
    QCborArray badHandle = QCborValue::fromCbor(bytes).taggedValue().toArray();
    badHandle[2] = 1; // below the entities' handles

    // A row with create set to false writes no file at all, which separates a missing file (file
    // not found) from an existing one of zero bytes (bad format). The "trailing" row is a complete
    // drawing plus one byte, so the reader must also check that nothing follows.
    struct Case { const char* name; QByteArray content; bool create; int number; } cases[] = {
        {"missing", QByteArray(), false, ErrorNumber::FileNotFound},
        {"empty", QByteArray(), true, CanvasError::BadFileFormat},
        {"truncated", bytes.left(bytes.size() / 2), true, CanvasError::BadFileFormat},
        {"garbage", QByteArray("PK\x03\x04 not a drawing at all"), true, CanvasError::BadFileFormat},
        {"trailing", bytes + QByteArray("\x01", 1), true, CanvasError::BadFileFormat},
        {"newer", QCborValue(newer).toCbor(), true, CanvasError::BadFileFormat},
        {"handle counter", QCborValue(badHandle).toCbor(), true, CanvasError::BadFileFormat},
    };
    // The document the bad files are loaded into. Its one text and its extra layer are the
    // witnesses: if a load cleared or half filled the document before failing, the checks at the
    // end of each round would see it.
    CanvasDocument open;
    CanvasEntity* keep = open.addText("keep", {1, 1}, 2);
    open.addLayer("Mine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".vdf");
        if (c.create) {
            // The inner block matters: the file object is destroyed at its end, which flushes and
            // closes the file before the drawing is opened from it.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        try {
            open.open(file);
            // Reached only if open() did not throw. The try block is used instead of EXPECT_THROW
            // because the number and description of the error are checked too.
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_FALSE(e.description().isEmpty());
            // Only this case must tell the user that the file comes from a newer version; for the
            // others a non-empty description is enough.
            if (QByteArray(c.name) == "newer") {
                EXPECT_TRUE(e.description().contains(QStringLiteral("新しい版")));
            }
        }
        EXPECT_EQ(open.entityCount(), 1);
        EXPECT_EQ(open.findByHandle(keep->handle()), keep);
        // Index 1, directly after the default layer "0", as before the failed load.
        EXPECT_EQ(open.layerIndex("Mine"), 1);
    }
}

// A failed save leaves the earlier file intact and says why.
TEST_F(FileFixture, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(doc.saveAs(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The folders don't exist and saveAs is expected not to create them. It returns false here
    // instead of throwing, and the reason is then in lastError().
    EXPECT_FALSE(doc.saveAs(dir.filePath("no/such/folder/Diagram.vdf")));
    EXPECT_FALSE(doc.lastError().isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A save that fails at any step, or on a full disk, is error 75 and leaves
// the old file as it was.
TEST_F(FileFixture, FailedWriteStepsKeepTheOldFile) {
    // A different and much smaller drawing than the fixture's, so the bytes found on disk tell
    // which of the two was written last.
    CanvasDocument old;
    old.addLine({0, 0}, {1, 1});
    CanvasFile::save(old, path);
    const QByteArray before = CanvasFile::toBytes(old);
    // Gives empty bytes for a file that can't be opened. As the expected bytes are not empty, a
    // file that has vanished fails the comparison just like a changed one.
    auto fileBytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Shows that save writes exactly what toBytes returns, which lets the later checks compare the
    // disk with bytes made in memory.
    ASSERT_EQ(fileBytes(path), before);

    // A dry run without faults, to learn how many file operations a save of this drawing takes.
    // The count is shared state, so it is reset first and read straight after the save.
    FileOps::resetOperationCount();
    CanvasFile::save(doc, dir.filePath("dry.vdf"));
    const int points = FileOps::operationCount();
    ASSERT_GT(points, 0) << "the save goes through FileOps";
    for (int k = 1; k < points; ++k) {
        SCOPED_TRACE(k);
        // Reset in each round too, so that the operations of earlier saves don't count towards k.
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({k, false});
        // Stays 0 if the save doesn't throw, which then fails the comparison with the expected
        // error number.
        int number = 0;
        try {
            CanvasFile::save(doc, path);
        } catch (const RuntimeError& e) {
            number = e.number();
        }
        // The plan is global and must be cleared before anything else goes through FileOps; left
        // in place, it could disturb the saves further down.
        FileOps::setFaultPlan({});
        EXPECT_EQ(number, ErrorNumber::PathFileAccessError);
        EXPECT_EQ(fileBytes(path), before);
    }

    SmallDisk disk(dir.filePath("small"));
    // Skips just the full-disk part where such a disk can't be set up; the fault rounds above have
    // already run.
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString onDisk = disk.filePath(QStringLiteral("Diagram.vdf"));
    // The old drawing has to be saved before the disk is filled, as there would be no room for it
    // afterwards.
    CanvasFile::save(old, onDisk);
    disk.fill();
    // Makes the new drawing clearly larger than the old: eight characters of three bytes each, 200
    // times, is 4,800 bytes of text alone.
    for (int i = 0; i < 200; ++i)
        doc.addText(QStringLiteral("容量を超える図面"), {double(i), 0}, 3);
    try {
        CanvasFile::save(doc, onDisk);
        ADD_FAILURE() << "saved on a full disk";
    } catch (const RuntimeError& e) {
        // Same number as for the other failed steps; only the description says that the disk is
        // full.
        EXPECT_EQ(e.number(), ErrorNumber::PathFileAccessError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("ディスクの空き容量が不足しています。")))
            << e.description().toStdString();
    }
    EXPECT_EQ(fileBytes(onDisk), before);
}

namespace {
// A drawing's head up to its entity list, which claims entityCount entities;
// then tail.
QByteArray headWithEntities(quint64 entityCount, const QByteArray& tail, qint64 nextHandle = 100) {
    // The writer puts its output straight into these bytes, so they can be returned while the last
    // array is still open. Arrays of a stated length have no closing byte, so the tail simply
    // continues the entity list, whether or not it holds as many entities as claimed.
    QByteArray bytes;
    QCborStreamWriter w(&bytes);
    w.append(QCborKnownTags::Signature);
    // The eight parts are title, version, next handle, names, layers, text styles, palette and
    // entities.
    w.startArray(8);
    w.append(QStringLiteral("QuorvaneCanvasDrawing"));
    w.append(1);
    w.append(nextHandle);
    w.startArray(1);
    w.append(QStringLiteral("0"));
    w.endArray();
    // One layer, given as a pair of an index into the name list and a lock flag: name 0, which is
    // "0", unlocked.
    w.startArray(1);
    w.startArray(2);
    w.append(0);
    w.append(false);
    w.endArray();
    w.endArray();
    w.startArray(0);
    w.endArray();
    // The palette has a fixed 256 entries, so a shorter list would not do even in this minimal
    // drawing.
    w.startArray(256);
    for (int i = 0; i < 256; ++i)
        w.append(0);
    w.endArray();
    w.startArray(entityCount);
    return bytes + tail;
}

// One entity, a line, whose extended-data list claims xdataCount items.
QByteArray lineWithXData(quint64 xdataCount, qint64 handle = 1) {
    // Sixteen fields: eight integers, the point list, four doubles, the text, one more integer and
    // the extended-data list. Handle values must stay below the next handle given to
    // headWithEntities, or the drawing is refused for that instead.
    QByteArray bytes;
    QCborStreamWriter w(&bytes);
    w.startArray(16);
    // kind (a line), handle, layer, colour, weight, type, fill, fill colour
    for (qint64 v : {qint64(0), handle, qint64(0), qint64(0), qint64(0), qint64(0), qint64(0), qint64(0)})
        w.append(v);
    // Points are stored as a flat list of coordinates, so the two ends of a line take four
    // doubles.
    w.startArray(4);
    for (int i = 0; i < 4; ++i)
        w.append(0.0);
    w.endArray();
    for (int i = 0; i < 4; ++i)
        w.append(0.0);
    w.append(QString());
    w.append(0);
    // Writes only the head with the claimed count. With 0 the entity is complete; with more, the
    // items would have to come from bytes added by the caller.
    w.startArray(xdataCount);
    return bytes;
}
} // namespace

// Counts and lengths in a crafted or cut file never make the reader take
// more memory than the file could fill: each is refused as a bad file and
// the open drawing stays.
TEST_F(FileFixture, CraftedCountsAndCutFilesAreRefused) {
    // After the tag, 88 opens the eight-part array and 75 announces the 21 bytes of the title.
    // Then come version 1, next handle 220 (18dc) and 9a61313f1a, a list of 1,630,617,370 names
    // with two bytes left to fill it.
    const QByteArray crafted = QByteArray::fromHex("d9d9f78875") + "QuorvaneCanvasDrawing" +
                               QByteArray::fromHex("0118dc9a61313f1a0000");
    ASSERT_EQ(crafted.size(), 36);
    // Each row lies about a different count or length: name list, name, entity list or extended
    // data. They range from one just past the truth (three entities claimed, one present) to 2^62,
    // so a check made after narrowing to 32 bits, where 2^62 becomes 0, would not do.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"name list of 1.6 billion", crafted},
        {"name list of 2^40", QByteArray::fromHex("d9d9f78875") + "QuorvaneCanvasDrawing" +
                                  QByteArray::fromHex("0118dc9b00000100000000000000")},
        {"name of 4 GB", QByteArray::fromHex("d9d9f78875") + "QuorvaneCanvasDrawing" +
                             QByteArray::fromHex("0118dc817affffffff41")},
        {"entity list of 2^31-1", headWithEntities(0x7fffffff, QByteArray(64, '\0'))},
        {"entity list longer than the rest", headWithEntities(3, lineWithXData(0))},
        {"extended data of 2^31-1", headWithEntities(1, lineWithXData(0x7fffffff) + QByteArray(64, '\0'))},
        {"extended data of 2^62", headWithEntities(1, lineWithXData(quint64(1) << 62))},
    };
    CanvasDocument open;
    CanvasEntity* keep = open.addText("keep", {1, 1}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath("crafted.vdf");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // Closed by hand because the object lives until the end of the round, and unflushed bytes
        // would not be seen by open().
        f.close();
        try {
            open.open(file);
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), CanvasError::BadFileFormat) << e.description().toStdString();
        }
        EXPECT_EQ(open.entityCount(), 1);
        EXPECT_EQ(open.findByHandle(keep->handle()), keep);
    }

    // The helpers make a readable drawing when the counts are true.
    CanvasDocument fine;
    // The control for the rows above: the same helpers with true counts decode, so those rows are
    // refused for their counts and not for a mistake in the hand-written bytes.
    CanvasFile::decode(headWithEntities(1, lineWithXData(0)), fine);
    EXPECT_EQ(fine.entityCount(), 1);

    // Every cut of a good file is refused.
    const QByteArray good = CanvasFile::toBytes(doc);
    // Runs from the empty file to one byte short of the whole; the full length is left out because
    // it does decode.
    for (qsizetype n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            CanvasFile::decode(good.left(n), open);
            ADD_FAILURE() << "decoded a cut file";
        } catch (const RuntimeError& e) {
            // Fatal, so one wrong error number ends the test instead of being reported again for
            // each remaining length.
            ASSERT_EQ(e.number(), CanvasError::BadFileFormat);
        }
    }
    EXPECT_EQ(open.entityCount(), 1);
}

// Each item is taken by its head: a wrong kind, a reserved or indefinite
// head, a length past the end, text that is not UTF-8 or a value out of
// range is refused and the open drawing stays; the other spellings CBOR
// allows for the same values (longer heads, text in chunks, no leading tag)
// read as the same drawing.
TEST_F(FileFixture, EachItemIsCheckedByItsHead) {
    const QByteArray good = CanvasFile::toBytes(doc);
    const QByteArray name = QStringLiteral("山田　太郎（長男）").toUtf8(); // 27 bytes
    ASSERT_EQ(name.size(), 27);
    // 78 is the head of a text whose length follows in one byte, and 1b is 27.
    const QByteArray text = QByteArray::fromHex("781b") + name;
    const QByteArray third = QByteArray::fromHex("fb3fd5555555555555"); // 1/3
    const QByteArray int32Item = QByteArray::fromHex("19042f1a7fffffff"); // code 1071, 2147483647
    // CBOR stores a negative number as -1 minus the value in its head, so 39 7fff is -1 - 32767 =
    // -32768.
    const QByteArray int16Item = QByteArray::fromHex("19042e397fff");     // code 1070, -32768
    const QByteArray firstEntity = QByteArray::fromHex("8590");           // 5 entities, 16 fields
    const QByteArray lockedLayer = QByteArray::fromHex("8203f5");         // name 3, locked
    const QByteArray signature = QByteArray::fromHex("d9d9f7");
    auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    // Each row swaps one item of the good file for another spelling, and opens tells whether the
    // result must still load. For example 39 8000 is -32769, one below the 16-bit range, and
    // eda080 would be the surrogate U+D800. In the chunk rows 6c and 6f split the 27 bytes into 12
    // and 15, between two characters, while 64 and 77 split them into 4 and 23, inside the second.
    struct Case {
        const char* name;
        QByteArray from;
        QByteArray to;
        bool opens;
    } cases[] = {
        {"text as a byte string", text, hex("581b") + name, false},
        {"text longer than the file", text, hex("7a7fffffff") + name, false},
        {"text with a lone surrogate", text, hex("781beda080") + name.mid(3), false},
        {"text cut inside a character", text, hex("781a") + name.left(26), false},
        {"text in chunks of bytes", text, hex("7f581b") + name + hex("ff"), false},
        {"text chunk ending inside a character", text, hex("7f64") + name.left(4) + hex("77") + name.mid(4) + hex("ff"),
         false},
        {"text chunks without their end", text, hex("7f6c") + name.left(12) + hex("6f") + name.mid(12), false},
        {"double as a float", third, hex("fa3eaaaaab"), false},
        {"double as an integer", third, hex("00"), false},
        {"32-bit value beyond its range", int32Item, hex("19042f1a80000000"), false},
        {"16-bit value below its range", int16Item, hex("19042e398000"), false},
        {"integer with a reserved head", int16Item, hex("19042e3c"), false},
        {"integer with an eight-byte head cut short", int16Item, hex("19042e3b0000"), false},
        {"entity with a field too few", firstEntity, hex("858f"), false},
        {"entity of indefinite length", firstEntity, hex("859f"), false},
        {"entity as a map", firstEntity, hex("85b0"), false},
        {"tag before an entity", firstEntity, hex("85c090"), false},
        {"lock as an integer", lockedLayer, hex("820301"), false},
        {"lock as a two-byte simple value", lockedLayer, hex("8203f815"), false},
        {"another tag before the drawing", signature, hex("d9d9f8"), false},
        {"no tag before the drawing", signature, QByteArray(), true},
        {"text length in a longer head", text, hex("79001b") + name, true},
        {"text in chunks", text, hex("7f6c") + name.left(12) + hex("6f") + name.mid(12) + hex("ff"), true},
        {"integer in a longer head", int16Item, hex("19042e3a00007fff"), true},
    };
    CanvasDocument open;
    CanvasEntity* keep = open.addText("keep", {1, 1}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // If a pattern were missing or found twice, the row could patch the wrong item and pass or
        // fail for an unrelated reason.
        ASSERT_EQ(good.count(c.from), 1) << "the item to change is not unique";
        QByteArray bytes = good;
        bytes.replace(good.indexOf(c.from), c.from.size(), c.to);
        if (c.opens) {
            CanvasDocument read;
            CanvasFile::decode(bytes, read);
            // Writing the drawing again gives the usual spelling, so one comparison of bytes shows
            // that the alternative spelling carried the same values throughout.
            EXPECT_EQ(CanvasFile::toBytes(read), good);
            continue;
        }
        try {
            CanvasFile::decode(bytes, open);
            ADD_FAILURE() << "decoded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), CanvasError::BadFileFormat);
        }
        EXPECT_EQ(open.entityCount(), 1);
        EXPECT_EQ(open.findByHandle(keep->handle()), keep);
    }
}

namespace {
// The drawing file as Qt's CBOR stream writer spells it.
QByteArray qtSpelling(const CanvasDocument& doc) {
    // The expected bytes come from Qt's own writer, so CanvasFile is measured against an
    // independent encoder and not against itself.
    QByteArray bytes;
    QCborStreamWriter w(&bytes);
    writeWithQtCbor(doc, w);
    return bytes;
}

// Each integer, text and double at the edges of the head widths: one byte
// below 24, then 1, 2, 4 and 8 bytes after the head.
void addEdgeValues(CanvasDocument& doc, const char* which) {
    // Wrapped so that == compares the characters; two const char pointers would be compared by
    // address. A name that matches no branch adds nothing.
    const QByteArray what(which);
    if (what == "integers") {
        CanvasEntity* line = doc.addLine({0, 0}, {1, 1});
        // These five setters cover both signed 16-bit limits and the step in head size: 23 fits in
        // the head byte itself, while 24 and 255 need one byte after it.
        line->setLineWeight(-32768);
        line->setLineType(32767);
        line->setColorIndex(255);
        line->setFillColor(24);
        line->setFillMode(23);
        // Shared by both loops to keep the item names distinct: I0 to I15, then S16 to S19.
        // Because of the -1 offset the negative steps lie one further out, so -24 still fits in
        // one byte and -25 doesn't.
        int n = 0;
        for (int32_t v : {0, 23, 24, 255, 256, 65535, 65536, 2147483647, -1, -24, -25, -256, -257, -65536, -65537,
                          std::numeric_limits<int32_t>::min()})
            line->addExtData(QStringLiteral("I%1").arg(n++), CanvasXDataCode::Int32, v);
        for (int v : {-32768, -1, 0, 32767})
            line->addExtData(QStringLiteral("S%1").arg(n++), CanvasXDataCode::Int16, v);
        // Handles and names past 23, 255 and 65535.
        for (int i = 0; i < 70000; ++i)
            doc.addLine({0, 0}, {1, 0})->deleteEntity();
        // Created after 70,000 deleted lines, so its handle is past 65535 and needs a four-byte
        // value, though the saved file stays small. Its 300 distinct item names take the name list
        // past 255.
        CanvasEntity* late = doc.addText(QStringLiteral("後"), {0, 0}, 1);
        for (int i = 0; i < 300; ++i)
            late->addExtData(QStringLiteral("N%1").arg(i), CanvasXDataCode::Int16, i);
    } else if (what == "text lengths") {
        // ASCII only, so the number of characters is also the number of bytes and each length
        // falls exactly on a step in head size.
        for (int length : {0, 23, 24, 255, 256, 65535, 65536})
            doc.addText(QString(length, QLatin1Char('a')), {0, 0}, 1);
        CanvasEntity* carrier = doc.addLine({0, 0}, {1, 1});
        // 300 characters but 900 bytes in UTF-8: a length counted in characters would be wrong
        // here.
        carrier->addExtData("Long", CanvasXDataCode::Text, QString(300, QChar(0x6F22)));
    } else if (what == "characters") {
        // One, two, three and four bytes each, and where the last one ends.
        doc.addText(QStringLiteral("aé漢😀"), {0, 0}, 1);
        // The last one-byte character, then the first and last of those with two, three and four
        // bytes. The final two are surrogate pairs in a QString, so the encoder must join two
        // units into one character.
        doc.addText(QStringLiteral("\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"), {0, 0}, 1);
        doc.addLayer(QStringLiteral("レイヤー😀"));
        doc.addTextStyle("Style").fontFace = QStringLiteral("ＭＳ 明朝");
    } else if (what == "doubles") {
        // Negative zero, NaN, infinity and the smallest denormal are values that a shorter or
        // normalised spelling would be tempted to change; they are compared with sameBits after
        // reading.
        CanvasEntity* poly = doc.addPolyline({{-0.0, std::numeric_limits<double>::quiet_NaN()},
                                              {std::numeric_limits<double>::infinity(), -1e308},
                                              {std::numeric_limits<double>::denorm_min(), 1.0 / 3.0}});
        poly->setLineWeight(0);
        doc.addRect({1e-300, -2.5}, -0.0, std::numeric_limits<double>::lowest());
        doc.addCircle({0.1, 0.2}, std::numeric_limits<double>::max());
    }
}
} // namespace

// A saved drawing keeps the bytes it always had: each item is spelled as
// Qt's CBOR writer spells it, at every head width and in every UTF-8 length,
// and reads back as the same drawing.
TEST(CanvasFileSpelling, ItemsAreWrittenAsQtsCborWriterWritesThem) {
    for (const char* which : {"integers", "text lengths", "characters", "doubles"}) {
        SCOPED_TRACE(which);
        CanvasDocument doc;
        doc.addLayer("AttrText");
        addEdgeValues(doc, which);
        const QByteArray bytes = CanvasFile::toBytes(doc);
        EXPECT_EQ(bytes, qtSpelling(doc));

        CanvasDocument read;
        CanvasFile::decode(bytes, read);
        // Reading and writing again must reproduce the bytes. A mistake made alike in both
        // directions would cancel out here, so the entities are also compared in memory below.
        EXPECT_EQ(CanvasFile::toBytes(read), bytes);
        std::vector<const CanvasEntity*> a, b;
        for (const CanvasEntity* e : doc.entities())
            a.push_back(e);
        for (const CanvasEntity* e : read.entities())
            b.push_back(e);
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i]->id(), a[i]->id());
            EXPECT_EQ(b[i]->data().text, a[i]->data().text);
            EXPECT_EQ(b[i]->data().xdata, a[i]->data().xdata);
            EXPECT_EQ(b[i]->data().lineWeight, a[i]->data().lineWeight);
            ASSERT_EQ(b[i]->data().points.size(), a[i]->data().points.size());
            for (size_t k = 0; k < a[i]->data().points.size(); ++k) {
                EXPECT_TRUE(sameBits(b[i]->data().points[k].x(), a[i]->data().points[k].x()));
                EXPECT_TRUE(sameBits(b[i]->data().points[k].y(), a[i]->data().points[k].y()));
            }
            EXPECT_TRUE(sameBits(b[i]->data().width, a[i]->data().width));
            EXPECT_TRUE(sameBits(b[i]->data().height, a[i]->data().height));
            EXPECT_TRUE(sameBits(b[i]->data().radius, a[i]->data().radius));
        }
        EXPECT_EQ(read.nextHandle(), doc.nextHandle());
    }
}

// Handles past 32 bits, which only a drawing read from a file can have, are
// written back in the eight-byte head.
TEST(CanvasFileSpelling, HandlesBeyondThirtyTwoBitsComeBack) {
    const qint64 next = qint64(1) << 40;
    // One handle is the largest that fits in 32 bits, the other is 2^40 - 1 and needs the
    // eight-byte head. The next handle, 2^40, is just above both, as the reader requires.
    const QByteArray file = headWithEntities(2, lineWithXData(0, 0xFFFFFFFF) + lineWithXData(0, next - 1), next);
    CanvasDocument doc;
    CanvasFile::decode(file, doc);
    ASSERT_EQ(doc.entityCount(), 2);
    EXPECT_EQ(CanvasFile::toBytes(doc), file);
}

// A text holding half of a surrogate pair (pasted from elsewhere) is saved
// with '?' in its place, never as bytes that are not UTF-8, which no load
// would read: the drawing opens again.
TEST(CanvasFileSpelling, ALoneSurrogateIsSavedAsAQuestionMark) {
    // Together, in this order, the two halves form one character, the emoji expected in the third
    // row; alone or reversed they have no UTF-8 form.
    const QChar high(0xD83D), low(0xDE00);
    // The third row shows that pairing goes by neighbours: the first high half is followed by
    // another high, so it becomes '?', and the second joins the low half after it. In the last row
    // neither half has its partner in the right place, giving two question marks.
    struct Case { const char* name; QString text; QString read; } cases[] = {
        {"high alone at the end", QStringLiteral("山田") + high, QStringLiteral("山田?")},
        {"low alone at the start", low + QStringLiteral("a"), QStringLiteral("?a")},
        {"two highs before a low", QString(high) + high + low, QStringLiteral("?😀")},
        {"low before high", QString(low) + high, QStringLiteral("??")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument doc;
        // The same text goes into three places that hold free text: the entity's text, an
        // extended-data item and a style's font face. Each must get the replacement.
        CanvasEntity* text = doc.addText(c.text, {0, 0}, 1);
        text->addExtData("HJoint1", CanvasXDataCode::Text, c.text);
        doc.addTextStyle("Style").fontFace = c.text;
        CanvasDocument read;
        CanvasFile::decode(CanvasFile::toBytes(doc), read);
        ASSERT_EQ(read.entityCount(), 1);
        const CanvasEntity* back = *read.entities().begin();
        EXPECT_EQ(back->data().text, c.read);
        EXPECT_EQ(back->data().xdata.front().text, c.read);
        EXPECT_EQ(read.textStyle(0).fontFace, c.read);
    }
}

// Loading empties the undo history and the selection sets: their entities are gone.
TEST_F(FileFixture, LoadingResetsUndoAndSelection) {
    ASSERT_TRUE(doc.saveAs(path));
    // The reference is used again after the load, so the set itself has to survive open() and only
    // lose its members.
    CanvasSelectionSet& sel = doc.addSelectionSet("Selection");
    // The line is added inside a closed undo group to give the history something to undo;
    // otherwise undoLast() returning false after the load would prove nothing.
    doc.undoHistory().beginUndoGroup();
    sel.add(doc.addLine({0, 0}, {1, 0}));
    doc.undoHistory().endUndoGroup();
    doc.open(path);
    EXPECT_EQ(sel.count(), 0);
    EXPECT_FALSE(doc.undoHistory().undoLast());
}
