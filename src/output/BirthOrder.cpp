#include "output/BirthOrder.h"

#include <utility>

QVector<int> BirthOrder(const QVector<PersonData>& persons) {
    const int n = int(persons.size());
    std::vector<std::pair<ADDate, int>> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        keys[size_t(i)] = {persons[i].birth.adDate, i};
    // An exchange sort, not a stable one: equal dates end in the order this
    // procedure yields (store order A 1950, B 1950, C 1940 reads C, B, A).
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (keys[size_t(i)].first > keys[size_t(j)].first)
                std::swap(keys[size_t(i)], keys[size_t(j)]);
    QVector<int> order;
    order.reserve(n);
    for (const auto& key : keys)
        order.push_back(key.second);
    return order;
}
