-- PKG_GLOBALS.MEMO_MODIFICARE_PRET: a price change of an item in a sub-unit, kept for the
-- readers of price changes (the rows of the retail posts' log, kind 'MODIF').
SET search_path TO firma1, qormadmin, public;

CREATE FUNCTION pkg_globals_memo_modificare_pret(INOUT qox_result integer, p_codobiect numeric,
                                                 p_subunit numeric)
LANGUAGE sql AS $$
    INSERT INTO memomodifretail (tip, cod, cod2) VALUES ('MODIF', p_codobiect, coalesce(p_subunit, 0));
    SELECT qox_result;
$$;
