-- Month records of partners, persons, bank accounts, sub-units and accounts with their
-- accounting characteristics, the session's month tables, and the package members that answer
-- the code of the row valid in a month. The month rule everywhere: the row with the greatest
-- ANSTART * 12 + LUNASTART not after the month asked.
-- The characteristics rows (IOPART1, IOPERS1, IOBANK1) start with their own code and the code
-- of their family; the account columns follow by position (positions 2 to 59 of IOPART1 hold
-- accounts of partners, 2 to 13 of IOPERS1 those of persons), then ANSTART and LUNASTART.

-- The row of a month table valid in month index p_m for one key: its first column, or NULL.
CREATE FUNCTION qo_cod_luna(p_table varchar, p_key varchar, p_value numeric, p_m integer)
RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    result numeric;
BEGIN
    EXECUTE format(
        'SELECT t.%3$I FROM %1$I t WHERE t.%2$I = $1 AND t.anstart * 12 + t.lunastart =
           (SELECT max(x.anstart * 12 + x.lunastart) FROM %1$I x
             WHERE x.%2$I = $1 AND x.anstart * 12 + x.lunastart <= $2) LIMIT 1',
        lower(p_table), lower(p_key), 'cod' || lower(p_table))
    INTO result USING p_value, p_m;
    RETURN result;
END;
$$;

CREATE TABLE iopart (
    codiopart  bigint PRIMARY KEY,
    denumire   varchar(100)
);

CREATE TABLE iopart1 (
    codiopart1  bigint PRIMARY KEY,
    codiopart   bigint NOT NULL REFERENCES iopart,
    cont02 bigint, cont03 bigint, cont04 bigint, cont05 bigint, cont06 bigint, cont07 bigint,
    cont08 bigint, cont09 bigint, cont10 bigint, cont11 bigint, cont12 bigint, cont13 bigint,
    cont14 bigint, cont15 bigint, cont16 bigint, cont17 bigint, cont18 bigint, cont19 bigint,
    cont20 bigint, cont21 bigint, cont22 bigint, cont23 bigint, cont24 bigint, cont25 bigint,
    cont26 bigint, cont27 bigint, cont28 bigint, cont29 bigint, cont30 bigint, cont31 bigint,
    cont32 bigint, cont33 bigint, cont34 bigint, cont35 bigint, cont36 bigint, cont37 bigint,
    cont38 bigint, cont39 bigint, cont40 bigint, cont41 bigint, cont42 bigint, cont43 bigint,
    cont44 bigint, cont45 bigint, cont46 bigint, cont47 bigint, cont48 bigint, cont49 bigint,
    cont50 bigint, cont51 bigint, cont52 bigint, cont53 bigint, cont54 bigint, cont55 bigint,
    cont56 bigint, cont57 bigint, cont58 bigint, cont59 bigint,
    anstart     integer NOT NULL,
    lunastart   integer NOT NULL
);

CREATE TABLE iopers (
    codiopers  bigint PRIMARY KEY,
    denumire   varchar(100)
);

CREATE TABLE iopers1 (
    codiopers1  bigint PRIMARY KEY,
    codiopers   bigint NOT NULL REFERENCES iopers,
    cont02 bigint, cont03 bigint, cont04 bigint, cont05 bigint, cont06 bigint, cont07 bigint,
    cont08 bigint, cont09 bigint, cont10 bigint, cont11 bigint, cont12 bigint, cont13 bigint,
    anstart     integer NOT NULL,
    lunastart   integer NOT NULL
);

CREATE TABLE npers1 (
    codnpers1  bigint PRIMARY KEY,
    codpers    bigint NOT NULL REFERENCES npers,
    anstart    integer NOT NULL,
    lunastart  integer NOT NULL,
    codiopers  bigint REFERENCES iopers,
    codformatie bigint
);

CREATE TABLE iobank (
    codiobank  bigint PRIMARY KEY,
    denumire   varchar(100)
);

CREATE TABLE iobank1 (
    codiobank1  bigint PRIMARY KEY,
    codiobank   bigint NOT NULL REFERENCES iobank,
    contbanca   bigint,
    contdifcurs bigint,
    anstart     integer NOT NULL,
    lunastart   integer NOT NULL
);

CREATE TABLE nbankcont1 (
    codnbankcont1  bigint PRIMARY KEY,
    codbankcont    integer NOT NULL REFERENCES nbankcont,
    anstart        integer NOT NULL,
    lunastart      integer NOT NULL,
    codiobanca     bigint REFERENCES iobank
);

CREATE TABLE nsubunit1 (
    codnsubunit1  bigint PRIMARY KEY,
    codsubunit    bigint NOT NULL REFERENCES nsubunit,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL,
    codiofilial   bigint,
    codiofilial2  bigint,
    codtva        integer,
    isfirma       integer NOT NULL DEFAULT 0,
    tvalaincasare integer NOT NULL DEFAULT 0,
    prelcantbcar  integer NOT NULL DEFAULT 0,
    autotaxare    integer NOT NULL DEFAULT 0
);

-- Charts of accounts: the account's month rows (symbol valid from a month on).
CREATE TABLE ncont1 (
    codncont1  bigint PRIMARY KEY,
    codcont    bigint NOT NULL,
    anstart    integer NOT NULL,
    lunastart  integer NOT NULL,
    simbol     varchar(20) NOT NULL,
    contsecundarg   bigint,
    contsecundargo  bigint,
    codcentru       bigint,
    codcentrus      bigint,
    codcentrusg     bigint,
    codcentrusgo    bigint,
    codanalizanod   bigint
);

