// CUndoCmd: one edit of the document that can be taken back and done again. The menu text names
// what the Edit menu would run next: "Undo <action>" after the edit or a Redo, "Redo <action>"
// after an Undo. Commands are owned by the document's undo manager, not reference counted; what
// they restore they hold by counted reference.
#pragma once

#include <string>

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

    // Copy of the menu text.
    std::string GetName() const { return m_strName; }

protected:
    void SetName(std::string name) { m_strName = std::move(name); }

    std::string m_strName;
};
