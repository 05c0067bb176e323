// Dates and times as the business code counts them: a serial number of days from 30.12.1899
// (5 March 2024 is 45356) whose fraction is the time of day, and their text forms under the
// format settings. FormatDateTime patterns: "d"/"dd"/"ddd"/"dddd", "m"/"mm"/"mmm"/"mmmm"
// (minutes right after an hour), "yy"/"yyyy", "h"/"hh", "n"/"nn", "s"/"ss", "z"/"zzz",
// "am/pm", "a/p", "c", "t", "tt", "ddddd", "/" the date separator, ":" the time separator,
// quoted literals; letters are matched without regard to case.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/rtl/FormatSettings.h"

namespace qox::rtl {

double DateToSerial(QDate date);
double TimeToSerial(QTime time);
double DateTimeToSerial(const QDateTime& dateTime);
// The date of a serial (its whole part, the fraction dropped); a negative fraction still
// counts forward from midnight, as the run-time does.
QDate SerialToDate(double serial);
// Rounded to the millisecond.
QTime SerialToTime(double serial);
QDateTime SerialToDateTime(double serial);

QString FormatDateTime(const QString& format, double serial);
QString FormatDateTime(const QString& format, double serial, const FormatSettings& settings);
QString FormatDateTime(const QString& format, const QDateTime& dateTime);
QString FormatDateTime(const QString& format, const QDateTime& dateTime,
                       const FormatSettings& settings);
QString FormatDateTime(const QString& format, QDate date);

// Short date; short date and long time (the time left out at midnight); long time.
QString DateToStr(QDate date);
QString DateTimeToStr(const QDateTime& dateTime);
QString TimeToStr(QTime time);

// Day, month and year in the order of the short date format, separated by the date
// separator; a missing year is the current one, two-digit years follow the century window.
bool TryStrToDate(const QString& text, QDate& date);
bool TryStrToDate(const QString& text, QDate& date, const FormatSettings& settings);
// Hours and minutes, optional seconds and milliseconds, optional AM/PM.
bool TryStrToTime(const QString& text, QTime& time);
bool TryStrToTime(const QString& text, QTime& time, const FormatSettings& settings);
// A date, optionally followed by a blank and a time.
bool TryStrToDateTime(const QString& text, QDateTime& dateTime);
bool TryStrToDateTime(const QString& text, QDateTime& dateTime, const FormatSettings& settings);
// These throw qox::Error with the run-time's message.
QDate StrToDate(const QString& text);
QTime StrToTime(const QString& text);
QDateTime StrToDateTime(const QString& text);
QDate StrToDateDef(const QString& text, QDate defaultValue);

}  // namespace qox::rtl
