/*
 * Passes each field of the view to the reflector, the control's object pointer included.
 */
#include "platform/ui/AdView.h"

namespace platform {

void AdView::Reflect(Reflector& r) {
    LOTTO_FIELD(r, network);
    LOTTO_FIELD(r, kind);
    LOTTO_FIELD(r, unit);
    LOTTO_FIELD(r, secondsLeft);
    LOTTO_FIELD(r, controlCaption);
    LOTTO_FIELD(r, control);
}

}  // namespace platform
