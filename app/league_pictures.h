// The league as pictures to post where a clan talks: the standings, the crosstable, the races
// against each other with their chart, and the forecast, each headed by the clan, the period and
// the date of the figures, in light or dark colours at 1x or 2x. Painted on QImage by the pages'
// own painting (app/page_painting.h), so that no window is needed; a table too long to read on a
// phone is split into several pictures.
#pragma once

#include <QDateTime>
#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "league/figures.h"
#include "league/league.h"

namespace velmora {

enum class PictureKind { Standings, Crosstable, Races, Forecast };

struct PictureOptions {
    int scale = 1;      // device pixels to a logical pixel: 1 to kMaxPictureScale
    bool dark = false;  // dark colours
    // The date printed on each picture; an invalid one stands for when the figures were computed
    // (LeagueFigures::computed), or now when that is not known.
    QDateTime stamp;
};

inline constexpr int kMaxPictureScale = 3;

// What a post to the channel sends: twice the pixels, for the phones it is read on.
inline PictureOptions ForPhones() {
    PictureOptions options;
    options.scale = 2;
    return options;
}
// The most rows (and crosstable columns) one picture shows.
inline constexpr std::size_t kMaxPictureRows = 40;

// The figures a kind of picture shows.
unsigned PictureFigures(PictureKind kind);

// The pictures of a kind, in order: one, or several of at most kMaxPictureRows rows each. From
// figures of the same league holding at least PictureFigures(kind). Needs a QGuiApplication.
// The races' picture shows a damaged score's note in place of its chart.
std::vector<QImage> LeaguePictures(PictureKind kind, const League& league, const LeagueFigures& figures,
                                   const PictureOptions& options = {});

// The pictures as PNG files one after another: the bytes of the export.
std::string PicturesPng(const std::vector<QImage>& pictures);

// The files for the PNGs of PicturesPng written at `path`: the one picture at `path` itself,
// several as FILE-1.png, FILE-2.png ... (the number before the extension). Throws
// std::runtime_error when the bytes are no PNG files.
std::vector<std::pair<std::string, std::string>> PictureFiles(const std::string& path, std::string pngs);
// Every name a picture export at `path` may write: `path` and its numbered siblings.
std::vector<std::string> PicturePaths(const std::string& path);

}  // namespace velmora
