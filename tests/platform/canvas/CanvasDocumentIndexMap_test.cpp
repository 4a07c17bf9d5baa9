#include "platform/canvas/CanvasDocumentIndexMap.h"
#include <QHash>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace {
CanvasEntity* fakeEntity(int n) {
    static char places[256];
    return reinterpret_cast<CanvasEntity*>(places + n);
}

std::multiset<CanvasEntity*> contents(const CanvasDocumentIndexBucket* bucket) {
    std::multiset<CanvasEntity*> out;
    if (bucket)
        out.insert(bucket->begin(), bucket->end());
    return out;
}

struct TextKeyHash {
    size_t operator()(const std::pair<int, QString>& k) const { return qHash(k.second) ^ size_t(k.first); }
};

// The index against a map of sets through random adds and removals over
// runs of neighbouring ids (the keys a drawing has), with buckets past the
// entities held in place, and keys leaving and coming back, so that
// removals move probed entries back across long runs.
template <class Key, class Placement, class MakeKey> void checkAgainstAMap(MakeKey makeKey) {
    CanvasDocumentIndexMap<Key, Placement> index;
    std::map<Key, std::multiset<CanvasEntity*>> reference;
    std::mt19937 random(60);
    for (int step = 0; step < 60000; ++step) {
        const Key key = makeKey(int(random() % 3), int(random() % 3000));
        CanvasEntity* e = fakeEntity(int(random() % 12));
        auto& expected = reference[key];
        if (random() % 5 < 3) {
            index.add(key, e);
            expected.insert(e);
        } else {
            index.remove(key, e);
            expected.erase(e);
        }
        if (expected.empty())
            reference.erase(key);
        if (step % 7 == 0) {
            const Key probe = makeKey(int(random() % 3), int(random() % 3000));
            auto it = reference.find(probe);
            ASSERT_EQ(contents(index.find(probe)),
                      it == reference.end() ? std::multiset<CanvasEntity*>() : it->second);
            ASSERT_EQ(index.find(probe) == nullptr, it == reference.end());
        }
    }
    ASSERT_EQ(index.size(), reference.size());
    for (const auto& [key, expected] : reference)
        ASSERT_EQ(contents(index.find(key)), expected);
}

// Integer values land by their own bits: runs of neighbouring ids, and
// values a power of two apart (and negative ones) whose low bits agree, so
// that they share home places and probe past each other.
TEST(CanvasDocumentIndexMap, IntegerKeysAgreeWithAMap) {
    checkAgainstAMap<int32_t, CanvasIndexValuePlacement>([](int kind, int value) {
        const int32_t stride[] = {1, 65536, -1024};
        return int32_t(value + 1) * stride[kind];
    });
}

TEST(CanvasDocumentIndexMap, TextKeysAgreeWithAMap) {
    checkAgainstAMap<std::pair<int, QString>, CanvasIndexHashPlacement<std::pair<int, QString>, TextKeyHash>>(
        [](int name, int value) { return std::make_pair(name, QString::number(value + 0x1A2B, 16).toUpper()); });
}
} // namespace
