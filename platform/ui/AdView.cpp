#include "platform/ui/AdView.h"

namespace platform {

void AdView::Reflect(Reflector& r) {
    r.Field("network", network);
    r.Field("kind", kind);
    r.Field("unit", unit);
    r.Field("secondsLeft", secondsLeft);
    r.Field("controlCaption", controlCaption);
    r.Field("control", control);
}

}  // namespace platform
