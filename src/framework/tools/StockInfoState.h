// The working state of one stock information text (internal to the tools): the settings read
// at the call, the filter clauses, the quantities in the caller's unit, the section lines and
// the line rules. One object per call; the sections of the text are its members, in the files
// StockInfo.cpp (frame, line rules, equivalence), StockInfoPrices.cpp (sale, partner and
// promotion prices), StockInfoStock.cpp (stock, non-operated stock, emulation) and
// StockInfoReservations.cpp (reservations, availability, forecast, other sub-units).
#pragma once

#include "framework/tools/StockInfo.h"

#include <QDate>
#include <QStringList>

namespace qox::db {
class TQormDBSQLTable;
}
namespace qox::session {
class TKConst;
}

namespace qox::tools {

class InfoStoc {
public:
    InfoStoc(const ArgumenteInfoStoc& argumente, StyledText& text, session::TKConst& kconst);
    void Scrie(QString& denEkiv, double& paritateEkiv);

private:
    // Line rules.
    void Header(const QString& line, bool rosu);
    void Detail(const QString& line);
    void ScrieSectiune(bool rosu = false);
    void Echivalenta(QString& denEkiv, double& paritateEkiv);

    // Prices and promotions.
    QString TextPreturiVanzare();
    QString TextPretPartener(qint64 codPart);
    QString TextPromotii();

    // Stock sections.
    void CantitatiEmulare();
    void SectiuneStoc();
    void SectiuneNeoperat();
    void SectiuneEmulare();
    double CantitateNelivrata();
    QString ParteLinie(db::TQormDBSQLTable& q, bool dataAchiz, double& um1Sectiune);
    QString TextAmbalaje(const QString& denUm1Luna);
    QString UnitateRand(db::TQormDBSQLTable& q);
    void ColoaneDetaliate(bool dataAchiz, QString& exterior, QString& interior,
                          QString& grupare) const;

    // Reservations, availability, forecast, other sub-units.
    void SectiuneRezervari();
    void LinieDisponibil();
    void SectiunePrevizionat();
    void SectiuneAlteSubunitati();

    // Clauses and helpers.
    QString ClauzaDedicate(bool cuCR) const;
    QString ClauzaSubunitate() const;
    QString ClauzaGestiune() const;
    QString ClauzaCont(const QString& alias = QStringLiteral("NS")) const;
    QString DataReferinta() const;
    QString JoinLuna(const QString& alias, const QString& codioart) const;
    double Suma(const QString& sql);
    QString Cantitate(const char* format, double value) const;
    bool Constanta(const char* simbol) const;

    const ArgumenteInfoStoc& a_;
    StyledText& text_;
    session::TKConst& k_;

    // Settings.
    int pretAchiz_ = 0;
    bool pretAchizArata_ = false;
    bool pretInreg_ = false, tg_ = false, peLocatii_ = false, dataAchiz_ = false;
    bool rezervatPeGest_ = false, peSerii_ = false, gestDed_ = false, neoperat_ = false;
    bool pretImp_ = true, promo_ = false, promise_ = false, dataAchizSub_ = false;
    bool subDed_ = false;
    int previzionat_ = 0;
    QString doarGest_;  // the checked list of InfoStocDoarGest
    qint64 monedaSitV_ = 0;

    double paritate_ = 1;
    QDate refDate_;
    qint64 subunitate_ = 0;  // the session's
    int luna_ = 0;           // work month index

    QStringList linii_;       // the section being built
    QStringList liniiEmulare_;
    double stocTotal_ = 0, emulat_ = 0, retail_ = 0, nelivrat_ = 0, sositUlterior_ = 0;
    double rezervatTotal_ = 0, rezervatSubunitate_ = 0, stocUM1_ = 0;
    QString unitate_, unitateUM1_;
    double pretPartenerFara_ = 0, pretPartenerCu_ = 0, pretImplicitFara_ = 0, pretImplicitCu_ = 0;
};

}  // namespace qox::tools
