// The About box: an animated banner, two lines of text, the version and an OK button.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QStringList>
#include <QTimer>

#include "ui/controls.h"

namespace velmora {

// A banner that shows its lines in turn, each growing by `step` a frame from a small size to the
// final font size, with a shaded three-dimensional text on a horizontal gradient; it starts over
// after the last line.
class FlyingBanner : public QWidget {
    Q_OBJECT
public:
    FlyingBanner(const QStringList& lines, QWidget* parent);

    QTimer* timer() { return &timer_; }
    int currentLine() const { return line_; }
    double currentSize() const { return size_; }
    // One animation frame.
    void step();

    static constexpr int kFrameMs = 30;
    static constexpr double kStepFactor = 1.1;
    static constexpr double kFinalSize = 120.0;
    static constexpr double kStartSize = 4.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    int line_ = 0;
    double size_ = kStartSize;
    int holdFrames_ = 0;
    QTimer timer_;
};

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    FlyingBanner* glFlyingText1;
    QFrame* glBevel1;
    PlainLabel* glLabel1;
    PlainLabel* glLabel2;
    // The program's version.
    PlainLabel* glLabel3;
    GlyphButton* glBitBtn1;
};

}  // namespace velmora
