// CEditTextDlgBar: the "Text" tab: the text of a text object with its fonts, styles, alignment
// and spacing. While a text object is edited every change of the text or of its formats is one
// undo step on it; while none is, the bar collects text and settings, and the first text typed
// asks the properties bar for a new text object made from them. A timer shows the format at the
// selection while the text has the focus. A face or size typed and not applied counts as the
// other fields' typing does: leaving the box or any command but Undo and Redo applies it.
#pragma once

#include "properties/AttachedObjDialogBar.h"
#include "qel/controls/PendingInput.h"

#include <memory>

class CIconCheckButton;
class CQelSliderEdit;
class CQtRichEdit;
class CTextRunArray;
class CXFontComboBox;
class CXFontSizeComboBox;
class QTimer;
struct CHARFORMAT2;
enum class EEditResult;

class CEditTextDlgBar : public CAttachedObjDialogBar, public IPendingInput {
    Q_OBJECT
public:
    static constexpr int kControlId = 1089;
    enum {
        IDC_FONT = 1268,
        IDC_SIZE = 1269,
        IDC_LINE_SPACING = 1276,
        IDC_BASELINE = 1277,
        IDC_CHAR_SPACING = 1280,
        IDC_TEXT = 1283,
        IDC_BOLD = 1284,
        IDC_ITALIC = 1285,
        IDC_ALIGN_LEFT = 1287,
        IDC_ALIGN_CENTER = 1288,
        IDC_ALIGN_RIGHT = 1290,
    };
    static constexpr int kTimerPeriod = 500; // ms

    explicit CEditTextDlgBar(QWidget* parent = nullptr);
    ~CEditTextDlgBar() override;

    // Loads the text, alignment and line spacing of the item's text and shows the format at the
    // start of the text; null resets the bar. When the box holds the item's text already, with
    // its formats, it stays as it is, with the caret and the selection.
    void UpdateFromObject(CObjItem* item) override;
    // Writes the bar's text, runs, line spacing and alignment into a new text object and lays
    // it out; the box then holds that object's text. No undo step.
    void ApplyToObject(CObjItem* item);
    // WM_EDIT_VALUE_CHANGED from the line, baseline and character edits.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The empty state: no text, Arial 32 points, no spacing, left aligned, no styles.
    void ResetToDefaults();
    // Every 500 ms while a text object is edited and the text has the focus: the face, size,
    // offset, spacing and styles at the selection shown by the controls.
    void OnTimer();

    int32_t GetAlignment() const { return m_nAlignment; }
    CQtRichEdit* GetRichEdit() const { return m_wndRichEdit; }
    CXFontComboBox* GetFontCombo() const { return m_wndFontCombo; }
    CXFontSizeComboBox* GetSizeCombo() const { return m_wndSizeCombo; }
    QTimer* GetTimer() const { return m_pTimer; }

    // A face or size typed in the focused box applies as Enter applies it; dropped, the box
    // shows the face or size from before again.
    void ApplyPendingInput() override;
    void DropPendingInput() override;

protected:
    // The face and size boxes apply their typing when the focus leaves them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While one lives, changes of the text are the bar's own and no edits.
    class CEventsOff {
    public:
        explicit CEventsOff(CEditTextDlgBar& bar) : m_Bar(bar) { ++m_Bar.m_nEventsOff; }
        ~CEventsOff() { --m_Bar.m_nEventsOff; }
        CEventsOff(const CEventsOff&) = delete;
        CEventsOff& operator=(const CEventsOff&) = delete;

    private:
        CEditTextDlgBar& m_Bar;
    };

    void OnTextChange();
    void OnFontChange();
    void OnSizeChange();
    // Enter in the size's text: a size of 1 to 1638 points applies, anything else shows the
    // size from before.
    void OnSizeTyped();
    // The face or size typed in the box, when it differs from what the box showed, applied
    // as Enter applies it.
    void ApplyTypedFace();
    void ApplyTypedSize();
    void OnBold();
    void OnItalic();
    void OnAlign(int32_t alignment);
    void OnEditValueChanged(int id, int value);
    // The baseline (IDC_BASELINE) or character spacing to the selection, unless every character
    // of a text object's selection has it already; without a text object to what is typed.
    void ApplySpacing(int id, int value);
    // Enter in the baseline or character spacing field: its value to the selection.
    void OnSpacingEntered(const CQelSliderEdit* edit);

    // The format to the selection while a text object is edited (the edit reports the change,
    // which becomes one step), else to what will be typed.
    void ApplyCharFormat(const CHARFORMAT2& cf);
    void ApplyAlignmentToEdit();
    void CommitTextChange();
    // What the controls show (face, size, styles, baseline, spacing and alignment) becomes the
    // format of the next text typed into the emptied box.
    void TypeAsShown();
    void ModifyLineSpacing(int value);
    void ModifyAlignment(int32_t alignment);
    // After an edit of the object: an applied one updates the size limits; a refused one shows
    // the object's text again.
    void FinishTextEdit(CObjItem* item, EEditResult result);
    // Replaces the box's text with the runs of the item's text.
    void LoadText(CObjItem* item, const CTextRunArray& runs);
    // The box, read back now, holds what it would show for these runs: the same text, formats
    // and line ends.
    bool HoldsRuns(const CTextRunArray& runs) const;
    // The face, size, offset, spacing and styles at the text's selection shown by the controls;
    // what is mixed over the selection keeps its control as it is (the face shows none).
    void ShowSelectionFormat();
    CIconCheckButton* AlignmentButton(int32_t alignment) const;
    void ShowSize(LONG twips);

    int32_t m_nAlignment = 0; // 0 left, 2 right, 6 centre
    CIconCheckButton* m_wndItalic;
    CIconCheckButton* m_wndCenter;
    CIconCheckButton* m_wndRight;
    CIconCheckButton* m_wndLeft;
    CIconCheckButton* m_wndBold;
    CQtRichEdit* m_wndRichEdit;
    // Never shown: the box that HoldsRuns loads afresh at each comparison, made once.
    mutable std::unique_ptr<CQtRichEdit> m_pScratchBox;
    CXFontSizeComboBox* m_wndSizeCombo;
    CXFontComboBox* m_wndFontCombo;
    CQelSliderEdit* m_wndLineSpacing;
    CQelSliderEdit* m_wndBaseline;
    CQelSliderEdit* m_wndCharSpacing;
    QTimer* m_pTimer;
    int m_nEventsOff = 0;
    // The text object the box was loaded from or made, compared only: another one loads afresh.
    const CObjItem* m_pShownItem = nullptr;
    LONG m_nShownSize = 640; // what the size combo showed before a size was typed
};
