/*
 * Turns one snapshot of the archive, with its prepared texts, into a single JSON object by
 * appending to one growing string. Json writes the values and bits of literal syntax, and a
 * function for each large section writes one member of the root object. Such a section starts with
 * its own comma, so it can only follow the members that WriteArchiveJson writes first. Sections
 * refer to players and seasons by their index in the archive's lists, so the two arrays that
 * define those indices must be written whole and in list order.
 */
#include "files/archive_json.h"

#include <charconv>
#include <cmath>

namespace velmora {

namespace {

// An append-only writer that keeps no account of nesting: brackets, commas and member names are up
// to the caller, and a slip gives bad JSON without any error.
class Json {
public:
    std::string out;

    void Raw(std::string_view text) { out += text; }
    void Key(std::string_view name) {
        out += '"';
        out += name;
        out += "\":";
    }
    // The longest value, the lowest 64-bit integer, takes 20 characters with its sign. to_chars
    // writes no terminating zero, so the end pointer it returns marks where the text stops.
    void Int(long long value) {
        char text[24];
        out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    // The shortest text that reads back as the same double: ratings are given unrounded.
    void Number(double value) {
        // JSON has no way to write infinity or NaN, and to_chars would give "inf" or "nan", which
        // a parser refuses.
        if (!std::isfinite(value))
            value = 0;
        // The shortest round-trip form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308. to_chars ignores the locale, so the decimal mark stays a
        // point.
        char text[32];
        out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
    void Bool(bool value) { out += value ? "true" : "false"; }
    void Null() { out += "null"; }
    // Callers put no quotes around what they pass here or to Utf8. Choose by the encoding of the
    // source: the archive's own names are CP1251, while file names and prepared messages arrive as
    // UTF-8.
    void Cp1251(std::string_view text) { AppendJsonCp1251(out, text); }
    void Utf8(std::string_view text) { AppendJsonUtf8(out, text); }
    void Comma(bool first) {
        if (!first)
            out += ',';
    }
    void PlayerOrNull(std::uint32_t player) {
        if (player == kNoPlayer)
            Null();
        else
            Int(player);
    }
    // The name goes out between bare quotes without escaping, so race names must hold no quote or
    // backslash. A number outside 0 to 3 becomes null and never reaches RaceNameOf.
    void Race(int race) {
        if (race < 0 || race > 3) {
            Null();
        } else {
            out += '"';
            out += RaceNameOf(race);
            out += '"';
        }
    }
    void Rating(const GlickoRating& r) {
        Raw("{\"rating\":");
        Number(r.rating);
        Raw(",\"rd\":");
        Number(r.rd);
        Raw(",\"volatility\":");
        Number(r.volatility);
        Raw("}");
    }
    // Writes members without the braces, so that a caller can put its own in the same object, as
    // the head-to-head records do with "a" and "b". Note that "games" is taken from the count of
    // series; maps are counted apart.
    void RecordFields(const Record& r) {
        Raw("\"games\":");
        Int(r.series);
        Raw(",\"wins\":");
        Int(r.wins);
        Raw(",\"draws\":");
        Int(r.draws);
        Raw(",\"losses\":");
        Int(r.losses);
        Raw(",\"maps_won\":");
        Int(r.maps_won);
        Raw(",\"maps_lost\":");
        Int(r.maps_lost);
    }
};

std::string_view StatusName(SeasonStatus status) {
    switch (status) {
    case SeasonStatus::Ok: return "ok";
    case SeasonStatus::Unreadable: return "unreadable";
    case SeasonStatus::Short: return "short";
    case SeasonStatus::DamagedScore: return "damaged_score";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets a compiler warn when a new status is not handled.
    return "unreadable";
}

void Seasons(Json& j, const Archive& archive, const ArchiveTexts& texts) {
    j.Raw(",\"seasons\":[");
    // Turns the list of rating periods round, from period to season into season to period. With
    // three seasons and period_seasons {0, 2} it becomes {0, -1, 1}, and the -1 is written as null
    // below.
    std::vector<std::int32_t> periodOf(archive.seasons.size(), -1);
    for (std::size_t t = 0; t < archive.period_seasons.size(); ++t)
        periodOf[archive.period_seasons[t]] = static_cast<std::int32_t>(t);
    for (std::uint32_t s = 0; s < archive.seasons.size(); ++s) {
        const SeasonData& season = *archive.seasons[s];
        j.Comma(s == 0);
        j.Raw("\n{\"index\":");
        j.Int(s);
        j.Raw(",\"file\":");
        j.Utf8(FileNameUtf8(season.file));
        j.Raw(",\"status\":\"");
        j.Raw(StatusName(season.status));
        j.Raw("\",\"problem\":");
        // The texts run parallel to the seasons but may be fewer; a season past their end counts
        // as having no problem. The conditional yields a temporary, which the reference keeps
        // alive for this turn of the loop.
        const std::string& problem =
            s < texts.season_problems.size() ? texts.season_problems[s] : std::string();
        if (problem.empty())
            j.Null();
        else
            j.Utf8(problem);
        j.Raw(",\"clan\":");
        j.Cp1251(season.clan);
        j.Raw(",\"period\":");
        j.Cp1251(season.period);
        j.Raw(",\"dated\":");
        j.Bool(season.dated);
        j.Raw(",\"start\":\"");
        j.Raw(IsoDay(season.start));
        j.Raw("\",\"end\":\"");
        j.Raw(IsoDay(season.end));
        j.Raw("\",\"players\":");
        // Counts the names and not the rows of the standings, so a season without standings still
        // tells how many names it has.
        j.Int(static_cast<long long>(season.names.size()));
        j.Raw(",\"games\":");
        j.Int(season.games_total);
        j.Raw(",\"games_played\":");
        j.Int(season.games_played);
        j.Raw(",\"finished\":");
        j.Bool(season.finished());
        j.Raw(",\"rating_period\":");
        if (periodOf[s] < 0)
            j.Null();
        else
            j.Int(periodOf[s]);
        j.Raw(",\"champion\":");
        j.PlayerOrNull(archive.PlacedPlayer(s, 1));
        j.Raw(",\"runner_up\":");
        j.PlayerOrNull(archive.PlacedPlayer(s, 2));
        j.Raw(",\"standings\":[");
        // A standing refers to a player by position within its season, and this list turns that
        // into the archive's index. With map {5, 2}, position 1 gives player 2, while the name
        // still comes from the season's own names[1].
        const std::vector<std::uint32_t>& map = archive.season_players[s];
        for (std::size_t i = 0; i < season.standings.size(); ++i) {
            const Standing& st = season.standings[i];
            j.Comma(i == 0);
            j.Raw("{\"rank\":");
            j.Int(st.rank);
            j.Raw(",\"player\":");
            j.Int(map[st.player]);
            j.Raw(",\"name\":");
            j.Cp1251(season.names[st.player]);
            j.Raw(",\"race\":");
            j.Race(st.race);
            j.Raw(",\"games\":");
            j.Int(st.games);
            j.Raw(",\"wins\":");
            j.Int(st.wins);
            j.Raw(",\"draws\":");
            j.Int(st.draws);
            j.Raw(",\"losses\":");
            j.Int(st.losses);
            j.Raw(",\"points\":");
            j.Int(st.points);
            j.Raw(",\"maps_won\":");
            j.Int(st.maps_won);
            j.Raw(",\"maps_lost\":");
            j.Int(st.maps_lost);
            j.Raw("}");
        }
        j.Raw("]}");
    }
    j.Raw("]");
}

void Players(Json& j, const Archive& archive) {
    j.Raw(",\"players\":[");
    for (std::uint32_t p = 0; p < archive.players.size(); ++p) {
        const ArchivePlayer& player = archive.players[p];
        j.Comma(p == 0);
        j.Raw("\n{\"index\":");
        j.Int(p);
        j.Raw(",\"name\":");
        j.Cp1251(player.name);
        j.Raw(",\"other_names\":[");
        for (std::size_t i = 0; i < player.names.size(); ++i) {
            j.Comma(i == 0);
            j.Cp1251(player.names[i]);
        }
        j.Raw("],\"career\":[");
        for (std::size_t i = 0; i < player.career.size(); ++i) {
            const PlayerSeason& c = player.career[i];
            j.Comma(i == 0);
            j.Raw("{\"season\":");
            j.Int(c.season);
            j.Raw(",\"name\":");
            // Taken from the season itself, so a renamed player appears here under the name used
            // then, which may differ from "name" above.
            j.Cp1251(archive.seasons[c.season]->names[c.position]);
            j.Raw(",\"rank\":");
            j.Int(c.standing.rank);
            j.Raw(",\"race\":");
            j.Race(c.standing.race);
            j.Raw(",\"points\":");
            j.Int(c.standing.points);
            j.Raw(",\"games\":");
            j.Int(c.standing.games);
            j.Raw(",\"rating_after\":");
            j.Rating(c.rating_after);
            j.Raw("}");
        }
        j.Raw("],\"by_race\":{");
        // The four keys are written even for a player without games, so readers can rely on them.
        // The race is the opponent's, as the heading of the same table on the player's page says.
        for (int race = 0; race < 4; ++race) {
            j.Comma(race == 0);
            j.Raw("\"");
            j.Raw(RaceNameOf(race));
            j.Raw("\":{");
            j.RecordFields(player.by_race[static_cast<std::size_t>(race)]);
            j.Raw("}");
        }
        j.Raw("}}");
    }
    j.Raw("]");
}

void AllTime(Json& j, const Archive& archive) {
    j.Raw(",\"all_time\":[");
    // The order of the array is the table's order; no place number is written, so a reader must
    // not sort it before use.
    const std::vector<std::uint32_t> order = AllTimeOrder(archive);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ArchivePlayer& p = archive.players[order[i]];
        j.Comma(i == 0);
        j.Raw("\n{\"player\":");
        j.Int(order[i]);
        j.Raw(",\"seasons\":");
        j.Int(p.seasons);
        j.Raw(",\"games\":");
        j.Int(p.games);
        j.Raw(",\"wins\":");
        j.Int(p.wins);
        j.Raw(",\"draws\":");
        j.Int(p.draws);
        j.Raw(",\"losses\":");
        j.Int(p.losses);
        j.Raw(",\"points\":");
        j.Int(p.points);
        j.Raw(",\"maps_won\":");
        j.Int(p.maps_won);
        j.Raw(",\"maps_lost\":");
        j.Int(p.maps_lost);
        j.Raw(",\"maps_share\":");
        j.Number(p.share());
        j.Raw(",\"titles\":");
        j.Int(p.titles);
        j.Raw(",\"best_finish\":");
        // Zero stands for no finish at all, and as a number it would look better than first place.
        if (p.best_finish == 0)
            j.Null();
        else
            j.Int(p.best_finish);
        j.Raw(",\"rating\":");
        j.Number(p.rating.rating);
        j.Raw("}");
    }
    j.Raw("]");
}

void Ratings(Json& j, const Archive& archive) {
    j.Raw(",\"ratings\":[");
    for (std::size_t i = 0; i < archive.ranking.size(); ++i) {
        const std::uint32_t id = archive.ranking[i];
        const ArchivePlayer& p = archive.players[id];
        j.Comma(i == 0);
        j.Raw("\n{\"player\":");
        j.Int(id);
        j.Raw(",\"rating\":");
        j.Number(p.rating.rating);
        j.Raw(",\"rd\":");
        j.Number(p.rating.rd);
        j.Raw(",\"volatility\":");
        j.Number(p.rating.volatility);
        j.Raw(",\"provisional\":");
        j.Bool(p.provisional());
        j.Raw(",\"change\":");
        j.Number(p.last_change);
        j.Raw(",\"history\":[");
        // The curve can hold seasons the player missed, which is why each point carries "played"
        // and why it may be longer than the career.
        const std::vector<RatingPoint> curve = archive.RatingCurve(id);
        for (std::size_t k = 0; k < curve.size(); ++k) {
            j.Comma(k == 0);
            j.Raw("{\"season\":");
            j.Int(curve[k].season);
            j.Raw(",\"played\":");
            j.Bool(curve[k].played);
            j.Raw(",\"rating\":");
            j.Number(curve[k].rating.rating);
            j.Raw(",\"rd\":");
            j.Number(curve[k].rating.rd);
            j.Raw(",\"volatility\":");
            j.Number(curve[k].rating.volatility);
            j.Raw("}");
        }
        j.Raw("]}");
    }
    j.Raw("]");
}

void HeadToHeadRecords(Json& j, const Archive& archive) {
    j.Raw(",\"head_to_head\":[");
    // The index cannot tell the first record, since pairs are skipped below, so a flag does.
    bool first = true;
    for (std::uint32_t a = 0; a < archive.players.size(); ++a)
        for (const HeadToHead& h : archive.players[a].opponents) {
            // With players 2 and 5, the record is written while a is 2 and skipped while a is 5.
            // This relies on both players listing each other: a pair found only in the list of 5
            // would be lost. The wins are those of "a".
            if (h.opponent < a)
                continue;  // each pair once, from the lower index's side
            j.Comma(first);
            first = false;
            j.Raw("\n{\"a\":");
            j.Int(a);
            j.Raw(",\"b\":");
            j.Int(h.opponent);
            j.Raw(",");
            j.RecordFields(h.record);
            j.Raw("}");
        }
    j.Raw("]");
}

}  // namespace

std::string WriteArchiveJson(const ArchiveSnapshot& snapshot, const ArchiveTexts& texts) {
    const Archive& archive = snapshot.archive;
    Json j;
    // A guess at the size that saves repeated growth, not a limit: 10 seasons and 50 players
    // reserve 4096 + 5120 + 64000 = 73216 bytes.
    j.out.reserve(4096 + 512 * archive.seasons.size() + 160 * archive.players.size() * 8);
    j.Raw("{\"format\":\"velmora-archive\",\"version\":1,\"folder_problem\":");
    if (texts.folder_problem.empty())
        j.Null();
    else
        j.Utf8(texts.folder_problem);
    Seasons(j, archive, texts);
    Players(j, archive);
    AllTime(j, archive);
    Ratings(j, archive);
    HeadToHeadRecords(j, archive);
    j.Raw(",\"aliases\":{\"present\":");
    j.Bool(snapshot.aliases.present);
    j.Raw(",\"problem\":");
    if (texts.aliases_problem.empty())
        j.Null();
    else
        j.Utf8(texts.aliases_problem);
    j.Raw(",\"line_problems\":[");
    const std::vector<AliasProblem>& problems = snapshot.aliases.aliases.problems;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        j.Comma(i == 0);
        j.Raw("{\"line\":");
        j.Int(problems[i].line);
        j.Raw(",\"problem\":");
        // Texts are matched to the problems by index. Where a text is missing, the line number is
        // still given, with an empty text in place of null.
        j.Utf8(i < texts.alias_problems.size() ? texts.alias_problems[i] : std::string());
        j.Raw("}");
    }
    j.Raw("]}}\n");
    // A member of a local object is not moved on return by itself; without the move the whole text
    // would be copied.
    return std::move(j.out);
}

}  // namespace velmora
