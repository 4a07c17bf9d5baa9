#pragma once
// A named, ordered set of entities of one document (the program's
// "Selection"). A member is held once: adding it again keeps its first place.
// Entities that get deleted (also by an undo) leave every set.
#include <QString>
#include <unordered_set>
#include <vector>

class CanvasEntity;

class CanvasSelectionSet {
public:
    explicit CanvasSelectionSet(const QString& name) : m_name(name) {}

    const QString& name() const { return m_name; }
    int count() const { return static_cast<int>(m_items.size()); }
    // Member at position 0..count-1; RuntimeError 9 outside.
    CanvasEntity* item(int index) const;
    bool contains(const CanvasEntity* entity) const { return m_members.count(entity) != 0; }
    // Adds at the end unless already a member; a null or deleted entity is ignored.
    void add(CanvasEntity* entity);
    // Removes the entity; false when it was no member.
    bool remove(const CanvasEntity* entity);
    void clear();
    const std::vector<CanvasEntity*>& items() const { return m_items; }

private:
    QString m_name;
    std::vector<CanvasEntity*> m_items;
    std::unordered_set<const CanvasEntity*> m_members;
};
