// The program's icon, for the window and the task bar.
#pragma once

#include <QIcon>

namespace velmora {

// The icon in every size the program carries (16 to 256 pixels), so that each place picks a
// sharp one; the images are the installed icon's.
QIcon AppIcon();

}  // namespace velmora
