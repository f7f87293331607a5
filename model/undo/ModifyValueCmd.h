// CModifyValueCmd: the base of the commands that swap one 32-bit field of an object with a saved
// value. The concrete command reads and writes the field; the base swaps.
#pragma once

#include "model/undo/UndoCmd.h"

#include <cstdint>

class CObjItem;

class CModifyValueCmd : public CUndoCmd {
public:
    // Takes a reference to the target and keeps the field's value before the change.
    CModifyValueCmd(CObjItem* target, int32_t savedValue, std::string name = {});
    // Releases the target.
    ~CModifyValueCmd() override;

    // Swaps: the field gets the saved value and the saved value becomes what the field held.
    void Undo() override;
    // Runs Undo through the virtual slot.
    void Redo() override;

    virtual int32_t GetValue() = 0;
    virtual void SetValue(const int32_t* value) = 0;

    CObjItem* GetTarget() const { return m_pTarget; }
    std::vector<CObjItem*> GetEditedItems() const override { return {m_pTarget}; }
    int32_t GetSavedValue() const { return m_nSavedValue; }

protected:
    // The swap, then the target rendered again and the views refreshed (hint 3).
    void UndoAndRender();

    CObjItem* m_pTarget = nullptr; // one counted reference
    int32_t m_nSavedValue;
};
