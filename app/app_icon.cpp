#include "app/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <optional>

namespace velmora {

namespace {

// Adding a file at a size decodes it at once; the window system may never ask for most sizes
// (the offscreen platform asks for none), so the files are added only when a size is wanted.
class AppIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new AppIconEngine(*this); }
    QString key() const override { return QStringLiteral("velmora-app-icon"); }

private:
    const QIcon& Loaded() {
        if (!icon_) {
            icon_.emplace();
            // PNG renderings of the scalable icon: drawing the SVG itself would need Qt's SVG module.
            for (const int size : {16, 32, 48, 64, 128, 256})
                icon_->addFile(QStringLiteral(":/icons/velmora-%1.png").arg(size), QSize(size, size));
        }
        return *icon_;
    }

    std::optional<QIcon> icon_;
};

}  // namespace

QIcon AppIcon() {
    return QIcon(new AppIconEngine);
}

}  // namespace velmora
