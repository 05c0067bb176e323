// What the list engine asks of the parts of the suite that sit beside or above it: the list
// catalogue (the definition of each list id), the document printer (quiet printing and PDF),
// the main window of the lists (its mode switches) and the few session values that the
// session does not keep (list set, English texts, the base-set right). Each is a small
// interface or value with a default that does the least harmful thing (no catalogue: unknown
// list); the subsystems that own them install their own. The printer is the document printer
// of lists (ExportPDF.h), which needs a GUI application (offscreen in the server).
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
    TListsWindowSwitches Switches;
    bool SessionEnglishTexts = false;
    qint64 CurrentListSet = 1;
    // The session's user may change the lists of the base list set.
    bool DreptSetBaza = false;
    bool DashboardBuilding = false;
    // The session's person texts of a user id (name, first name, personal code); empty when
    // the user has no person record.
    std::function<QStringList(qint64 userId, db::TQormSQLConnection*)> PersonOfUser;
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
    // The user's view option: the grid filter mode chosen last, offered first when asking
    // (kept here until the view options are built).
    int TipFiltruLista = 1;
    // The list window's commands that are window work: closing the configuration tabs before a
    // rebuild, and the list's filter dialog (answers 4 to apply and rebuild).
    std::function<void(TQormLista&)> CloseConfigTabs;
    std::function<int(TQormLista&)> FilterDialog;
};

// The environment of the process. Read and changed in the main thread, where lists run.
TListEnvironment& ListEnvironment();

// Job-configuration mode: a list is opened only to record a job's parameters.
inline std::atomic<bool> JobConfigMode{false};

// The default catalogue, installed until its owner replaces it.
class NoCatalogue : public TListCatalogue {
public:
    void SetListModule(TQormLista& list) override;
    bool DefineListStructure(TQormLista& list) override;
    bool JobCuColDinamice(TQormLista& list) override;
    QString FormatMonthText(int year, int month) override;
    QString FormatPeriodText(QDate from, QDate to) override;
};

// Month names by month number, 0 "??".
QString NumeLuni(int month);

}  // namespace qox::lists
