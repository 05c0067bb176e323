// Validators of the records picked in a data view's search form: each answers the view's choose
// event (the picked record, a Boolean to refuse it), checks the code against the session's work
// month and the nomenclature's rules, shows the suite's message when it refuses, lets the form
// add its own checks, and keeps what was chosen. A record whose first field is 0 is an empty
// choice and passes every validator's own check. The forms read the result properties after
// the search returns.
#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace qox::data {
class DataSet;
class MemTable;
}  // namespace qox::data
namespace qox::db {
class TQormDBDataViewProps;
}

namespace qox::tools {

// (DataSet, var CanSelect): the forms' own checks.
using TBeforeSelect = std::function<void(data::DataSet&, bool& canSelect)>;

// The class chooser shown before partners or operations are searched class by class: the code
// chosen, or a negative value when nothing was chosen. The default lists the classes in the list
// dialog; the window framework installs the tree search form.
using AlegereClasa = std::function<qint64(const QString& caption, const QString& tabela,
                                          const QString& cheie, const QString& denumire,
                                          qint64 curenta)>;
void SetAlegereClasa(AlegereClasa alegere);

// The view's choose event; every validator hooks one.
class TValidator {
public:
    virtual ~TValidator();
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;
    db::TQormDBDataViewProps* Props() const { return props_; }
    // The choose handler (the key is not used).
    virtual void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) = 0;

protected:
    explicit TValidator(data::DataSet* view);
    db::TQormDBDataViewProps* props_ = nullptr;
};

class TValidareCont : public TValidator {
public:
    explicit TValidareCont(data::DataSet* contView);
    TBeforeSelect BeforeChooseCont;      // replaces the built-in check when set
    TBeforeSelect ValidareSuplimentara;  // after an accepted choice
    qint64 CodCont = 0;
    QString Simbol;
    bool AllowSelectSintetic = false;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
    // The built-in account check of a picked record.
    bool VerificaCont(data::DataSet& dataSet);
};

class TValidareContS : public TValidator {
public:
    explicit TValidareContS(data::DataSet* contView);
    TBeforeSelect BeforeChooseCont;
    qint64 CodContS = 0;
    QString Simbol;
    bool AllowSelectSintetic = false;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
};

class TValidareContBancar : public TValidator {
public:
    explicit TValidareContBancar(data::DataSet* bankContView);
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
};

class TValidarePartener : public TValidator {
public:
    explicit TValidarePartener(data::DataSet* partView);
    ~TValidarePartener() override;
    bool CanChooseBlocked = true;
    bool ValidareExpirare = false;
    bool BlocajFurn = false;
    QDate DataDoc;
    std::function<void(data::DataSet&)> AfterPartSelected;
    TBeforeSelect ValidareSuplimentara;
    // The partner's accounting characterisation in the work month, of the last accepted choice.
    data::MemTable* DecrContPart() const { return decrContPart_.get(); }
    qint64 ClasaCurenta() const { return clasaCurenta_; }
    bool PeClase() const { return peClase_; }
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
    // Before the partner search: the class chooser, when partners are chosen by class.
    void BeforeShowSearch();
    // A class chosen: the session's current class and the view follow it.
    void ClasaAleasa(qint64 clasa, const QString& denumire);

private:
    bool VerificaPartener(data::DataSet& dataSet);
    std::unique_ptr<data::MemTable> decrContPart_;
    qint64 clasaCurenta_ = 0;
    bool peClase_ = false;
};

class TValidareOperatie : public TValidator {
public:
    explicit TValidareOperatie(data::DataSet* opView);
    ~TValidareOperatie() override;
    bool CanChooseBlocked = true;
    QDate DataDoc;
    std::function<void(data::DataSet&)> AfterOpSelected;
    TBeforeSelect ValidareSuplimentara;
    qint64 ClasaCurenta() const { return clasaCurenta_; }
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
    void BeforeShowSearch();
    void ClasaAleasa(qint64 clasa, const QString& denumire);

private:
    qint64 clasaCurenta_ = 0;
    bool peClase_ = false;
};

class TValidareSubunit : public TValidator {
public:
    explicit TValidareSubunit(data::DataSet* subunitView);
    TBeforeSelect ValidareSuplimentara;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
};

class TValidareGestiune : public TValidator {
public:
    explicit TValidareGestiune(data::DataSet* gestView);
    TBeforeSelect BeforeGestSelected;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;
    // Before the warehouse search: the warehouse classes, then the session's current warehouse.
    void BeforeShowSearch(data::DataSet& view);
};

class TValidarePers : public TValidator {
public:
    explicit TValidarePers(data::DataSet* persView);
    qint64 CodIoPers1 = -1;
    bool BlocareInactivi = false;
    void Choose(QChar& key, data::DataSet& dataSet, bool& canChoose) override;

private:
    qint64 codIoPers_ = -1;
};

// The session's current warehouse, on which the warehouse view opens.
inline std::atomic<qint64> GestiuneCurenta{0};

// The short name of a month (1 to 12: "Ian" to "Dec").
QString NumeScurtLuna(int luna);

}  // namespace qox::tools
