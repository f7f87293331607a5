/*
 * Brings the shadow image in line with a setting already stored in the drawable, so callers must
 * write the value first; settings that do not affect the present style cause no rebuild.
 */
#include "model/commands/ShadowCmds.h"

void RefreshShadow(CDibObject& object, EShadowRefresh refresh) {
    switch (refresh) {
    case EShadowRefresh::kStyle:
        if (object.m_nShadowStyle == CDibObject::kNoShadow)
            object.FreeShadowBitmap();
        else
            object.UpdateShadow();
        break;
    case EShadowRefresh::kRebuild:
        object.UpdateShadow();
        break;
    case EShadowRefresh::kOffset:
        object.UpdateShadowOffset();
        break;
    case EShadowRefresh::kRebuildWithImage:
        // Without a shadow image the new value is only stored.
        if (object.GetShadowBitmap())
            object.UpdateShadow();
        break;
    case EShadowRefresh::kRebuildForDrop:
        if (object.m_nShadowStyle == CDibObject::kDropShadow)
            object.UpdateShadow();
        break;
    case EShadowRefresh::kRebuildForGlow:
        if (object.m_nShadowStyle == CDibObject::kOuterGlow)
            object.UpdateShadow();
        break;
    }
}
