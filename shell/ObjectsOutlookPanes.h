// The pages of the Preset Objects bar: a column of thumbnail buttons, each issuing its command
// when clicked. A page is filled by LoadButtons when it becomes the bar's current page and
// emptied when another takes its place.
#pragma once

#include "platform/WinTypes.h"

#include <QScrollArea>

#include <functional>
#include <vector>

class QToolButton;
class QVBoxLayout;

class CBaseObjectsOutlookPane : public QScrollArea {
    Q_OBJECT
public:
    using Issue = std::function<void(UINT command)>;

    // The room a page leaves around and between its thumbnails.
    static constexpr int kMargin = 4;

    explicit CBaseObjectsOutlookPane(QWidget* parent = nullptr);

    // Fills the page; TRUE when every thumbnail was added (the others stay when one fails).
    virtual BOOL LoadButtons() { return FALSE; }
    int GetCount() const { return int(m_Buttons.size()); }
    QToolButton* GetButton(int index) const { return m_Buttons[size_t(index)]; }
    UINT GetCommand(int index) const;
    void RemoveAllButtons();
    // Appends an image button with the tooltip and the command.
    void AddButton(const QImage& image, const QString& tooltip, UINT command);
    // Where a click's command goes.
    void SetIssue(Issue issue) { m_Issue = std::move(issue); }
    // The key of a command ("Ctrl+T"), shown after a button's tooltip; empty for none.
    using KeyOf = std::function<QString(UINT command)>;
    void SetKeyOf(KeyOf keyOf) { m_KeyOf = std::move(keyOf); }

private:
    QWidget* m_pContent;
    QVBoxLayout* m_pLayout;
    std::vector<QToolButton*> m_Buttons;
    Issue m_Issue;
    KeyOf m_KeyOf;
};

// "Texts": the eight preset texts (41002 + index), 140 x 60 thumbnails.
class CObjsOutlookPane : public CBaseObjectsOutlookPane {
    Q_OBJECT
public:
    using CBaseObjectsOutlookPane::CBaseObjectsOutlookPane;
    BOOL LoadButtons() override;
};

// "Buttons": the eight preset buttons (42002 + index), 140 x 60 thumbnails.
class CButtonsOutlookPane : public CBaseObjectsOutlookPane {
    Q_OBJECT
public:
    using CBaseObjectsOutlookPane::CBaseObjectsOutlookPane;
    BOOL LoadButtons() override;
};

// A background sheet: 0 the 45 images of "BIN_BACKGROUND" (commands 42052 + image id), 1 the 51
// of "BIN_BACKGROUND2" (43000 + image id), as 156 x 20 thumbnails.
class CBakgndImgsOutlookPane : public CBaseObjectsOutlookPane {
    Q_OBJECT
public:
    explicit CBakgndImgsOutlookPane(int sheet, QWidget* parent = nullptr);
    BOOL LoadButtons() override;

private:
    int m_nSheet;
    UINT m_nCommandBase;
};
