#include "framework/tools/delivery/StocMoment.h"

#include "platform/rtl/NumberFormat.h"

namespace qox::tools {
namespace {

QString Numar(double v) {
    return rtl::FormatFloat(QStringLiteral("0.##########"), v).replace(QLatin1Char(','), QLatin1Char('.'));
}

}  // namespace

TStocMoment::TStocMoment(double paritate) : paritate_(paritate == 0 ? 1 : paritate) {}

QString TStocMoment::MakeViewStocMoment(qint64 userid) const {
    const QString p = Numar(paritate_);
    const QString user = QString::number(userid);
    // Locks of the other users, of sessions still alive; with deliveries from orders their
    // reserved part counts as free.
    const QString blocate = LivrareDinComenzi ? QStringLiteral("sl.cant - sl.cantrez")
                                              : QStringLiteral("sl.cant");
    QString filtru;
    if (DinPreluareAutomata && TipDoc != 24 && TipDoc != 53)
        filtru = "   AND n.gest IN (SELECT codgest FROM tmp_prelautomat_codgest)\n"
                 "   AND ns.codioart IN (SELECT codioart FROM tmp_prelautomat_codioart)\n";
    const QString rest = QStringLiteral("coalesce(s.rest, ns.rest)");
    return QStringLiteral(
               "SELECT ns.codnirstoc, ns.umsec, ns.codobiect, ns.codioart, n.gest,\n"
               "  (ns.pret - coalesce(ns.adaos, 0)) * %1 AS pretachiz, ns.pret * %1 AS pret,\n"
               "  coalesce(ns.adaos, 0) * %1 AS adaos, ns.tva, ns.tipserie,\n"
               "  %2 / %1 AS rest,\n"
               "  (%2 - coalesce((SELECT sum(%3) FROM v_stoclock_viu sl WHERE sl.codnirstoc = "
               "ns.codnirstoc AND sl.codnirser = coalesce(s.codnirser, 0) AND coalesce(sl.userid, "
               "0) <> %4), 0)) / %1 AS stoc,\n"
               "  0::numeric AS preluat, CASE WHEN ns.pretachiz > 0 THEN round((ns.pret / ns.pretachiz - "
               "1) * 100, 4) ELSE 0 END AS procentadaos, n.datanir AS "
               "intratla, coalesce(s.tg, ns.tg) AS tg, ns.pumaximal, ns.furn AS codpart, se.serie,\n"
               "  coalesce(s.codnirser, 0) AS codnirser, s.codserie, ns.codnir, ns.codintr1, "
               "n.codintr, 0 AS flag, ns.codtransf1, ns.dataachiz, ns.tipdocachiz, "
               "ns.tipintrarestoc, ns.codlocatie AS locatie,\n"
               "  coalesce(s.restum1, ns.restum1) AS restum1, coalesce(s.restum1, ns.restum1) AS "
               "stocum1, 0::numeric AS preluatum1, coalesce(s.restum2, ns.restum2) AS restum2, "
               "coalesce(s.restum2, ns.restum2) AS stocum2, 0::numeric AS preluatum2,\n"
               "  ns.codgestprod, g.codsubunit AS subunitatea, ns.furn AS furnizor, ns.codlocatie, "
               "NULL::varchar AS denumstocare, %1 AS paritate, ns.furn, ns.um1, ns.um2, "
               "NULL::varchar AS nrinventar,\n"
               "  coalesce((SELECT sum(r.rest) FROM rezervats r WHERE r.codnirstoc = ns.codnirstoc "
               "AND coalesce(r.codnirser, 0) = coalesce(s.codnirser, 0)), 0) AS stocrezervat, "
               "0::numeric AS stocrezervatini, 0::numeric AS stocrezervataltii, 0::numeric AS "
               "preldinrezervat,\n"
               "  ns.d1, ns.d2, ns.d3, coalesce(s.codcertif, ns.codcertif) AS codcertif, "
               "ns.tippretmax, ns.livrulterior, coalesce(s.stare, ns.stare) AS stare, "
               "coalesce(s.dataprod, ns.dataprod) AS dataprod, coalesce(s.obs, ns.obs) AS obs, "
               "ns.puval, ns.difpret, ns.aretvaneex, ns.mg, ns.provizion,\n"
               "  0 AS restrictii_pe_makete, 1 AS permis_macheta_curenta, coalesce(s.serielot, "
               "ns.serielot) AS serielot, n.obs AS obsnir, ns.blocatum1, ns.custodieintrare, "
               "0 AS codanalizanod, NULL::varchar AS contract, 0 AS codcentru, NULL::varchar AS "
               "prefixdoc, n.nrnir AS nrdoc, NULL::varchar AS seriadoc, 0 AS descarcareintegrala, "
               "0::numeric AS admax, coalesce(s.dataprod1, ns.dataprod1) AS dataprod1, "
               "coalesce(s.tg1, ns.tg1) AS tg1, o.codintern, NULL::varchar AS codlapart, "
               "NULL::varchar AS denlapart, NULL::varchar AS obsdoc, ns.eudr_rn, ns.eudr_vn, "
               "o.codextern, coalesce(s.codinterval, ns.codinterval) AS codinterval\n"
               "FROM nirstoc ns\n"
               "  JOIN nir n ON n.codnir = ns.codnir\n"
               "  JOIN ngest g ON g.codgest = n.gest\n"
               "  JOIN nartobj o ON o.codobiect = ns.codobiect\n"
               "  LEFT JOIN nirser s ON s.codnirstoc = ns.codnirstoc AND ns.tipserie > 0\n"
               "  LEFT JOIN nserii se ON se.codserie = s.codserie\n"
               "WHERE ns.codobiect IN (SELECT codunic FROM tmp_manevra)\n"
               "   AND n.operat = 1 AND n.anulat = 0 AND g.tip <> 4\n"
               "   AND ns.mg <> 5\n"
               "   AND NOT EXISTS (SELECT 1 FROM v_ioart1_lunalucru io WHERE io.codioart = "
               "ns.codioart AND io.mg = 5)\n")
               .arg(p, rest, blocate, user) +
           filtru + (AllowRestZero ? QString() : QStringLiteral("   AND ") + rest + " > 0\n");
}

QString TStocValObj::MakeViewStocVal() const {
    QString filtru;
    if (Filtered)
        filtru = " AND n.gest = " + QString::number(aGest) + " AND ns.codioart = " +
                 QString::number(aCodIoart) + " AND ns.tva = " + Numar(aProcTVA);
    const QString data = DoarDataLimita && !aDataLimita.isEmpty()
                             ? " AND n.datanir <= to_date('" + aDataLimita + "', 'dd.mm.yyyy')"
                             : QString();
    return "SELECT n.gest AS Gest, ns.codioart AS CodIoArt, ns.tva AS TVA, "
           "sum(ns.rest * ns.pret) AS Sold, sum(ns.rest * coalesce(ns.adaos, 0)) AS Adaos, "
           "sum(ns.cantnir * ns.pret) AS SoldIntr, sum(ns.cantnir * coalesce(ns.adaos, 0)) AS "
           "AdaosIntr FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir "
           "WHERE n.operat = 1 AND n.anulat = 0 AND EXISTS (SELECT 1 FROM v_ioart1_lunalucru io "
           "WHERE io.codioart = ns.codioart AND io.mg = 5)" + filtru + data +
           " GROUP BY n.gest, ns.codioart, ns.tva";
}

}  // namespace qox::tools
