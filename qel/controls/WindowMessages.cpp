#include "qel/controls/WindowMessages.h"

#include <QMetaObject>
#include <QWidget>

#include <memory>

QWidget* FindAncestorWidget(const QWidget* from, bool (*isA)(const QWidget*)) {
    for (QWidget* w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (isA(w))
            return w;
    }
    return nullptr;
}

LRESULT SendToWidget(QWidget* to, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* target = dynamic_cast<CMessageTarget*>(to);
    return target ? target->deliver(msg, wParam, lParam) : 0;
}

LRESULT SendToParentTarget(const QWidget* from, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendToAncestor<CMessageTarget>(from, msg, wParam, lParam);
}

void PostImageToWidget(QWidget* to, UINT msg, WPARAM wParam, DibPtr image) {
    if (!to)
        return;
    // The queued functor must be copyable; the image stays single-owned through the shared
    // pointer. With `to` as the context, Qt drops the call when `to` is destroyed first.
    std::shared_ptr<BITMAPINFOHEADER> owned(image.release(), DibDeleter());
    QMetaObject::invokeMethod(
        to,
        [to, msg, wParam, owned] {
            SendToWidget(to, msg, wParam, reinterpret_cast<LPARAM>(owned.get()));
        },
        Qt::QueuedConnection);
}
