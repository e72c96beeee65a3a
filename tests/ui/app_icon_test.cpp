// The window icon comes in every size the installed icon has, each image found and as large as
// it claims, and the main window shows it.
#include <QTest>

#include "app/app_icon.h"
#include "ui/application.h"
#include "ui/main_window.h"

using namespace velmora;

class AppIconTest : public QObject {
    Q_OBJECT
private slots:
    void everySizeIsThere() {
        const QIcon icon = AppIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Transparent corners, an opaque middle: the picture itself, not a blank.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }

    void mainWindowHasIt() {
        CreateForms();
        const QList<QSize> sizes = Form1->windowIcon().availableSizes();
        DestroyForms();
        QCOMPARE(sizes, AppIcon().availableSizes());
    }
};

QTEST_MAIN(AppIconTest)
#include "app_icon_test.moc"
