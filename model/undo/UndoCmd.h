// CUndoCmd: one edit of the document that can be taken back and done again. The menu text names
// what the Edit menu would run next: "Undo <action>" after the edit or a Redo, "Redo <action>"
// after an Undo. Commands are owned by the document's undo manager, not reference counted; what
// they restore they hold by counted reference.
#pragma once

#include <string>
#include <vector>

class CAnimFrame;
class CObjItem;

class CUndoCmd {
public:
    CUndoCmd() = default;
    explicit CUndoCmd(std::string name) : m_strName(std::move(name)) {}
    CUndoCmd(const CUndoCmd&) = delete;
    CUndoCmd& operator=(const CUndoCmd&) = delete;
    virtual ~CUndoCmd() = default;

    // The base does nothing.
    virtual void Undo() {}
    virtual void Redo() {}

    // Where the change lies, so that the frame holding it can be shown before it is taken back
    // or done again: the frame whose items it changes, or else the items it changes. Steps on
    // frames or the banner name neither.
    virtual CAnimFrame* GetEditedFrame() const { return nullptr; }
    virtual std::vector<CObjItem*> GetEditedItems() const { return {}; }

    // Copy of the menu text.
    std::string GetName() const { return m_strName; }

protected:
    void SetName(std::string name) { m_strName = std::move(name); }

    std::string m_strName;
};

// The items of a step's (item, saved value) entries, in order.
template <class Entries> std::vector<CObjItem*> ItemsOfEntries(const Entries& entries) {
    std::vector<CObjItem*> items;
    items.reserve(entries.size());
    for (const auto& entry : entries)
        items.push_back(entry.first);
    return items;
}
