#include "ui/about_dialog.h"

#include <QLinearGradient>
#include <QPainter>

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace velmora {

namespace {
// How long a line stays at its final size before the next one starts.
constexpr int kHoldFrames = 10;
// The height the version's line adds under the two lines of text.
constexpr int kVersionLine = 16;
}  // namespace

FlyingBanner::FlyingBanner(const QStringList& lines, QWidget* parent) : QWidget(parent), lines_(lines) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &FlyingBanner::step);
    timer_.start();
}

void FlyingBanner::step() {
    if (size_ < kFinalSize) {
        size_ = std::min(kFinalSize, size_ * kStepFactor);
    } else if (++holdFrames_ >= kHoldFrames) {
        holdFrames_ = 0;
        size_ = kStartSize;
        line_ = (line_ + 1) % static_cast<int>(lines_.size());
    }
    update();
}

void FlyingBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(0, 0, width(), 0);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(0x00, 0x00, 0x80));
    painter.fillRect(rect(), background);
    if (lines_.isEmpty())
        return;

    QFont font(QStringLiteral("Times"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(size_)));
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString& text = lines_[line_];
    // The shading: copies from black to gray behind the white face.
    const int depth = std::max(1, static_cast<int>(size_ / 30));
    for (int layer = depth; layer >= 1; --layer) {
        const int grey = 128 * (depth - layer) / depth;
        painter.setPen(QColor(grey, grey, grey));
        painter.drawText(rect().translated(layer, layer), Qt::AlignCenter, text);
    }
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    // The old box's English title and banner, kept in the Russian interface; they pass through
    // the translation like every other text.
    setWindowTitle(tr("About..."));
    // Fixed in size: no buttons to minimise or maximise it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // One line taller than the old box, for the version.
    setFixedSize(253, 158 + kVersionLine);
    setModal(true);

    glFlyingText1 = Place(new FlyingBanner({tr("Made"), tr("by"), QStringLiteral("Morvane")}, this),
                          "glFlyingText1", 0, 0, 253, 105);
    glBevel1 = Place(new QFrame(this), "glBevel1", 0, 105, 253, 53 + kVersionLine);
    glBevel1->setFrameShape(QFrame::Panel);
    glBevel1->setFrameShadow(QFrame::Raised);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    glLabel1 = Place(new PlainLabel(tr("Сделана 13.04.2004"), this), "glLabel1", 8, 112, 103, 16);
    glLabel2 = Place(new PlainLabel(tr("Специально для кланов"), this), "glLabel2", 8, 128, 124, 16);
    glLabel3 = Place(new PlainLabel(tr("Версия %1").arg(QStringLiteral(VELMORA_VERSION)), this), "glLabel3",
                     8, 144, 124, 16);
    glLabel1->setFont(arial);
    glLabel2->setFont(arial);
    glLabel3->setFont(arial);
    glBitBtn1 = Place(new GlyphButton(GlyphButton::Kind::Ok, QStringLiteral("OK"), this), "glBitBtn1", 168,
                      120, 75, 25);
    glBitBtn1->setDefault(true);
    connect(glBitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace velmora
