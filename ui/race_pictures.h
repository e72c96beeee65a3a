// The four race pictures (Zerg, Terran, Protoss, Random): icons of the results table and the
// BMP files written beside the HTML page.
#pragma once

#include <QPixmap>
#include <string>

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

}  // namespace velmora
