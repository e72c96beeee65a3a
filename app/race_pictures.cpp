#include "app/race_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <stdexcept>

#include "files/disk.h"
#include "files/html_report.h"
#include "league/errors.h"

namespace velmora {

namespace {

constexpr const char* kResources[4] = {":/races/z.xpm", ":/races/t.xpm", ":/races/p.xpm", ":/races/r.xpm"};
// Qt writes an indexed image of 16 colours or fewer with 4 bits per pixel; a full table keeps
// the files at 8 bits per pixel whatever the picture's own colour count.
constexpr int kColourTableSize = 256;

bool IsRace(int index) {
    return index >= 0 && index < 4;
}

QImage RaceImage(int index) {
    if (!IsRace(index))
        return QImage();
    // Read as the XPM they are, which Qt reads itself: left to guess, the reader loads every image
    // plugin (JPEG, GIF, ICO and their libraries) to ask each whether it knows the file.
    QImageReader reader(QString::fromLatin1(kResources[index]), "XPM");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QPixmap RaceIcon(int index) {
    if (!IsRace(index))
        return QPixmap();
    return QPixmap::fromImage(RaceImage(index));
}

std::string RacePictureBmp(int index) {
    const QImage picture = RaceImage(index);
    if (picture.isNull())
        return {};
    QImage indexed = picture.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> colours = indexed.colorTable();
    // The padding repeats black; no pixel refers to it.
    while (colours.size() < kColourTableSize)
        colours.append(qRgb(0, 0, 0));
    indexed.setColorTable(colours);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!indexed.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

std::vector<std::pair<std::string, std::string>> RacePictureFiles(const std::string& pagePath) {
    std::vector<std::pair<std::string, std::string>> files;
    files.reserve(4);
    for (int index = 0; index < 4; ++index) {
        std::string path = SiblingPath(pagePath, kRacePictureNames[index]);
        std::string bytes = RacePictureBmp(index);
        // A picture missing from the program's resources must not become an empty file.
        if (bytes.empty())
            throw std::runtime_error("Cannot create file " + path);
        files.emplace_back(std::move(path), std::move(bytes));
    }
    return files;
}

std::vector<std::pair<std::string, std::string>> PageWithPictureFiles(const std::string& pagePath,
                                                                      std::string pageBytes) {
    std::vector<std::pair<std::string, std::string>> files = RacePictureFiles(pagePath);
    files.emplace_back(pagePath, std::move(pageBytes));
    return files;
}

void WriteRacePictures(const std::string& pagePath) {
    for (const auto& [path, bytes] : RacePictureFiles(pagePath)) {
        try {
            WriteFileSafely(path, bytes);
        } catch (const InOutError&) {
            throw std::runtime_error("Cannot create file " + path);
        }
    }
}

}  // namespace velmora
