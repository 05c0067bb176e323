// TOrarDB: the data module of the schedules (table ORAR of the company schema, edited in its
// work copy TMP_ORAR through the package PKG_ORAR) by which server jobs and alerts run once or
// every n days, weeks, months or hours. It gives a new schedule its defaults and checks one
// before it is posted: the repeat interval, the order of the dates, that the dates hold at
// least one repeat, and on Oracle the name of the database scheduler object. An expired schedule
// cannot be chosen from the small view.
#pragma once

#include "framework/db/QormDBDataModule.h"

#include <QString>
#include <array>

namespace qox::lists {

class TOrarDB : public db::TQormDBModule {
public:
    TOrarDB();

    db::TQormDBMasterTable* Orar;
    db::TQormDBDataViewInfo* ViewMareOrar;
    db::TQormDBDataViewInfo* ViewMicOrar;
    bool NewRecord = false;  // a schedule created and not yet posted

    void OrarNewRecord(data::DataSet& orar);
    void OrarValidatePost(db::TQormDBMasterTable& orar, bool& canPost);
    // The choice from the small view: an expired schedule is refused with its message.
    void ViewMicOrarChoose(QChar& key, data::DataSet& view, bool& canChoose);

    // Whether the dates of the schedule hold one repeat of its frequency; refuses with the
    // frequency's message.
    void CheckFrecventa(int frecventa, bool& canPost);
    // Whether a name may be the database scheduler object's name (Oracle).
    bool TestDenumireOrar(const QString& name);
};

// The repeat bounds of INTERVAL (and of its message).
inline constexpr int IntervalMinim = 1;
inline constexpr int IntervalMaxim = 49;

// The colour of a schedule's row in the views (red in the lowest byte): green while valid
// ("NU"), orange once expired.
int CuloareOrar(const QString& expirat);

// The texts the schedule window stores: the checked days of the week (Monday first) as
// "MON,TUE,..."; the checked days of the month as their numbers, "-1" (the last day) first.
QString ZileSaptamana(const std::array<bool, 7>& zile);
QString ZileLuna(const std::array<bool, 31>& zile, bool ultimaZi);

}  // namespace qox::lists
