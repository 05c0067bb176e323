// Completion of a date typed in a date edit of a list parameter dialog: what is missing is taken
// from the session's work month, so a day alone gives a full date in the work month. Nothing
// here shows a window, so list jobs that restore a dialog without a user run the same code.
#pragma once

#include <QString>

namespace qox::tools {

// The date edit as the completion sees it. SetText must not report a change (run the change
// handler again) when the text is the one it already holds.
class DateEditLink {
public:
    virtual ~DateEditLink() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void Select(int start, int length) = 0;
};

// The date text completed with a year and month: trimmed; characters 11 to 16 kept as a time
// part when the text is longer than 10; no date digit at all gives an empty text; a text that
// begins with the date separator stays as it is; otherwise day, month (the given one when
// missing, two digits) and year (the given one when missing or holding a blank).
void CompleteazaDataLunaLucru(QString& text, int an, int luna);

// The change handler of a date edit: completes its text with the session's work month; a
// one-character day gets a "0" after it, selected, so the next key typed replaces it.
void SetDataLunaLucru(DateEditLink& edit);

}  // namespace qox::tools
