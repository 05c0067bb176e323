-- Prices and rates that the general tools ask of the packages: exchange rates of a currency at
-- a bank, the last purchase, recorded and highest prices of an item object from its posted
-- receptions (company-wide or in the session's sub-unit), and sums of deliveries and price
-- increases behind a reversing sale line. The "_SUBUNIT" variants read only the warehouses of
-- the sub-unit of the session (PKG_GLOBALS.GETSUBUNITATE).

-- Rates of a currency at a bank (bank 0: the central bank) from a date on.
CREATE TABLE cursvalutar (
    codmoneda  integer NOT NULL,
    codbanca   integer NOT NULL DEFAULT 0,
    data       date NOT NULL,
    curs       numeric(18, 6) NOT NULL,
    PRIMARY KEY (codmoneda, codbanca, data)
);

-- The rate valid on a date (text "dd.mm.yyyy"): the latest not after it; 1 for the national
-- currency; NULL when there is none.
CREATE FUNCTION pkg_monede_getcursmoneda(INOUT qox_result numeric, p_moneda integer,
                                         p_banca integer, p_data varchar)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_moneda = 0 THEN 1 ELSE
        (SELECT curs FROM cursvalutar WHERE codmoneda = p_moneda AND codbanca = p_banca
            AND data <= to_date(p_data, 'DD.MM.YYYY') ORDER BY data DESC LIMIT 1) END;
$$;

CREATE FUNCTION pkg_monede_get_simbol_moneda(INOUT qox_result varchar, p_moneda numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_moneda = -1 THEN 'lei' ELSE
        (SELECT simbol FROM nmonede WHERE codmoneda = p_moneda) END;
$$;

-- The posted reception lots of an item object, newest first; p_subunit 0 for every warehouse.
CREATE FUNCTION qo_loturi_receptie(p_codobiect numeric, p_subunit bigint)
RETURNS TABLE (pret numeric, adaos numeric, puval numeric, pretinreg numeric, tipnir integer)
LANGUAGE sql STABLE AS $$
    SELECT ns.pret, ns.adaos, ns.puval, ns.pretinreg, n.tipnir
      FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir JOIN ngest g ON g.codgest = n.gest
     WHERE ns.codobiect = p_codobiect AND n.operat = 1 AND coalesce(n.anulat, 0) = 0
       AND g.tip <> 4 AND (p_subunit = 0 OR g.codsubunit = p_subunit)
     ORDER BY n.datanir DESC, ns.codnirstoc DESC;
$$;

CREATE FUNCTION qo_subunit_sesiune() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT coalesce(pkg_globals_get('SUBUNITATE')::bigint, 0); $$;

CREATE FUNCTION pkg_intrari_getlastpretachiz(INOUT qox_result numeric, p_codobiect numeric,
                                             p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(pret, 0) - coalesce(adaos, 0) FROM qo_loturi_receptie(p_codobiect, 0)
     WHERE tipnir <> 20 LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretachiz_subunit(INOUT qox_result numeric,
                                                     p_codobiect numeric, p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(pret, 0) - coalesce(adaos, 0)
      FROM qo_loturi_receptie(p_codobiect, qo_subunit_sesiune()) WHERE tipnir <> 20 LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretinreg(INOUT qox_result numeric, p_codobiect numeric,
                                             p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(pretinreg, pret) FROM qo_loturi_receptie(p_codobiect, 0) LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretinreg_subunit(INOUT qox_result numeric,
                                                     p_codobiect numeric, p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(pretinreg, pret) FROM qo_loturi_receptie(p_codobiect, qo_subunit_sesiune())
     LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretachizval(INOUT qox_result numeric, p_codobiect numeric,
                                                p_moneda numeric, p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT puval FROM qo_loturi_receptie(p_codobiect, 0) WHERE puval IS NOT NULL LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretachizval_subunit(INOUT qox_result numeric,
    p_codobiect numeric, p_moneda numeric, p_exclsupl numeric)
LANGUAGE sql STABLE AS $$
    SELECT puval FROM qo_loturi_receptie(p_codobiect, qo_subunit_sesiune())
     WHERE puval IS NOT NULL LIMIT 1;
$$;

CREATE FUNCTION pkg_intrari_getlastpretachizval_nirstoc(INOUT qox_result numeric,
                                                        p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT puval FROM qo_loturi_receptie(p_codobiect, 0) WHERE puval IS NOT NULL LIMIT 1;
$$;

-- A production hand-over note is a reception of kind 20.
CREATE FUNCTION pkg_intrari_getlastpret_notapredare(INOUT qox_result numeric, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT pret FROM qo_loturi_receptie(p_codobiect, 0) WHERE tipnir = 20 LIMIT 1;
$$;

-- The highest purchase price among the last ten receptions.
CREATE FUNCTION pkg_intrari_getlastpretmaximal(INOUT qox_result numeric, p_codobiect numeric)
LANGUAGE sql STABLE AS $$
    SELECT max(coalesce(pret, 0) - coalesce(adaos, 0))
      FROM (SELECT * FROM qo_loturi_receptie(p_codobiect, 0) LIMIT 10) ultimele;
$$;

-- Behind a reversing sale line: the deliveries made from the lots it put back and the price
-- increases recorded on them (none are recorded in this schema).
CREATE FUNCTION pkg_iesiri_suma_livrari_din_nir_iesrosu(INOUT qox_result numeric,
                                                        p_codlinie numeric, p_coddoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(l.cant), 0) FROM livr1 l JOIN nirstoc s ON s.codnirstoc = l.codnirstoc
      JOIN nir n ON n.codnir = s.codnir
     WHERE n.codintr = p_coddoc AND n.tipnir = 15;
$$;

CREATE FUNCTION pkg_iesiri_suma_mariri_la_nir_iesrosu(INOUT qox_result numeric,
                                                      p_codlinie numeric, p_coddoc numeric)
LANGUAGE sql STABLE AS $$ SELECT 0::numeric; $$;
