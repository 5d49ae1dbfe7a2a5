// The page's share, for the host of the played page: pictures kept for the page instead of
// PNG files, and the sheet that hands them to the browser (platform/web/web-share.js, in the
// page's program through --pre-js). The host keeps its own capture of the drawn frame.
#pragma once

#include "platform/share/Share.h"

namespace platform {

// Sets the service's picture writer and sheet for the page. True on the page; a build for
// anything else has no browser to hand pictures to, and leaves the service as it is.
bool InstallWebShare(ShareService& service);

}  // namespace platform
