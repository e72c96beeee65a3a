/*
 * Builds an iCalendar tree with libical from the league's round plan and returns it as text.
 * WriteIcs sets the calendar's own properties first, then adds an event for a round that has a
 * deadline, and serialises the tree last. The clan and period are held as Windows-1251 and
 * converted to UTF-8 before they reach libical. The Component pointer owns the root; an event
 * belongs to the root once it is added, so freeing the root frees it too.
 */
#include "files/ics_export.h"

#include <libical/ical.h>

#include <memory>
#include <stdexcept>

#include "files/rounds_text.h"
#include "files/sha256.h"
#include "files/utf8.h"
#include "league/rounds.h"

namespace velmora {

namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Starting from the null date sets libical's is_date flag, so the value is written as a day
// without a time, which makes the event all-day.
icaltimetype DayOf(const Date& date) {
    icaltimetype t = icaltime_null_date();
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    return t;
}

// icalproperty_new_x takes only the value, so the X- name is set separately. The component takes
// ownership of the property, so it is not freed here.
void AddX(icalcomponent* component, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(component, p);
}

}  // namespace

std::string WriteIcs(const League& league, const LeagueFigures& /*figures*/) {
    const RoundPlan plan = PlanRounds(league);
    // The UTF-8 name is for display only; the id below hashes the bytes as held, with a line feed
    // keeping clan and period apart.
    const std::string clan = Cp1251ToUtf8(league.clan);
    // The league's identity in its events: the same clan and period, the same UIDs, so that a
    // subscribed calendar updates its events instead of adding new ones.
    const std::string id = Sha256Hex(league.clan + "\n" + league.period).substr(0, 16);

    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    if (!calendar)
        throw std::bad_alloc();
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Velmora//Velmora//RU"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    AddX(calendar.get(), "X-WR-CALNAME", clan.empty() ? std::string("Velmora") : clan);
    std::string about = Cp1251ToUtf8(league.period) + ". " + TieBreakSentenceUtf8(league.rules.tiebreak);
    // A plan without rounds has no missing deadlines to explain, so the sentence is left out then.
    if (!plan.rounds.empty() && plan.dates != PeriodDateReading::Read)
        about += " " + NoDeadlinesUtf8(plan.dates);
    AddX(calendar.get(), "X-WR-CALDESC", about);

    // Stamped with the period's start, not the clock, so that the same league gives the same file.
    icaltimetype stamp = icaltime_null_time();
    if (const auto period = ReadPeriod(league.period)) {
        stamp.year = period->first.year;
        stamp.month = period->first.month;
        stamp.day = period->first.day;
    } else {
        // An unreadable period falls back to second 0 of the Unix epoch, which is just as constant
        // between runs.
        stamp = icaltime_from_timet_with_zone(0, 0, icaltimezone_get_utc_timezone());
    }
    // RFC 5545 wants DTSTAMP in UTC; the zone makes libical write the trailing Z.
    stamp.zone = icaltimezone_get_utc_timezone();

    for (std::size_t k = 0; k < plan.rounds.size(); ++k) {
        const LeagueRound& round = plan.rounds[k];
        if (!round.deadline)
            continue;
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        // The number is the round's place in the plan, not a count of events: if round 2 has no
        // deadline, round 3 still ends in "-round-3".
        const std::string uid = "velmora-" + id + "-round-" + std::to_string(k + 1);
        icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(DayOf(*round.deadline)));
        // DTEND is exclusive, so a one-day event ends on the next day. Adding 1 to the day number
        // carries over month and year ends.
        icalcomponent_add_property(event, icalproperty_new_dtend(DayOf(DateOf(DaysOf(*round.deadline) + 1))));
        std::string summary = clan.empty() ? std::string() : clan + ". ";
        summary += "Тур ";
        summary += std::to_string(k + 1);
        summary += ": последний день";
        icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
        // The round's games, each on a line; the heading line is the summary already.
        std::string games = WriteRoundText(league, plan, k);
        // Without a line feed, find gives npos and npos + 1 wraps to 0, so nothing is erased.
        games.erase(0, games.find('\n') + 1);
        if (!games.empty() && games.back() == '\n')
            games.pop_back();
        icalcomponent_add_property(event, icalproperty_new_description(games.c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }

    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (text == nullptr)
        throw std::runtime_error("the calendar could not be written");
    // The _r call hands over a buffer the caller must free, so the text is copied out first.
    std::string out(text);
    icalmemory_free_buffer(text);
    return out;
}

}  // namespace velmora
