-- Reception prices and fixed-asset depreciation as the reception classes read them.

-- GETSUBUNITATE(): the session's sub-unit, as SQL texts of the tools name it.
CREATE FUNCTION getsubunitate() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT qo_subunit_sesiune(); $$;

-- PKG_PRETURI.GETPRETRECEPTIE (stand-in of the server's rule): the registration price of an
-- item object received into a warehouse is the price of the warehouse's price category for the
-- object in the session's sub-unit (kinds 1 and 2: a fixed price of one unit), times the
-- parity (p_cant); 0 when the category has no price, so that the caller falls back on its own
-- sources.
CREATE FUNCTION pkg_preturi_getpretreceptie(INOUT qox_result numeric, p_codobiect numeric,
    p_gest numeric, p_pretachiz numeric, p_proc numeric, p_cant numeric, p_b1 numeric,
    p_b2 numeric, p_optiune numeric, p_d1 numeric, p_d2 numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT p.lei * coalesce(nullif(p_cant, 0), 1)
                       FROM pretm p JOIN ngest g ON g.codcatpret = p.codcatpret
                       JOIN ncatpret n ON n.codcatpret = p.codcatpret
                      WHERE g.codgest = p_gest AND p.codobiect = p_codobiect AND n.tip IN (1, 2)
                        AND coalesce(p.subunitatea, 1) IN (1, qo_subunit_sesiune())
                      ORDER BY p.indexlocal LIMIT 1), 0);
$$;

-- PKG_PRETURI.CALCULEAZAPRETRECEPTIE (stand-in): the price of one line unit (p_cant the
-- parity) by category kind: 1 and 2 the category's value; 3 the value as a percent over the
-- source's registration price (p_d2); 4, 6 and 7 over the acquisition price; 5 over the
-- maximal price (p_d1); with VAT kind 1 (p_optiune) the VAT fraction p_proc is added.
CREATE FUNCTION pkg_preturi_calculeazapretreceptie(INOUT qox_result numeric, p_codobiect numeric,
    p_tip numeric, p_valoare numeric, p_pretachiz numeric, p_proc numeric, p_cant numeric,
    p_b1 numeric, p_b2 numeric, p_optiune numeric, p_d1 numeric, p_d2 numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT round((CASE WHEN p_tip IN (1, 2) THEN p_valoare
                       WHEN p_tip = 3 THEN coalesce(p_d2, 0) * (1 + p_valoare / 100)
                       WHEN p_tip = 5 THEN coalesce(p_d1, 0) * (1 + p_valoare / 100)
                       ELSE coalesce(p_pretachiz, 0) * (1 + p_valoare / 100) END)
                 * coalesce(nullif(p_cant, 0), 1)
                 * CASE WHEN p_optiune = 1 THEN 1 + coalesce(p_proc, 0) ELSE 1 END, 7);
$$;

-- PKG_PRETURI.GET_INCADRARE_ADAOSM (stand-in; the computation is the server's): one row into
-- TMP_CURSOR_PG, whether the price is framed (1 for a positive price) and the total mark-up
-- percent, the constant AdaosMaxim (25 without it).
CREATE TABLE cursor_pg (c1 numeric, c2 numeric);
INSERT INTO qo_temps (tabela) VALUES ('CURSOR_PG');
CREATE FUNCTION pkg_preturi_get_incadrare_adaosm(INOUT qox_result integer, p_datadoc varchar,
                                                 p_pret numeric)
LANGUAGE plpgsql AS $$
DECLARE
    maxim numeric := coalesce((SELECT max(v.valoare)::numeric FROM constval v
                                 JOIN constluna l ON l.codconstluna = v.codconstluna
                                 JOIN const1 c ON c.codconst1 = l.codconst1
                                WHERE upper(c.simbol) = 'ADAOSMAXIM'), 25);
BEGIN
    DELETE FROM tmp_cursor_pg;
    INSERT INTO tmp_cursor_pg (c1, c2) VALUES (CASE WHEN p_pret > 0 THEN 1 ELSE 0 END, maxim);
END;
$$;

-- Depreciation of fixed assets by month.
ALTER TABLE mifix1 ADD COLUMN codnirser bigint;
ALTER TABLE mifix1 ADD COLUMN anstart integer;
ALTER TABLE mifix1 ADD COLUMN lunastart integer;
ALTER TABLE mifix1 ADD COLUMN amo numeric(18, 4) NOT NULL DEFAULT 0;
