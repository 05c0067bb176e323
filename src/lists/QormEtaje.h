// Layout levels of layered columns: a layered column (TQoEtaj) is a text column of a list
// whose value is composed, record by record, from other columns and literal texts joined by
// "+", possibly over several lines ("|" breaks a line) and with picture terms; the block
// (TQoBloc) runs every level of a list for the current record, writes the record's height in
// lines into the result's RowHeight field and keeps the largest heights met. The same code
// runs when the server generates a list: the levels are computed whenever a result is filled.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace qox::data {
class DataSet;
class Field;
}  // namespace qox::data

namespace qox::lists {

class TQormLista;
class TextMeasurer;

class TQoEtaj {
public:
    // Parses the formula; raises an error when it cannot be parsed (an empty term).
    TQoEtaj(TQormLista* lista, const QString& numeCamp, const QString& expresie);

    struct Term {
        QString Text;
        data::Field* Field = nullptr;  // the field the term is bound to
    };

    TQormLista* FLista;
    std::vector<Term> Stiva;  // terms in written order
    int Randuri = 0;
    int RanduriFaraImg = 0;
    QString NumeCamp;
    QString Expresie;  // without its word-wrap mark
    data::Field* Field = nullptr;
    bool WordWrap = false;

    data::Field* EField(const QString& s) const;
    void InitFields();
    void CalculeazaCamp(const QString& fldName);
    int GetBMPHeight(int aH, data::Field* fld);
    bool Exists(const QString& s) const;
    void HideListFields() {}
    static QString trim(const QString& a, QChar c, bool numaEnd);
    // The terms of a formula in written order ("+" separates them).
    static QStringList Infix2Prefix(const QString& expr);
};

class TQoBloc {
public:
    explicit TQoBloc(TQormLista* lista);

    TQormLista* FLista;
    std::vector<std::pair<QString, std::unique_ptr<TQoEtaj>>> Etaje;
    int MaxRanduri = 1;
    int Randuri = 0;
    int MaxRanduriFaraImg = 1;
    int RanduriFaraImg = 0;  // running maximum since creation

    void Add(std::unique_ptr<TQoEtaj> etaj);
    void InitFields();
    bool FieldExists(const QString& s) const;
    void CurataEtaje() { Etaje.clear(); }
    void CalculeazaEtaje();
    TextMeasurer& Measurer() const;
};

}  // namespace qox::lists
