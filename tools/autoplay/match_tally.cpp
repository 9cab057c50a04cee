/*
 * Derives a match's statistics by comparing each frame's reported state with the one before:
 * changes of the ball state mark pitches, contacts and ends of plays, and changes of outs or
 * announcement mark strikeouts and walks. Observe therefore has to see consecutive frames. A
 * batted ball goes through EndPlay when it leaves state 2, and a hit waits one more frame until
 * the bases show its kind.
 */
#include "match_tally.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "match/baseball_scene.h"
#include "match/rules.h"

namespace autoplay {
namespace {

constexpr std::int32_t kAnnounceHit = 1;
constexpr std::int32_t kAnnounceOut = 2;
constexpr std::int32_t kAnnounceWalk = 3;
constexpr std::int32_t kAnnounceFoul = 4;
constexpr std::int32_t kAnnounceHomeRun = 5;

// A numeric field of the report, or `fallback` when it is absent or not a number.
double ReportNumber(const pemrok::game::StateReport& report, const std::string& name,
                    double fallback) {
    const std::string* json = report.Find(name);
    if (json == nullptr) return fallback;
    // Report values are JSON text, so booleans arrive as words; as 1 and 0 they let flags such as
    // change_pending be read like numbers.
    if (*json == "true") return 1;
    if (*json == "false") return 0;
    char* end = nullptr;
    const double value = std::strtod(json->c_str(), &end);
    // Trailing text spoils the whole value: "12x" gives the fallback, not 12.
    return end == json->c_str() || *end != '\0' ? fallback : value;
}

}  // namespace

void MatchTally::Observe(std::int64_t frame, const pemrok::game::StateReport& report,
                         const pemrok::game::SceneBase* scene) {
    totals_.frames = frame + 1;
    const std::string* name = report.Find("scene");
    // The quotes are part of the JSON text. A title showing before the winner screen has been seen
    // does not count as the return to it.
    if (name != nullptr && *name == "\"title\"" && resultSeen_) backOnTitle_ = true;
    if (name != nullptr && *name == "\"winner\"") resultSeen_ = true;
    if (name == nullptr || *name != "\"match\"" || report.Find("ball") == nullptr) {
        inMatch_ = false;
        return;
    }

    auto integer = [&](const char* field) {
        return static_cast<std::int32_t>(ReportNumber(report, field, 0));
    };
    const std::int32_t ball = integer("ball");
    const std::int32_t outs = integer("outs");
    const bool change = ReportNumber(report, "change_pending", 0) != 0;
    const std::int32_t announcement = integer("announcement");
    // The first match frame is compared with itself, so a state already present on entry is not
    // taken for a change.
    if (!inMatch_) {
        inMatch_ = true;
        lastBall_ = ball;
        lastOuts_ = outs;
        lastChange_ = change;
        lastAnnouncement_ = announcement;
    }

    // Done before EndPlay can set the flag again below, so the bases read here are those of the
    // frame after the hit.
    if (hitToResolve_) {
        hitToResolve_ = false;
        // Where the batter stands now tells the hit: first, second or third base.
        switch (integer("bases")) {
            case 1:
            case 4:
            case 5:
            case 7:
                ++totals_.single;
                break;
            case 2:
            case 6:
                ++totals_.doubles;
                break;
            case 3:
                ++totals_.triple;
                break;
            default:
                ++totals_.other;
                break;
        }
    }
    if (lastBall_ == 0 && ball == 1) ++totals_.pitches;
    if (lastBall_ == 1 && ball == 2) {
        inPlay_ = true;
        contactFrame_ = frame;
    }
    // A play that ends here keeps the basket and infield flags of its last frame in flight, which
    // EndPlay needs to sort the outs. They are refreshed below just while the ball is still in
    // play.
    if (inPlay_ && ball != 2) EndPlay(frame, ball, announcement);
    if (inPlay_) {
        const auto* match = dynamic_cast<const pemrok::baseball::BaseBall*>(scene);
        heldByBasket_ = false;
        restingInInfield_ = false;
        if (match != nullptr) {
            for (const auto& basket : match->GetBaskets().baskets) {
                heldByBasket_ = heldByBasket_ || basket->caught;
            }
            restingInInfield_ =
                pemrok::baseball::BallAtRestInInfield(match->GetBall(), match->GetScoreBoard());
        }
    }

    // An out may show as a newly pending change instead of a higher out count, so both are
    // watched.
    const bool outMade = outs > lastOuts_ || (change && !lastChange_);
    if (outMade && lastBall_ == 1) ++totals_.strikeouts;
    if (announcement == kAnnounceWalk && lastAnnouncement_ != kAnnounceWalk) ++totals_.walks;

    const std::int32_t result = integer("result");
    // The stored result is 0 until this runs, so the runs and innings stay as they were at the
    // first non-zero result.
    if (result != 0 && totals_.result == 0) {
        totals_.result = result;
        totals_.runs1 = integer("runs1");
        totals_.runs2 = integer("runs2");
        totals_.innings = integer("inning");
    }
    lastBall_ = ball;
    lastOuts_ = outs;
    lastChange_ = change;
    lastAnnouncement_ = announcement;
}

void MatchTally::EndPlay(std::int64_t frame, std::int32_t ball, std::int32_t announcement) {
    inPlay_ = false;
    totals_.longestPlay = std::max(totals_.longestPlay, frame - contactFrame_);
    // State 4 is the judged dead ball; a play that ends in another state has no announcement to
    // sort it by.
    if (ball != 4) {
        ++totals_.other;
        return;
    }
    switch (announcement) {
        case kAnnounceFoul:
            ++totals_.foul;
            break;
        case kAnnounceHomeRun:
            ++totals_.homeRun;
            break;
        case kAnnounceHit:
            hitToResolve_ = true;
            break;
        case kAnnounceOut:
            // The order matters: a ball held by a basket counts as caught even if it also lay
            // still in the infield.
            if (heldByBasket_) {
                ++totals_.caught;
            } else if (restingInInfield_) {
                ++totals_.infieldOut;
            } else {
                ++totals_.outArea;
            }
            break;
        default:
            ++totals_.other;
            break;
    }
}

std::string MatchTally::ToJson() const {
    pemrok::game::StateReport json;
    const MatchTotals& t = totals_;
    json.AddInt("result", t.result);
    json.AddInt("runs1", t.runs1);
    json.AddInt("runs2", t.runs2);
    json.AddInt("innings", t.innings);
    json.AddInt("single", t.single);
    json.AddInt("double", t.doubles);
    json.AddInt("triple", t.triple);
    json.AddInt("home_run", t.homeRun);
    json.AddInt("out_area", t.outArea);
    json.AddInt("caught", t.caught);
    json.AddInt("infield_out", t.infieldOut);
    json.AddInt("foul", t.foul);
    json.AddInt("other", t.other);
    json.AddInt("strikeouts", t.strikeouts);
    json.AddInt("walks", t.walks);
    json.AddInt("pitches", t.pitches);
    json.AddInt("frames", t.frames);
    json.AddInt("longest_play", t.longestPlay);
    return json.ToJson();
}

}  // namespace autoplay
