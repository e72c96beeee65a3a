/*
 * Fills in a file dialog before it runs, from the league's path and, for an export, the format's
 * row. OfferExport and OfferLeague set filter, folder and name together, so none of the three is
 * left over from the dialog's last use. An empty path means a league without a file.
 */
#include "ui/file_offers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

namespace {

QString Latin(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString StartFolder(const QString& leagueFile) {
    if (!leagueFile.isEmpty())
        return QFileInfo(leagueFile).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location is ruled out first, since QDir takes an empty path for the working
    // directory, which would pass the exists() test.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString OfferedExportName(const QString& leagueFile, const ExportFormatRow& row) {
    if (leagueFile.isEmpty())
        return {};
    const QFileInfo league(leagueFile);
    // completeBaseName() drops only what follows the last dot: spring.cup.vlm with the suffix
    // -games and the extension csv gives spring.cup-games.csv.
    return QDir(league.absolutePath())
        .filePath(league.completeBaseName() + Latin(row.name_suffix) + QLatin1Char('.') +
                  Latin(row.extension));
}

QString ExportDialogFilter(const ExportFormatRow& row) {
    const std::string type(row.file_type);
    return QCoreApplication::translate("ExportFormats", type.c_str()) + QStringLiteral("|*.") +
           Latin(row.extension);
}

QString LeagueDialogFilter() {
    return QCoreApplication::translate("ExportFormats", "Velmora Files") + QStringLiteral("|*.vlm");
}

void OfferExport(LeagueFileDialog& dialog, const QString& leagueFile, ExportFormat format) {
    const ExportFormatRow& row = ExportFormatOf(format);
    dialog.filter = ExportDialogFilter(row);
    dialog.folder = StartFolder(leagueFile);
    // Never the name another format was last saved under: each format its own, from the league.
    dialog.fileName = OfferedExportName(leagueFile, row);
}

void OfferLeague(LeagueFileDialog& dialog, const QString& leagueFile) {
    dialog.filter = LeagueDialogFilter();
    dialog.folder = StartFolder(leagueFile);
    dialog.fileName = leagueFile;
}

}  // namespace velmora
