/*
 * Keeps a vector for order and positions beside a hash set for membership; add, remove and clear
 * must change both together, since contains() asks only the set while item() and count() read only
 * the vector.
 */
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/CanvasEntity.h"
#include <algorithm>

CanvasEntity* CanvasSelectionSet::item(int index) const {
    if (index < 0 || index >= count())
        throw RuntimeError::subscriptOutOfRange();
    return m_items[index];
}

void CanvasSelectionSet::add(CanvasEntity* entity) {
    if (!entity || entity->isDeleted() || !m_members.insert(entity).second)
        return;
    m_items.push_back(entity);
}

bool CanvasSelectionSet::remove(const CanvasEntity* entity) {
    if (m_members.erase(entity) == 0)
        return false;
    m_items.erase(std::find(m_items.begin(), m_items.end(), entity));
    return true;
}

void CanvasSelectionSet::clear() {
    m_items.clear();
    m_members.clear();
}
