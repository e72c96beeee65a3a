// The four race pictures (Zerg, Terran, Protoss, Random): icons of the results table and the
// BMP files written beside the HTML page.
#pragma once

#include <QPixmap>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// The picture of race index 0 to 3 (the race table's order); a null pixmap for any other index.
QPixmap RaceIcon(int index);

// The picture as the bytes of a BMP file: 31 x 29 pixels, 8 bits per pixel with a colour table.
// Empty for an index outside 0 to 3.
std::string RacePictureBmp(int index);

// Writes z.bmp, t.bmp, p.bmp and r.bmp, in that order, into the folder of `pagePath`, each
// replacing an earlier file safely. The first file that cannot be written ends it with
// std::runtime_error("Cannot create file <path>"); the pictures before it stay written.
void WriteRacePictures(const std::string& pagePath);

// The four pictures as (path, bytes) beside `pagePath`, in the order z, t, p, r, for
// WriteFilesSafely. A picture missing from the program's resources throws
// std::runtime_error("Cannot create file <path>").
std::vector<std::pair<std::string, std::string>> RacePictureFiles(const std::string& pagePath);

// The page and its four pictures, ready for one WriteFilesSafely call: the pictures first and
// the page last, so that a new page never appears before its pictures.
std::vector<std::pair<std::string, std::string>> PageWithPictureFiles(const std::string& pagePath,
                                                                      std::string pageBytes);

}  // namespace velmora
