/*
 * Builds a fixed-size sunken frame that keeps room in a bar and carries the given control id.
 */
#include "properties/GallerySlot.h"

#include "properties/BarControls.h"

CGallerySlot::CGallerySlot(QWidget* parent, int id, QSize size) : QFrame(parent), m_Size(size) {
    SetControlId(this, id);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