CREATE TABLE ncontsec1 (
    codncontsec1  bigint PRIMARY KEY,
    codcont       bigint NOT NULL,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL,
    simbol        varchar(20) NOT NULL
);

-- Shapes of the session's month tables (TMP_ + the name): the rows of items, item objects,
-- accounting types and VAT rates valid in the session's work month (QO_FILL_MONTH_TABLES).
CREATE TABLE nart_luna (LIKE nart1);
CREATE TABLE nartobj_luna (LIKE nartobj1);
CREATE TABLE ioart_luna (LIKE ioart1);
CREATE TABLE ntva_luna (LIKE ntva1);
INSERT INTO qo_temps (tabela) VALUES ('NART_LUNA'), ('NARTOBJ_LUNA'), ('IOART_LUNA'),
    ('NTVA_LUNA');
-- The session's month configuration of partner, person and bank-account types (filled by
-- PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA with the rows valid in the work month).
CREATE TABLE iopart_cfgluna (LIKE iopart1);
CREATE TABLE iopers_cfgluna (LIKE iopers1);
CREATE TABLE iobank_luna (LIKE iobank1);
INSERT INTO qo_temps (tabela) VALUES ('IOPART_CFGLUNA'), ('IOPERS_CFGLUNA'), ('IOBANK_LUNA');

-- Fills the session's month tables for its work month (PKG_GLOBALS ANLUCRU and LUNALUCRU);
-- called by PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA. A session that lacks one of them (a
-- connection given only a few work tables) skips it.
CREATE FUNCTION qo_fill_month_tables() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    m integer := coalesce(pkg_globals_get('ANLUCRU')::integer, 0) * 12
                 + coalesce(pkg_globals_get('LUNALUCRU')::integer, 0);
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('nart', 'codarticol'), ('nartobj', 'codobiect'),
                                   ('ioart', 'codioart'), ('ntva', 'codtva')) v(base, cheie) LOOP
        CONTINUE WHEN to_regclass('pg_temp.tmp_' || t.base || '_luna') IS NULL;
        EXECUTE format('DELETE FROM tmp_%s_luna', t.base);
        EXECUTE format(
            'INSERT INTO tmp_%1$s_luna SELECT r.* FROM %1$s1 r
              WHERE r.anstart * 12 + r.lunastart =
                    (SELECT max(x.anstart * 12 + x.lunastart) FROM %1$s1 x
                      WHERE x.%2$I = r.%2$I AND x.anstart * 12 + x.lunastart <= $1)',
            t.base, t.cheie) USING m;
    END LOOP;
END;
$$;

-- Code readers of month rows (result first, then the code, the year and the month).
CREATE FUNCTION pkg_nompart_get_cod_npart1(INOUT qox_result numeric, p_cod numeric,
                                           p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_cod_luna('NPART1', 'CODPART', p_cod, (p_an * 12 + p_luna)::integer); $$;

CREATE FUNCTION pkg_nompers_get_cod_npers1(INOUT qox_result numeric, p_cod numeric,
                                           p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$ SELECT qo_cod_luna('NPERS1', 'CODPERS', p_cod, (p_an * 12 + p_luna)::integer); $$;

CREATE FUNCTION pkg_nomsubunit_get_cod_nsubunit1(INOUT qox_result numeric, p_cod numeric,
                                                 p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT qo_cod_luna('NSUBUNIT1', 'CODSUBUNIT', p_cod, (p_an * 12 + p_luna)::integer);
$$;

-- -1 when the account has no row valid in the month.
CREATE FUNCTION pkg_conturibanci_get_cod_nbankcont1(INOUT qox_result numeric, p_cod numeric,
                                                    p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(qo_cod_luna('NBANKCONT1', 'CODBANKCONT', p_cod,
                                (p_an * 12 + p_luna)::integer), -1);
$$;

-- The month row of an account of the chart (0 when none).
CREATE FUNCTION pkg_planconturi_get_cont_cod_caract_luna(INOUT qox_result numeric, p_cod numeric,
                                                         p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(qo_cod_luna('NCONT1', 'CODCONT', p_cod, (p_an * 12 + p_luna)::integer), 0);
$$;

CREATE FUNCTION pkg_plancontsec_get_cont_cod_caract_luna(INOUT qox_result numeric, p_cod numeric,
                                                         p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(qo_cod_luna('NCONTSEC1', 'CODCONT', p_cod, (p_an * 12 + p_luna)::integer), 0);
$$;

-- The sub-unit's month row with its two accounting codes: 0 and NULL when none.
CREATE FUNCTION pkg_nomsubunit_get_subunit_cod_caract_luna(INOUT qox_result numeric,
    p_cod numeric, p_an numeric, p_luna numeric, OUT p_cod2 numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(s.codiofilial, 0), s.codiofilial2
      FROM (SELECT 1) one
      LEFT JOIN nsubunit1 s ON s.codnsubunit1 =
           qo_cod_luna('NSUBUNIT1', 'CODSUBUNIT', p_cod, (p_an * 12 + p_luna)::integer);
$$;
