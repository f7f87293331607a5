/*
 * Fills the thumbnail pages of the Preset Objects bar. Each LoadButtons renders or loads its
 * images and passes them to AddButton with a command number, base plus preset index or image id; a
 * click sends that number to the issue callback. The base class keeps the button list, which
 * RemoveAllButtons empties before a page is filled again.
 */
#include "shell/ObjectsOutlookPanes.h"

#include "model/gallery/PresetObjects.h"
#include "model/gallery/PresetThumbnails.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibrary.h"
#include "model/object/ObjItem.h"
#include "widgets/GalleryImages.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

BOOL LoadPresets(CBaseObjectsOutlookPane& pane, CObjItem* (*make)(int), UINT commandBase,
                 const QString& tooltip) {
    SWaitCursor wait;
    BOOL result = TRUE;
    for (int index = 0; index < 8; ++index) {
        CObjItem* item = make(index);
        // A preset that cannot be made is skipped without changing the result, while a failed
        // thumbnail makes it FALSE; the loop goes on in both cases.
        if (!item)
            continue;
        // The reference is held for the rendering alone; the item is not touched after Release.
        item->AddRef();
        const DibPtr thumbnail = RenderPresetThumbnail(*item, 140, 60);
        item->Release();
        if (!thumbnail) {
            result = FALSE;
            continue;
        }
        // The number follows the preset's index, not its place on the page: index 3 from base
        // 41002 is 41005, even if an earlier preset was skipped.
        pane.AddButton(OpaqueImageFromDib(thumbnail.get()), tooltip, commandBase + UINT(index));
    }
    return result;
}

} // namespace

CBaseObjectsOutlookPane::CBaseObjectsOutlookPane(QWidget* parent)
    : QScrollArea(parent), m_pContent(new QWidget), m_pLayout(new QVBoxLayout(m_pContent)) {
    m_pLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_pLayout->setSpacing(kMargin);
    m_pLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The content widget already has its layout here, as QScrollArea requires, and now belongs to
    // the scroll area.
    setWidget(m_pContent);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The index must lie between 0 and GetCount() - 1.
UINT CBaseObjectsOutlookPane::GetCommand(int index) const {
    return m_Buttons[size_t(index)]->property("command").toUInt();
}

void CBaseObjectsOutlookPane::RemoveAllButtons() {
    // Deleting a button also takes it out of the layout; the list is then cleared so that no dead
    // pointers remain.
    for (QToolButton* button : m_Buttons)
        delete button;
    m_Buttons.clear();
}

void CBaseObjectsOutlookPane::AddButton(const QImage& image, const QString& tooltip, UINT command) {
    auto* button = new QToolButton(m_pContent);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
    button->setAutoRaise(true);
    // The key is asked for now, so SetKeyOf has to come before LoadButtons; m_Issue is read at the
    // click and may be set later.
    const QString key = m_KeyOf ? m_KeyOf(command) : QString();
    button->setToolTip(key.isEmpty() ? tooltip : QStringLiteral("%1 (%2)").arg(tooltip, key));
    button->setProperty("command", command);
    button->setObjectName(QString::number(command));
    // Comes after the icon size and auto-raise, since the size hint depends on them.
    button->setFixedSize(button->sizeHint());
    connect(button, &QToolButton::clicked, this, [this, command] {
        if (m_Issue)
            m_Issue(command);
    });
    m_pLayout->addWidget(button);
    // Qt leaves a child added to an already visible parent hidden until it is shown.
    button->show();
    m_Buttons.push_back(button);
}

BOOL CObjsOutlookPane::LoadButtons() {
    return LoadPresets(*this, CreatePresetTextByIndex, 41002,
                       QStringLiteral("Click it to add this text to your editing frame image"));
}

BOOL CButtonsOutlookPane::LoadButtons() {
    return LoadPresets(*this, CreatePresetButtonByIndex, 42002,
                       QStringLiteral("Click it to add this button to your editing frame image"));
}

// Image id 5 gives command 42057 on sheet 0 and 43005 on the other.
CBakgndImgsOutlookPane::CBakgndImgsOutlookPane(int sheet, QWidget* parent)
    : CBaseObjectsOutlookPane(parent), m_nSheet(sheet), m_nCommandBase(sheet == 0 ? 42052 : 43000) {
}

BOOL CBakgndImgsOutlookPane::LoadButtons() {
    SWaitCursor wait;
    const std::string pack = GetBackgroundSheetPackName(m_nSheet);
    const CResourceLibrary* library = GetResourceLibrary();
    BOOL result = TRUE;
    for (int32_t id : GetBackgroundSheetIds(m_nSheet)) {
        // An image the library lacks is left out; one that does not load counts as a failure.
        const BYTE* data = nullptr;
        // The data and size serve only to test that the image exists; the thumbnail is loaded by
        // pack and id.
        size_t size = 0;
        if (!library || !library->Find(pack, id, data, size))
            continue;
        const DibPtr thumbnail = LoadBackgroundThumbnail(pack, id, 156, 20);
        if (!thumbnail) {
            result = FALSE;
            continue;
        }
        AddButton(OpaqueImageFromDib(thumbnail.get()),
                  QStringLiteral("Click it to fill the background with this image"),
                  m_nCommandBase + UINT(id));
    }
    return result;
}
