// Pickers over the suite's search forms: a company bank account at a bank chosen first (after
// the month rates of the bank accounts are rebuilt), item classes without subclasses, a
// warehouse with one of its locations and an accounting type in one go, and the narrowing of
// the warehouse views to a warehouse class. The search forms answer 1 when the user chose a row
// (the view then stands on it).
#pragma once

#include <QChar>
#include <QString>
#include <atomic>
#include <functional>

namespace qox::data {
class DataSet;
}
namespace qox::db {
class TQormDBDataViewProps;
}

namespace qox::tools {

class TIoArtLuna;
using TBeforeSelect = std::function<void(data::DataSet&, bool& canSelect)>;

// Shows a view's search form positioned on a code; true when the user chose a row.
bool CautaInView(data::DataSet& view, qint64 codInitial, int operatii = 0);

class TSelectContBanca {
public:
    TSelectContBanca(data::DataSet* bankView, data::DataSet* bankContView);
    ~TSelectContBanca();
    qint64 CodBanca() const { return codBanca_; }
    // Also makes the bank current for the session.
    void SetCodBanca(qint64 value);
    qint64 ContBanca = 0;
    qint64 CodMoneda = 0;
    int Credit = 0;
    double CursReg = 0;
    QString NrCont;
    QString SimbolMoneda;
    TBeforeSelect BeforeSelectCont;
    bool SkipMakeCursLuna = false;
    int TipDoc = 0;
    // The bank-account data module's restriction to one bank (its ForcedCodBanca).
    std::function<void(qint64 codBanca)> ForcedCodBanca;
    // The account chosen at the bank; true when one was chosen.
    bool DoSelectCont();
    // The month-rate block for the first day of the work month ("01." + month + "." + year).
    static QString MakeCursBankContLunaText(int an, int luna);

private:
    data::DataSet* bankView_;
    data::DataSet* bankContView_;
    qint64 codBanca_ = 0;
};

class TSelectClaseArt {
public:
    explicit TSelectClaseArt(data::DataSet* claseView);
    ~TSelectClaseArt();
    qint64 CurrentClasa = 0;
    bool AllowSelectSintetic = false;
    std::function<void(data::DataSet&)> OnSelection;
    // Shows the class search positioned on CurrentClasa.
    void Execute(QChar key, std::function<void(data::DataSet&)> onSelect);
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose);

private:
    data::DataSet* view_;
};

// The warehouse class the warehouse views show (0: all).
inline std::atomic<qint64> ClasaGestiuniCurenta{0};
// Whether the warehouse data module is allocated (its module installs the answer).
void SetModulGestiuniAlocat(std::function<bool()> alocat);

// Narrows the warehouse view to a class the user picks (constant ImplicitPeClaseG 1 and the
// warehouse module allocated); true when a class was chosen.
bool SelecteazaClasaGestiuni(data::DataSet& gestView);

// Warehouse, then one of its locations (when it has two or more), then an accounting type,
// each from its view; the type must pass the template check of the reader.
struct AlegereGestLocatie {
    qint64 codGest = 0, codLocatie = 0, codIoArt = 0;
    QString denGest, denLocatie, denIoArt;
};
void SelecteazaGestLocatie(AlegereGestLocatie& alegere, data::DataSet& linie,
                           const QString& campGest, const QString& campLocatie,
                           const QString& campIoArt, data::DataSet& gestView,
                           data::DataSet& locatieView, data::DataSet& ioArtView,
                           TIoArtLuna& cititor);

}  // namespace qox::tools
