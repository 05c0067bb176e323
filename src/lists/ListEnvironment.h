// What the list engine asks of the parts of the suite that sit beside or above it: the list
// catalogue (the definition of each list id), the document printer (quiet printing and PDF),
// the main window of the lists (its mode switches), and, until the session's classes are in
// place, the typed constants, rights and session flags it reads. Each is a small interface
// with a default that does the least harmful thing (no catalogue: unknown list; no printer:
// a clear error); the subsystems that own them install their implementations.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

namespace qox::db {
class TQormSQLConnection;
}
namespace qox::data {
class DataSet;
}

namespace qox::lists {

class TQormLista;

// The dispatch from list id to definition (the list catalogue).
class TListCatalogue {
public:
    virtual ~TListCatalogue() = default;
    // Sets the list's Modul from its id ("@" when none).
    virtual void SetListModule(TQormLista& list) = 0;
    // Runs the definition of the list id: its parameter dialog (which sets the parameters on
    // the server and in the list), its fields, sort and groups. False when cancelled or unknown.
    virtual bool DefineListStructure(TQormLista& list) = 0;
    // For a job run: whether the list has dynamic columns, from the job's stored parameters.
    virtual bool JobCuColDinamice(TQormLista& list) = 0;
    // The period caption of a list: a month, or the days from one date to another.
    virtual QString FormatMonthText(int year, int month) = 0;
    virtual QString FormatPeriodText(QDate from, QDate to) = 0;
};

// The document printer of lists (the printing subsystem).
class TListPrinter {
public:
    virtual ~TListPrinter() = default;
    // Prints the list on its printer without asking.
    virtual void PrintQuiet(TQormLista& list) = 0;
    // Lays the list out and writes it as a PDF file.
    virtual void ExportPdf(TQormLista& list, const QString& path) = 0;
};

// The typed constants of a list (the constants object of the session).
class TListConstants {
public:
    virtual ~TListConstants() = default;
    virtual QString AsString(const QString& name) = 0;
    virtual qint64 AsInteger(const QString& name) = 0;
};

// The rights of the session's user.
class TListRights {
public:
    virtual ~TListRights() = default;
    virtual int GetDreptFunctie(const QString& function, bool moduleTest,
                                const QString& moduleCaption) = 0;
    virtual bool AreDreptAcces(const QString& function, const QString& module, int level) = 0;
    // True, after the access-denied message, when the user may not use the function.
    virtual bool AccesRefuzat(const QString& function, const QString& module) = 0;
    virtual void ShowAccesInterzis(const QString& function, const QString& module) = 0;
    // The user may change lists of the base list set.
    virtual bool DreptSetBaza() = 0;
};

// The switches of the main window of the lists, read by every list it opens.
struct TListsWindowSwitches {
    bool ConfigMODE = false;
    bool SafeMODE = false;  // taken by the next list, which turns it off
    bool DebugMODE = false;
    bool DataWarehouse = false;   // stored job results may replace a fresh run
    bool BJRapid = false;         // no trial-balance comparison
    bool PreparedResults = false; // "ListeDemo.dat" beside the program
    int LastListTag = 0;
};

struct TListEnvironment {
    std::shared_ptr<TListCatalogue> Catalogue;
    std::shared_ptr<TListPrinter> Printer;
    std::shared_ptr<TListRights> Rights;
    // The constants used by lists created without a constants object of their own.
    std::shared_ptr<TListConstants> Constants;
    TListsWindowSwitches Switches;
    bool SessionEnglishTexts = false;
    qint64 CurrentListSet = 1;
    bool DashboardBuilding = false;
    // The session's person texts of a user id (name, first name, personal code); empty when
    // the user has no person record.
    std::function<QStringList(qint64 userId, db::TQormSQLConnection*)> PersonOfUser;
    // In job-configuration mode: loads the stored parameter values of the job line being
    // configured into the work tables (the job windows).
    std::function<void(TQormLista&)> LoadJobParamValues;
    // The session's data set of sub-unit identities (one row per sub-unit of the user).
    std::function<data::DataSet*()> SubunitDetailsDataSet;
    // The new-version dialog: the name (filled with the list's name), the chosen set (0 base,
    // 1 general, 2 specified) and the specified set's code; false when cancelled.
    std::function<bool(QString& name, int& setChoice, qint64& setCode)> NewVersionDialog;
    // The marker file whose presence lets list 101 be printed without the program's name; a
    // setting of the installation (empty: none).
    QString AppNameExemptionMarker;
    // The save dialog: filter entries ("description|mask" pairs joined by "|") and the proposed
    // path in, the chosen path out; false when cancelled.
    std::function<bool(const QString& filter, QString& path)> SaveFileDialog;
    // The sub-unit of the document being printed (document lists).
    qint64 DocumentSubunit = 0;
};

// The environment of the process. Read and changed in the main thread, where lists run.
TListEnvironment& ListEnvironment();

// Job-configuration mode: a list is opened only to record a job's parameters.
inline std::atomic<bool> JobConfigMode{false};

// The defaults installed until their owners replace them.
class NoCatalogue : public TListCatalogue {
public:
    void SetListModule(TQormLista& list) override;
    bool DefineListStructure(TQormLista& list) override;
    bool JobCuColDinamice(TQormLista& list) override;
    QString FormatMonthText(int year, int month) override;
    QString FormatPeriodText(QDate from, QDate to) override;
};

class NoPrinter : public TListPrinter {
public:
    void PrintQuiet(TQormLista& list) override;
    void ExportPdf(TQormLista& list, const QString& path) override;
};

// Every right granted outside interactive mode; inside it, nothing is refused either until
// the session's rights are installed.
class AllRights : public TListRights {
public:
    int GetDreptFunctie(const QString&, bool, const QString&) override { return 127; }
    bool AreDreptAcces(const QString&, const QString&, int) override { return true; }
    bool AccesRefuzat(const QString&, const QString&) override { return false; }
    void ShowAccesInterzis(const QString&, const QString&) override {}
    bool DreptSetBaza() override { return true; }
};

// Constants kept in memory by name (letter case ignored); missing ones read empty and 0.
class MapConstants : public TListConstants {
public:
    void Set(const QString& name, const QString& value) { values_[name.toUpper()] = value; }
    QString AsString(const QString& name) override { return values_.value(name.toUpper()); }
    qint64 AsInteger(const QString& name) override {
        bool ok = false;
        qint64 v = AsString(name).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }

private:
    QMap<QString, QString> values_;
};

// Month names by month number, 0 "??".
QString NumeLuni(int month);

// Rounds to the given decimals after a nudge of 1e-10 away from zero.
double RotunjireLista(double value, int decimals);

}  // namespace qox::lists
