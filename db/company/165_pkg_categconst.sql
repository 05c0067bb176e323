-- PKG_CATEGCONST and the typed constants behind it: CATEGCONST (categories; TIP 'G' values for
-- the whole company, 'U' values per user), CONST1 (the constants and their symbols), CONSTLUNA
-- (versions of a constant from a month on, for USERID 0 or one user) and CONSTVAL (the values
-- of a version; an account constant may list several). The value that applies in a month is
-- that of the version with the largest ANSTART * 12 + LUNASTART not after the month (the
-- session user's for a 'U' category). The constants object asks GETCODCONSTBYSIMBOL, then
-- GETVALCONSTANTA; symbols compare without regard to case.

CREATE TABLE categconst (
    codcateg  integer PRIMARY KEY,
    denumire  varchar(100) NOT NULL,
    tip       char(1) NOT NULL DEFAULT 'G' CHECK (tip IN ('G', 'U'))
);

CREATE TABLE const1 (
    codconst1  bigint PRIMARY KEY,
    codcateg   integer NOT NULL REFERENCES categconst,
    simbol     varchar(30) NOT NULL,
    denumire   varchar(200),
    tip        integer NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX const1_simbol ON const1 (upper(simbol));

CREATE TABLE constluna (
    codconstluna  bigint PRIMARY KEY,
    codconst1     bigint NOT NULL REFERENCES const1,
    userid        bigint NOT NULL DEFAULT 0,
    anstart       integer NOT NULL,
    lunastart     integer NOT NULL
);
CREATE INDEX constluna_const ON constluna (codconst1, userid);

CREATE TABLE constval (
    codconstval   bigserial PRIMARY KEY,
    codconstluna  bigint NOT NULL REFERENCES constluna,
    valoare       varchar(4000)
);
CREATE INDEX constval_luna ON constval (codconstluna);

-- The version of a constant for a month index and the session's user.
CREATE FUNCTION pkg_categconst_versiune(p_codconst1 bigint, p_index integer) RETURNS bigint
LANGUAGE sql STABLE AS $$
    SELECT cl.codconstluna
      FROM constluna cl
      JOIN const1 c1 ON c1.codconst1 = cl.codconst1
      JOIN categconst cc ON cc.codcateg = c1.codcateg
     WHERE cl.codconst1 = p_codconst1
       AND cl.anstart * 12 + cl.lunastart <= p_index
       AND cl.userid = CASE WHEN cc.tip = 'U' THEN coalesce(pkg_globals_get('USERID')::bigint, 0) ELSE 0 END
     ORDER BY cl.anstart DESC, cl.lunastart DESC
     LIMIT 1;
$$;

CREATE FUNCTION pkg_categconst_valoare(p_codconst1 bigint, p_an numeric, p_luna numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT v.valoare FROM constval v
     WHERE v.codconstluna = pkg_categconst_versiune(p_codconst1, (p_an * 12 + p_luna)::integer)
     ORDER BY v.codconstval LIMIT 1;
$$;

CREATE FUNCTION pkg_categconst_getcodconstbysimbol(INOUT qox_result numeric, p_simbol varchar)
LANGUAGE sql STABLE AS $$
    SELECT codconst1::numeric FROM const1 WHERE upper(simbol) = upper(p_simbol);
$$;

CREATE FUNCTION pkg_categconst_getvalconstanta(INOUT qox_result varchar, p_simbol varchar,
                                               p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT pkg_categconst_valoare(
        (SELECT codconst1 FROM const1 WHERE upper(simbol) = upper(p_simbol)), p_an, p_luna);
$$;

CREATE FUNCTION pkg_categconst_getvalconstbycode(INOUT qox_result varchar, p_cod numeric,
                                                 p_an numeric, p_luna numeric)
LANGUAGE sql STABLE AS $$
    SELECT pkg_categconst_valoare(p_cod::bigint, p_an, p_luna);
$$;

CREATE FUNCTION pkg_categconst_getdenconstanta(INOUT qox_result varchar, p_simbol varchar)
LANGUAGE sql STABLE AS $$
    SELECT denumire FROM const1 WHERE upper(simbol) = upper(p_simbol);
$$;

CREATE FUNCTION pkg_categconst_settipcategorie(INOUT qox_result integer, p_categorie varchar)
LANGUAGE sql AS $$
    SELECT set_config('PKG_CATEGCONST.TIPCATEGORIE', coalesce(p_categorie, ''), false);
    SELECT qox_result;
$$;
