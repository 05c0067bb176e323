-- Small packages the session calls: PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA rebuilds the
-- session's month configuration for the work month (the TMP_ month tables of taxes, of the
-- accounting types of items, partners, persons, bank accounts and branches, of items, item
-- objects and VAT rates) and marks the user's month-record flags current; PKG_SERVICE releases the records the user still holds and records monitoring
-- events; PKG_JURNAL.COUNT_INCHIDERISUBUNIT counts the sub-unit closings from a month on;
-- PKG_NOMSUBUNIT.GETDENSUBUNIT names a sub-unit.

CREATE FUNCTION pkg_stoc_generare_facturi_make_config_luna(INOUT qox_result integer DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    v_user bigint := coalesce(pkg_globals_get('USERID')::bigint, 0);
    m integer := coalesce(pkg_globals_get('ANLUCRU')::integer, 0) * 12
                 + coalesce(pkg_globals_get('LUNALUCRU')::integer, 0);
    t record;
BEGIN
    -- The rows of each month family valid in the work month, into the session's copies.
    FOR t IN SELECT * FROM (VALUES ('ntaxe1', 'codtaxa', 'tmp_ntaxe_luna'),
                                   ('iopart1', 'codiopart', 'tmp_iopart_cfgluna'),
                                   ('iopers1', 'codiopers', 'tmp_iopers_cfgluna'),
                                   ('iobank1', 'codiobank', 'tmp_iobank_luna'),
                                   ('iofilial1', 'codiofilial', 'tmp_iofilial_luna'))
                          v(base, cheie, tinta) LOOP
        CONTINUE WHEN to_regclass('pg_temp.' || t.tinta) IS NULL;
        EXECUTE format('DELETE FROM pg_temp.%I', t.tinta);
        EXECUTE format(
            'INSERT INTO pg_temp.%3$I SELECT r.* FROM %1$I r
              WHERE r.anstart * 12 + r.lunastart =
                    (SELECT max(x.anstart * 12 + x.lunastart) FROM %1$I x
                      WHERE x.%2$I = r.%2$I AND x.anstart * 12 + x.lunastart <= $1)',
            t.base, t.cheie, t.tinta) USING m;
    END LOOP;
    IF to_regclass('pg_temp.tmp_nart_luna') IS NOT NULL THEN
        PERFORM qo_fill_month_tables();
    END IF;
    INSERT INTO luna_records_flags (userid) VALUES (v_user) ON CONFLICT (userid) DO NOTHING;
    UPDATE luna_records_flags
       SET nart_flg = 1, nartobj_flg = 1, ioart_flg = 1, ntva_flg = 1, ntaxe_flg = 1,
           iopart_flg = 1, iopers_flg = 1, iofilial_flg = 1, iobank_flg = 1,
           nart_flg_conta = 1, nartobj_flg_conta = 1, ioart_flg_conta = 1, ntva_flg_conta = 1,
           ntaxe_flg_conta = 1, iopart_flg_conta = 1, iopers_flg_conta = 1,
           iofilial_flg_conta = 1, iobank_flg_conta = 1, tarife_flg = 1, pretm_flg = 1,
           npart1_flg = 1, nbank1_flg = 1, npers1_flg = 1, ngest1_flg = 1, ngest1_flg_conta = 1
     WHERE userid = v_user;
    PERFORM qo_fill_month_tables();  -- the session's month tables (db/company/203)
END;
$$;

CREATE TABLE monitor (
    id       bigserial PRIMARY KEY,
    moment   timestamp NOT NULL DEFAULT clock_timestamp(),
    text1    varchar(200),
    text2    varchar(4000),
    valoare  integer,
    userid   bigint
);

CREATE FUNCTION pkg_service_domonitor(INOUT qox_result integer, p_text1 varchar,
                                      p_text2 varchar, p_valoare integer)
LANGUAGE sql AS $$
    INSERT INTO monitor (text1, text2, valoare, userid)
    VALUES (p_text1, p_text2, p_valoare, pkg_globals_get('USERID')::bigint);
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_service_unlock_user_records(INOUT qox_result integer DEFAULT NULL)
LANGUAGE sql AS $$
    DELETE FROM qo_doceditat WHERE userid = coalesce(pkg_globals_get('USERID')::bigint, 0);
    SELECT qox_result;
$$;

-- Sub-unit closings: month indexes of closings per sub-unit.
CREATE TABLE inchideri_subunit (
    codsubunit  bigint NOT NULL,
    anluna      integer NOT NULL,
    PRIMARY KEY (codsubunit, anluna)
);

CREATE FUNCTION pkg_jurnal_count_inchiderisubunit(INOUT qox_result integer, p_anluna integer)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM inchideri_subunit WHERE anluna >= p_anluna;
$$;

CREATE FUNCTION pkg_nomsubunit_getdensubunit(INOUT qox_result varchar, p_codsubunit bigint)
LANGUAGE sql STABLE AS $$
    SELECT den_subunit FROM nsubunit WHERE codsubunit = p_codsubunit;
$$;
