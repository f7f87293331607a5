// IPendingInput: a field that can hold typing not yet applied (it applies at Enter or when the
// field is left), or a holder of such fields. Before a command the main window asks the field
// that has the focus, and each holder of it, to apply that typing as leaving the field would,
// or, for Undo and Redo, to drop it so that the field shows its value again.
#pragma once

class IPendingInput {
public:
    virtual void ApplyPendingInput() = 0;
    virtual void DropPendingInput() = 0;

protected:
    ~IPendingInput() = default;
};
