// The commands of the text bar: the text's runs, its line spacing and its alignment. Each holds
// its item by counted reference and the element's scale at the time of the edit, which Undo
// gives back with the value; Undo renders the text again, places the item at the render origin
// when an image comes out (without one, as for a text of spaces, the drawable shows nothing) and
// updates the views.
//
// For EditProperty (PropertyEdit.h) each class gives its field's Applies/Read/Write; the text
// bar's edits keep a change whose render gives no image on the undo list (kEditFlags). Each makes a
// step only when it changes something: a text edit that leaves the runs as they were makes none,
// nor does a line spacing or alignment the text has already.
#pragma once

#include "model/commands/PropertyValues.h"
#include "model/text/TextRunArray.h"
#include "model/undo/ModifyValueCmd.h"
#include "model/undo/UndoCmd.h"

#include <string>

class CObjItem;
class CTextContent;

// The text outline of the item, or null.
CTextContent* TextOf(const CObjItem& item);

class CModifyTextCmd : public CUndoCmd {
public:
    using Value = CTextRunArray;
    static constexpr unsigned kEditFlags = kEditRender | kEditPosition | kEditKeepOnRenderFailure;

    // Takes a reference to the item; keeps the runs before the edit and the element's current
    // scale. "Undo Modify Text".
    CModifyTextCmd(CObjItem* target, CTextRunArray savedRuns);
    ~CModifyTextCmd() override;

    // Runs and scale change places with the saved ones, the outline is rebuilt and the text
    // rendered; "Redo Modify Text" after Undo, "Undo Modify Text" after Redo.
    void Undo() override;
    void Redo() override;

    static bool Applies(const CObjItem& item, int = 0);
    static Value Read(const CObjItem& item, int = 0);
    // The runs, then the outline rebuilt.
    static void Write(CObjItem& item, const Value& runs, int = 0);

    const CTextRunArray& GetSavedRuns() const { return m_SavedRuns; }
    std::vector<CObjItem*> GetEditedItems() const override { return {m_pTarget}; }

private:
    void Exchange();

    CObjItem* m_pTarget = nullptr; // one counted reference
    CTextRunArray m_SavedRuns;
    double m_dSavedScaleX = 1.0;
    double m_dSavedScaleY = 1.0;
};

// A 32-bit value of the text outline with the element's scale.
class CModifyTextValueCmd : public CModifyValueCmd {
public:
    static constexpr unsigned kEditFlags = kEditRender | kEditPosition | kEditKeepOnRenderFailure;

    static bool Applies(const CObjItem& item, int = 0);

protected:
    // Takes a reference to the item; keeps the value and the element's current scale.
    CModifyTextValueCmd(CObjItem* target, int32_t savedValue, std::string undoText);

    // The value and the scale change places with the saved ones, the text is rendered again.
    void Exchange();

    double m_dSavedScaleX = 1.0;
    double m_dSavedScaleY = 1.0;
};

// The extra pixels between lines. "Undo Modify Line Spacing" / "Redo Modify Line Spacing".
class CModifyLineSpacingCmd : public CModifyTextValueCmd {
public:
    using Value = int32_t;
    CModifyLineSpacingCmd(CObjItem* target, int32_t savedSpacing);

    void Undo() override;
    void Redo() override;
    int32_t GetValue() override { return Read(*m_pTarget); }
    void SetValue(const int32_t* value) override { Write(*m_pTarget, *value); }

    static Value Read(const CObjItem& item, int = 0);
    // The spacing, then the outline rebuilt.
    static void Write(CObjItem& item, const Value& spacing, int = 0);
};

// The alignment: TA_LEFT, TA_RIGHT or TA_CENTER. "Undo Align Text" / "Redo Align Text".
class CAlignTextCmd : public CModifyTextValueCmd {
public:
    using Value = int32_t;
    CAlignTextCmd(CObjItem* target, int32_t savedAlignment);

    void Undo() override;
    void Redo() override;
    int32_t GetValue() override { return Read(*m_pTarget); }
    void SetValue(const int32_t* value) override { Write(*m_pTarget, *value); }

    static Value Read(const CObjItem& item, int = 0);
    // The alignment, then the outline rebuilt.
    static void Write(CObjItem& item, const Value& alignment, int = 0);
};
