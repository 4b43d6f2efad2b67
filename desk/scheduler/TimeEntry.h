#pragma once

// Typing times into the schedule editor's time boxes. The filter lets only
// the digits of a time through, in place: "2", "3", "5", "9", "5", "9" give
// "23:59:59", and "x" in an empty box starts an hourly time "xx:". Leaving a
// box completes a time typed to its minute ("14:30:" becomes "14:30:00") and
// refuses what is still not a time, so no half-typed time reaches the file
// or the countdown.
//
// Thread: any.

#include <QString>

#include <optional>

// What the filter does with a key.
enum class TimeKeyAction {
    Replace,     // the box takes `text`, the key is dropped, the caret goes to the end
    Drop,        // the key is dropped, the text stays
    PassThrough, // the box inserts the key at the caret as usual
};

struct TimeKeyResult {
    TimeKeyAction action = TimeKeyAction::Drop;
    QString text;
};

// The KeyPress of a time box holding `text`.
TimeKeyResult FilterTimeKey(const QString& text, int keyAscii);

// The text a box keeps when it loses the focus: a complete time (daily or
// hourly), a blank or nothing; a time typed to its minute is completed with
// ":00"-seconds. None when the text is not a time and cannot be completed.
std::optional<QString> CompleteTime(const QString& text);

// Whether an event's end lies beyond the show's stop, measured on the show's
// own span from its start, so that an overnight show (22:00:00 to 02:00:00)
// takes ends after midnight and before it alike. Nothing lies beyond a stop
// that has not been typed yet; an end that is not a time of the show's form
// lies beyond it.
bool EndsAfterShowStop(const QString& end, const QString& showStart, const QString& showStop);
