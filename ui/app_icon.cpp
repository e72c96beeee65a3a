#include "ui/app_icon.h"

#include <QString>

namespace velmora {

QIcon AppIcon() {
    QIcon icon;
    // PNG renderings of the scalable icon: drawing the SVG itself would need Qt's SVG module.
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace velmora
