// A person's extra items: held apart and shared by copies of the person
// until one copy writes a slot, which must never show through the others.
#include "model/FamilyRecords.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Fills the first and the last slot and leaves the 18 between them empty, so the tests see both
// ends of the range and a gap.
PersonData WithItems() {
    PersonData p;
    p.id = 7;
    p.extra[0] = {1, QStringLiteral("学歴"), {19700401, QStringLiteral("昭和"), 45}, QStringLiteral("大学卒業")};
    p.extra[19] = {0, QStringLiteral("職歴"), {}, QStringLiteral("会社員")};
    p.extraCount = 20;
    return p;
}

TEST(PersonExtraItems, CopiesShareUntilOneWrites) {
    // Being const, the original is read through const access only, so the checks below cannot
    // themselves end the sharing.
    const PersonData original = WithItems();
    PersonData copy = original;
    EXPECT_TRUE(copy.extra.sharesWith(original.extra)) << "a copy of a person must not copy its items";
    EXPECT_TRUE(copy == original);

    // Each way of writing a slot: through the index, through an iterator.
    copy.extra[0].content = QStringLiteral("高校卒業");
    EXPECT_EQ(original.extra[0].content, QStringLiteral("大学卒業")) << "a write showed through another copy";
    EXPECT_FALSE(copy.extra.sharesWith(original.extra));
    EXPECT_FALSE(copy == original);

    // Taken from the original after the first copy has split off. Merely changing one field
    // through begin() must give this copy its own slots, including slot 19, which it never
    // touched.
    PersonData second = original;
    second.extra.begin()->heading = QStringLiteral("変更");
    EXPECT_EQ(original.extra[0].heading, QStringLiteral("学歴"));
    EXPECT_EQ(second.extra[19], original.extra[19]) << "the other slots come along on the first write";
}

TEST(PersonExtraItems, ReadingAPersonWithoutItemsGivesEmptySlots) {
    const PersonData none;
    PersonData written;
    // Writing an empty item is still a write, which makes this a different internal state from
    // none but an equal value.
    written.extra[3] = PersonExtraData(); // slots made, all still empty
    EXPECT_TRUE(none.extra == written.extra) << "made-but-empty slots must equal slots never made";
    EXPECT_EQ(none.extra[19], PersonExtraData());

    PersonData cleared = WithItems();
    cleared.extra = {};
    EXPECT_EQ(cleared.extra[0], PersonExtraData()) << "assigning no items must empty every slot";
    // A person built afresh still has its items, so clearing one person leaves nothing behind for
    // others.
    EXPECT_EQ(WithItems().extra[0].content, QStringLiteral("大学卒業"));
}

// Items written in a few slots, read back in all 20: by index, by walking
// them, and after writing all 20 through an iterator as the person form does.
TEST(PersonExtraItems, EverySlotReadsWhatWasWrittenOrEmpty) {
    struct Case {
        const char* what;
        std::vector<int> written;
    } cases[] = {
        {"none", {}}, {"first", {0}}, {"a gap before the one written", {2}},
        {"two in order", {0, 1}}, {"out of order", {5, 1, 3}}, {"the last", {19}},
    };
    // The slot number goes into the heading, the date and the content, so an item in the wrong
    // place is noticed: slot 5 gives 20000106.
    const auto itemFor = [](int slot) {
        return PersonExtraData{1, QStringLiteral("見出%1").arg(slot), {20000101 + slot, QStringLiteral("平成"), 12},
                               QStringLiteral("内容%1").arg(slot)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersonData p;
        for (int slot : c.written)
            p.extra[size_t(slot)] = itemFor(slot);
        const auto expected = [&](int slot) {
            return std::count(c.written.begin(), c.written.end(), slot) != 0 ? itemFor(slot) : PersonExtraData();
        };
        // Reading through a const reference selects the const index and iterator, which must
        // supply empty items for slots that were not written.
        const PersonData& reader = p;
        int walked = 0;
        for (const PersonExtraData& item : reader.extra) {
            SCOPED_TRACE(walked);
            EXPECT_EQ(item, expected(walked));
            EXPECT_EQ(reader.extra[size_t(walked)], expected(walked));
            ++walked;
        }
        // The walk covers all slots, however few were written.
        EXPECT_EQ(walked, MaxExtraItems);

        PersonData emptied = p;
        for (int slot : c.written)
            emptied.extra[size_t(slot)] = PersonExtraData();
        EXPECT_TRUE(emptied.extra == PersonData().extra) << "emptied slots must equal slots never written";
        // Emptying changes the value exactly when something had been written; for the row "none"
        // both sides are true.
        EXPECT_EQ(emptied.extra == p.extra, c.written.empty());

        // Numbers 100 to 119 differ from those of any item in p, so old and new contents cannot be
        // confused.
        std::vector<PersonExtraData> form(MaxExtraItems);
        for (int slot = 0; slot < MaxExtraItems; ++slot)
            form[size_t(slot)] = itemFor(100 + slot);
        PersonData fromForm = p;
        // begin() has to offer all the slots for writing, even if p held only a few or none.
        std::copy_n(form.begin(), MaxExtraItems, fromForm.extra.begin());
        EXPECT_EQ(std::as_const(fromForm).extra[19], itemFor(119));
        EXPECT_EQ(reader.extra[19], expected(19)) << "writing the copy changed the original";
    }
}

TEST(PersonExtraItems, ConstReadingNeverDetaches) {
    const PersonData original = WithItems();
    PersonData copy = original;
    // copy itself is not const, so a loop directly over copy.extra would take the writing
    // iterator. The const reference avoids that.
    const PersonData& reader = copy;
    int filled = 0;
    for (const PersonExtraData& item : reader.extra)
        filled += item.content.isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(std::as_const(copy).extra[19].content, QStringLiteral("会社員"));
    // Checked last, after both the walk and the indexed read.
    EXPECT_TRUE(copy.extra.sharesWith(original.extra)) << "reading made a private copy";
}

} // namespace
