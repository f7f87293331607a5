#include "animation/ui/PreviewWorkerExecutor.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

void CPreviewWorkerExecutor::Submit(Render render, Done done) {
    QObject* context = m_pContext;
    m_Worker.Post([render = std::move(render), done = std::move(done), context] {
        // Shared so that the queued call can be copied; the result still has one owner.
        auto result = std::make_shared<PreviewStepPtr>(render());
        QMetaObject::invokeMethod(
            context, [done, result] { done(std::move(*result)); }, Qt::QueuedConnection);
    });
}
