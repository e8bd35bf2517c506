// The platform's video item, in QML as `MpvVideoItem { controller: … }` (import Tavikora.Media).
// Registered at run time: the item lives in the platform library, whose types
// the module's compile-time registration does not see.
#include "platform/media/mpv_video_item.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

namespace {

void lkRegisterVideoSurface() { qmlRegisterType<lk::MpvVideoItem>("Tavikora.Media", 1, 0, "MpvVideoItem"); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(lkRegisterVideoSurface)
