// Arbitrary bytes as an archive: the input split at "\xFF\x00\xFF\x00" into season files (each
// piece's first byte its modification day) and, last, aliases.txt. The archive's reader and
// everything computed over it must hold what their headers promise:
// - every season is listed, in the archive's order, with figures exactly when it read whole;
// - the all-time table adds up each player's seasons; head-to-head records mirror each other and
//   add up to the games; the ratings are finite, provisional ones below the rest;
// - the aliases map every old name to the end of its chain, never onto itself;
// - the JSON and the site are written without failing, and WithAlias lines read back as meant.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/archive_aliases.h"
#include "files/archive_folder.h"
#include "files/archive_json.h"
#include "files/archive_site.h"
#include "league/archive.h"
#include "league/standings.h"

namespace {

using namespace velmora;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_archive: %s\n", what);
        std::abort();
    }
}

constexpr std::string_view kSplit("\xFF\x00\xFF\x00", 4);
// A few seasons are enough to reach every path; more only slow each input down.
constexpr std::size_t kMaxSeasons = 8;

bool Finite(const GlickoRating& r) {
    return std::isfinite(r.rating) && std::isfinite(r.rd) && std::isfinite(r.volatility) && r.rd > 0;
}

void CheckArchive(const Archive& archive, std::size_t seasonCount) {
    Check(archive.seasons.size() == seasonCount, "a season file is missing from the archive");
    for (std::size_t s = 1; s < archive.seasons.size(); ++s)
        Check(!SeasonBefore(*archive.seasons[s], *archive.seasons[s - 1]), "the seasons are out of order");
    std::size_t periods = 0;
    for (std::size_t s = 0; s < archive.seasons.size(); ++s) {
        const SeasonData& season = *archive.seasons[s];
        if (!season.ok()) {
            Check(season.standings.empty() && season.games.empty(), "a season without figures has figures");
            Check(archive.season_players[s].empty(), "a season without figures has players");
            continue;
        }
        Check(archive.period_seasons.at(periods++) == s, "a season with figures is no rating period");
        Check(archive.season_players[s].size() == season.names.size(), "a roster position has no player");
        Check(season.standings.size() == season.names.size(), "the standings leave a player out");
        for (const SeasonGame& game : season.games)
            Check(game.a < season.names.size() && game.b < season.names.size() && game.maps_a <= 9 &&
                      game.maps_b <= 9,
                  "a game names no player of its season");
    }
    Check(periods == archive.period_seasons.size(), "a rating period without its season");

    std::vector<std::uint32_t> ranking = archive.ranking;
    std::sort(ranking.begin(), ranking.end());
    for (std::uint32_t i = 0; i < ranking.size(); ++i)
        Check(ranking[i] == i, "the ratings are not one row a player");
    bool provisional = false;
    for (std::uint32_t id : archive.ranking) {
        Check(!provisional || archive.players[id].provisional(), "a settled rating below a provisional one");
        provisional = provisional || archive.players[id].provisional();
    }

    for (std::uint32_t id = 0; id < archive.players.size(); ++id) {
        const ArchivePlayer& p = archive.players[id];
        Check(archive.FindPlayer(p.name) == id, "a player is not found by his name");
        Check(Finite(p.rating) && std::isfinite(p.last_change), "a rating is not finite");
        Check(p.games == p.wins + p.draws + p.losses, "games are not wins + draws + losses");
        Check(p.points == 3 * p.wins + p.draws, "points are not 3 a win and 1 a draw");
        Check(p.seasons == static_cast<std::int32_t>(p.career.size()), "seasons are not the career's length");
        Check(p.titles <= p.seasons, "more titles than seasons");
        for (const PlayerSeason& c : p.career)
            Check(Finite(c.rating_after) && archive.season_players[c.season][c.position] == id,
                  "a season of the career is not the player's");
        const std::vector<RatingPoint> curve = archive.RatingCurve(id);
        Check(p.career.empty() || curve.size() == archive.period_seasons.size() - p.career.front().period,
              "the rating curve is not one point a period from the first");
        for (const HeadToHead& h : p.opponents) {
            Check(h.opponent != id, "a record against himself");
            const auto& theirs = archive.players[h.opponent].opponents;
            const auto back = std::find_if(theirs.begin(), theirs.end(),
                                           [&](const HeadToHead& x) { return x.opponent == id; });
            Check(back != theirs.end() && back->record.wins == h.record.losses &&
                      back->record.maps_won == h.record.maps_lost && back->record.series == h.record.series,
                  "head-to-head records do not mirror each other");
            Check(h.record.series == h.record.wins + h.record.draws + h.record.losses,
                  "a head-to-head record does not add up");
            // Each look-up scans every game: the first player's are enough.
            Check(id != 0 ||
                      static_cast<std::size_t>(h.record.series) == archive.Meetings(id, h.opponent).size(),
                  "a head-to-head record is not its meetings");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> pieces;
    while (pieces.size() < kMaxSeasons + 1) {
        const std::size_t at = input.find(kSplit);
        pieces.push_back(input.substr(0, at));
        if (at == std::string_view::npos)
            break;
        input.remove_prefix(at + kSplit.size());
    }
    const std::string_view aliasesBytes = pieces.size() > 1 ? pieces.back() : std::string_view();
    if (pieces.size() > 1)
        pieces.pop_back();

    const Aliases aliases = ParseAliases(aliasesBytes);
    for (const auto& [from, to] : aliases.map) {
        Check(from != to, "an alias maps a name onto itself");
        Check(aliases.map.find(to) == aliases.map.end(), "an alias does not end its chain");
    }
    for (std::size_t i = 1; i < aliases.problems.size(); ++i)
        Check(aliases.problems[i - 1].line < aliases.problems[i].line, "a line reported twice");

    auto snapshot = std::make_shared<ArchiveSnapshot>();
    std::vector<std::shared_ptr<const SeasonData>> seasons;
    std::vector<std::shared_ptr<const League>> leagues;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        const Day day = piece.empty() ? 0 : static_cast<unsigned char>(piece[0]) * 40;
        std::shared_ptr<const League> league;
        seasons.push_back(SeasonOfBytes("s" + std::to_string(i) + ".vlm",
                                        piece.empty() ? piece : piece.substr(1), day,
                                        {.allow_short = (i % 2) == 1, .keep_leagues = true}, &league));
        leagues.push_back(league);
        if (league)
            Check(seasons.back()->standings == RankStandings(*league),
                  "a season's standings are not the standings");
    }
    snapshot->archive = BuildArchive(seasons, aliases.map);
    CheckArchive(snapshot->archive, pieces.size());
    for (const auto& season : snapshot->archive.seasons) {
        const auto at = std::find(seasons.begin(), seasons.end(), season);
        snapshot->leagues.push_back(leagues[static_cast<std::size_t>(at - seasons.begin())]);
    }
    snapshot->aliases.aliases = aliases;

    ArchiveTexts texts;
    texts.season_problems.assign(snapshot->archive.seasons.size(), "problem");
    const std::string json = WriteArchiveJson(*snapshot, texts);
    Check(json.starts_with("{\"format\":\"velmora-archive\"") && json.ends_with("}\n"),
          "the JSON is cut short");
    for (const auto& [path, bytes] : WriteArchiveSite(*snapshot, texts))
        Check(!path.empty() && path.find("..") == std::string::npos && bytes.ends_with("</html>\n"),
              "a page of the site is misnamed or cut short");

    // Any two names of the archive: the line the player view would add reads back as that mapping.
    if (snapshot->archive.players.size() >= 2) {
        const std::string& a = snapshot->archive.players[0].name;
        const std::string& b = snapshot->archive.players[1].name;
        const std::string updated = WithAlias(aliasesBytes, a, b);
        if (!updated.empty()) {
            // The added line is the last; as part of the whole file it reads as it did alone.
            std::string_view last(updated);
            last.remove_suffix(1);
            if (const std::size_t end = last.rfind('\n'); end != std::string_view::npos)
                last.remove_prefix(end + 1);
            const Aliases line = ParseAliases(last);
            Check(line.map.size() == 1 && line.map.begin()->first == a && line.map.begin()->second == b,
                  "the added alias line does not read back");
            Check(updated.starts_with(aliasesBytes), "adding an alias changed the lines before it");
        }
    }
    return 0;
}
