// The time boxes of the schedule editor: the key filter as a table of
// keystrokes, the completion on leaving a box, and the end-time check on the
// show's own span.

#include "desk/scheduler/TimeEntry.h"

#include <gtest/gtest.h>

namespace {

// Types `keys` into a box holding `text`, as the box would take them.
QString typed(QString text, const QString& keys) {
    for (const QChar key : keys) {
        const TimeKeyResult result = FilterTimeKey(text, key.unicode());
        if (result.action == TimeKeyAction::Replace)
            text = result.text;
        else if (result.action == TimeKeyAction::PassThrough)
            text += key;
    }
    return text;
}

TEST(TimeEntryTest, theFilterLetsOnlyTheDigitsOfATimeThrough) {
    const struct {
        const char* before;
        const char* keys;
        const char* after;
    } cases[] = {
        {"", "235959", "23:59:59"},
        {"", "24", "2"}, // 4 refused after a leading 2
        {"", "1430", "14:30:"},
        {"", "9", ""},               // no hour starts with 9
        {"", "0945009", "09:45:00"}, // nothing after the seconds
        {"", "1269", "12:"},         // minutes' tens only 0 to 5
        {"", "x1530", "xx:15:30"},   // hourly
        {"", "X", "xx:"},
        {"14", "x", "14"},      // x only in an empty box
        {"", "1a:-\b4", "14:"}, // non-digits and Backspace dropped
        {" ", "1", " 1"},       // a loaded blank: inserted unfiltered
        {" ", "15", " 1"},      // and then the length rules again
        {"14:30:00", "5", "14:30:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed(QString::fromLatin1(c.before), QString::fromLatin1(c.keys)),
                  QString::fromLatin1(c.after))
            << "\"" << c.before << "\" + " << c.keys;
    }
}

TEST(TimeEntryTest, leavingABoxCompletesAMinuteAndRefusesHalfATime) {
    const struct {
        const char* text;
        std::optional<const char*> kept;
    } cases[] = {
        {"14:30:", "14:30:00"},
        {"xx:15:", "xx:15:00"},
        {"14:30:00", "14:30:00"},
        {"xx:15:30", "xx:15:30"},
        {"", ""},
        {" ", " "},
        {"14:3", std::nullopt},
        {"14:", std::nullopt},
        {"2", std::nullopt},
        {" 1", std::nullopt},
        {"xx:", std::nullopt},
        {"24:00:00", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QString> kept = CompleteTime(QString::fromLatin1(c.text));
        if (c.kept) {
            EXPECT_EQ(kept, QString::fromLatin1(*c.kept)) << c.text;
        } else {
            EXPECT_FALSE(kept) << c.text;
        }
    }
}

TEST(TimeEntryTest, anEndIsCheckedOnTheShowsOwnSpan) {
    const struct {
        const char* end;
        const char* start;
        const char* stop;
        bool beyond;
    } cases[] = {
        {"10:30:00", "10:00:00", "11:00:00", false},
        {"11:00:00", "10:00:00", "11:00:00", false},
        {"11:00:01", "10:00:00", "11:00:00", true},
        // Overnight: before and after midnight alike.
        {"23:30:00", "22:00:00", "02:00:00", false},
        {"01:59:59", "22:00:00", "02:00:00", false},
        {"02:30:00", "22:00:00", "02:00:00", true},
        {"xx:20:00", "xx:00:00", "xx:30:00", false},
        {"xx:40:00", "xx:00:00", "xx:30:00", true},
        {"xx:10:00", "xx:50:00", "xx:20:00", false},
        // No stop typed yet: nothing to compare with.
        {"10:30:00", "10:00:00", "", false},
        {"10:30:00", "10:00:00", " ", false},
        {"", "10:00:00", "11:00:00", false},
        // Not a time of the show's form.
        {"xx:20:00", "10:00:00", "11:00:00", true},
        // Without a start, the stop alone.
        {"12:00:00", "", "11:00:00", true},
        {"10:00:00", "", "11:00:00", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndsAfterShowStop(QString::fromLatin1(c.end), QString::fromLatin1(c.start),
                                    QString::fromLatin1(c.stop)),
                  c.beyond)
            << c.end << " in " << c.start << "-" << c.stop;
    }
}

} // namespace
