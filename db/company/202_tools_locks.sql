-- Locks of quantities and numbers, serial-number intervals and the scratch work tables of the
-- general tools.
-- Lock rows carry the user (USERID) of the session that wrote them (PKG_GLOBALS.GETUSERID);
-- readers of available stock, open order quantities and remaining obligations subtract the
-- rows of the other users. The PKG_GLOBALS and PKG_EMULARE members below write and read them;
-- entering a company deletes every row of the user from the eight lock tables
-- (ElibereazaBlocarileUtilizatorului), and the document windows release their kind of lock
-- after every navigator operation. A lock row of a session is visible to the others once that
-- session commits (the retail wrappers commit at once).

-- The user of the calling session, 0 when none was set.
CREATE FUNCTION qo_userid() RETURNS bigint
LANGUAGE sql STABLE AS $$ SELECT coalesce(pkg_globals_get('USERID')::bigint, 0); $$;

-- Quantities of reception stock lots (and serial lots) taken by documents being edited.
CREATE TABLE stoclock (
    codnirstoc  bigint NOT NULL,
    codnirser   bigint NOT NULL DEFAULT 0,
    cant        numeric(18, 7) NOT NULL DEFAULT 0,
    cant2       numeric(18, 7) NOT NULL DEFAULT 0,
    userid      bigint
);
CREATE INDEX stoclock_lot ON stoclock (codnirstoc, codnirser);

-- Stock of the retail sale screens: an item object in a warehouse, at an accounting type and a
-- price, taken by a receipt line.
CREATE TABLE stoclockemul (
    codemulare1  bigint NOT NULL,
    codobiect    bigint NOT NULL,
    codgest      bigint,
    codioart     bigint,
    pret         numeric(18, 4),
    cant         numeric(18, 7) NOT NULL DEFAULT 0,
    userid       bigint
);

-- Saved receipts of the sale screens put back into edit.
CREATE TABLE emuleditat (
    codemulare  bigint NOT NULL,
    userid      bigint
);

-- Quantities of customer order lines taken over by the invoice generator.
CREATE TABLE cmdcantlock (
    codcomanda1  bigint NOT NULL,
    codies1      bigint NOT NULL DEFAULT 0,
    cant         numeric(18, 7) NOT NULL DEFAULT 0,
    userid       bigint
);

CREATE TABLE doclock (
    tipdoc  integer,
    coddoc  bigint,
    userid  bigint
);

-- Receipt numbers of the cash registers held by new receipts: one number per register and day.
CREATE TABLE nrbonlock (
    codcasa  bigint NOT NULL,
    data     date NOT NULL,
    nrbon    integer NOT NULL,
    userid   bigint,
    UNIQUE (codcasa, data, nrbon)
);

CREATE TABLE nrinvlock (
    nrinventar  varchar(30),
    userid      bigint
);

-- Values settled on an obligation (CODOBLIGPIF) by the settlement lines of a document being
-- edited (CODSTINGATORPIF, the paying obligation).
CREATE TABLE obligpiflock (
    codstingatorpif  bigint NOT NULL,
    codobligpif      bigint NOT NULL,
    valoare          numeric(18, 2) NOT NULL DEFAULT 0,
    userid           bigint
);

CREATE TABLE avizcantlock (
    codlinie  bigint,
    cant      numeric(18, 7),
    userid    bigint
);

-- An item object whose serials are being chosen: one row per item object (a second insert
-- fails, which is what makes the insert a lock).
CREATE TABLE lock_art_intserii (
    codobiect  bigint PRIMARY KEY,
    userid     bigint
);

CREATE TABLE lockpostretail (
    codpostretail  bigint NOT NULL,
    userid         bigint
);

-- Serial-number intervals: prefix, digits, optional check digit after the prefix and a range of
-- numbers, under a master shared by the item objects of INTERVALLINK.
CREATE TABLE intervalserii (
    codinterval   bigint PRIMARY KEY,
    codmaster     bigint NOT NULL,
    prefix        varchar(20),
    cifre         integer NOT NULL,
    cifracontrol  integer,
    startnr       bigint NOT NULL,
    endnr         bigint NOT NULL
);

CREATE TABLE intervallink (
    codmaster  bigint NOT NULL,
    codobiect  bigint NOT NULL,
    PRIMARY KEY (codmaster, codobiect)
);

-- Ranges of an interval already given to orders.
CREATE TABLE cmdintervalserii (
    codcmdintser  bigint PRIMARY KEY,
    codinterval   bigint NOT NULL REFERENCES intervalserii,
    startnr       bigint NOT NULL,
    endnr         bigint NOT NULL
);

-- Shapes of the session work tables (each session gets TMP_ + the name, CREATE_QO_TEMPS).
CREATE TABLE manevra (codunic bigint);                        -- lists of codes for queries
CREATE TABLE usednr (codinterval bigint, nr bigint);          -- numbers used by the document
CREATE TABLE livr1_initial (LIKE livr1 INCLUDING DEFAULTS);                  -- the details as the document opened
CREATE TABLE nirserini (codnirser bigint);                    -- serial rows at opening
CREATE TABLE nirserini_cur (codnirser bigint);                -- and now
CREATE TABLE exclus_cmd (codcmdintser bigint);                -- order ranges left out
CREATE TABLE gestdedicate (codgest bigint);                   -- the user's warehouses
CREATE TABLE subunitdedicate (codsubunit bigint);             -- the user's sub-units
-- Stock rows of scanned goods prepared for the sale screens (PKG_EMULARE.GET_FROM_STOC_...).
CREATE TABLE stoccodbare (
    codobiect  bigint, codgest bigint, codioart bigint, pret numeric(18, 4), stoc numeric(18, 4)
);

INSERT INTO qo_temps (tabela) VALUES ('MANEVRA'), ('USEDNR'), ('LIVR1_INITIAL'), ('NIRSERINI'),
    ('NIRSERINI_CUR'), ('EXCLUS_CMD'), ('GESTDEDICATE'), ('SUBUNITDEDICATE'), ('STOCCODBARE');

-- PKG_GLOBALS.CLEARTABLE: empties a table (a work table as a rule) of the calling session; the
-- name is taken as an identifier ("TABLE" or "SCHEMA.TABLE"), never as SQL.
CREATE FUNCTION pkg_globals_cleartable(INOUT qox_result integer, p_table varchar)
LANGUAGE plpgsql AS $$
DECLARE
    parts text[] := parse_ident(lower(p_table));
BEGIN
    IF array_length(parts, 1) = 2 THEN
        EXECUTE format('DELETE FROM %I.%I', parts[1], parts[2]);
    ELSE
        EXECUTE format('DELETE FROM %I', parts[1]);
    END IF;
END;
$$;

-- PKG_GLOBALS.CLEAR_TABLE_AND_COMMIT: the same; the caller's transaction commits it.
CREATE FUNCTION pkg_globals_clear_table_and_commit(INOUT qox_result integer, p_table varchar)
LANGUAGE sql AS $$ SELECT pkg_globals_cleartable(NULL, p_table); SELECT qox_result; $$;

-- PKG_GLOBALS.BITOR: the bits of both values.
CREATE FUNCTION pkg_globals_bitor(INOUT qox_result bigint, p_a bigint, p_b bigint)
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(p_a, 0) | coalesce(p_b, 0); $$;

-- Stock lots: the user's lock of a lot (and serial lot) holds the line's whole quantity; a new
-- lock of the same lot replaces the user's earlier one.
CREATE FUNCTION pkg_globals_lock_stoc_cant_ext(INOUT qox_result integer, p_codnirstoc bigint, p_codnirser bigint,
                                               p_cant numeric, p_cant2 numeric)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM stoclock WHERE codnirstoc = p_codnirstoc
        AND codnirser = coalesce(p_codnirser, 0) AND userid = qo_userid();
    IF coalesce(p_cant, 0) <> 0 OR coalesce(p_cant2, 0) <> 0 THEN
        INSERT INTO stoclock (codnirstoc, codnirser, cant, cant2, userid)
        VALUES (p_codnirstoc, coalesce(p_codnirser, 0), coalesce(p_cant, 0),
                coalesce(p_cant2, 0), qo_userid());
    END IF;
END;
$$;

CREATE FUNCTION pkg_globals_unlock_stoc_cant_ext(INOUT qox_result integer, p_codnirstoc bigint, p_codnirser bigint,
                                                 p_cant numeric, p_cant2 numeric)
LANGUAGE sql AS $$
    DELETE FROM stoclock WHERE codnirstoc = p_codnirstoc
        AND codnirser = coalesce(p_codnirser, 0) AND userid = qo_userid();
    SELECT qox_result;
$$;

-- The stock of a lot (of its serial lot when one is given) net of the other users' locks.
CREATE FUNCTION pkg_globals_get_stoc_real(INOUT qox_result numeric, p_codnirstoc bigint,
                                          p_codnirser bigint)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(p_codnirser, 0) > 0
                THEN (SELECT coalesce(sum(rest), 0) FROM nirser WHERE codnirser = p_codnirser)
                ELSE (SELECT coalesce(sum(rest), 0) FROM nirstoc WHERE codnirstoc = p_codnirstoc)
           END
         - (SELECT coalesce(sum(cant), 0) FROM stoclock
             WHERE codnirstoc = p_codnirstoc AND codnirser = coalesce(p_codnirser, 0)
               AND coalesce(userid, 0) <> qo_userid());
$$;

CREATE FUNCTION pkg_globals_release_all_stoclock(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM stoclock WHERE userid = qo_userid(); SELECT qox_result; $$;

-- Retail sale screens.
CREATE FUNCTION pkg_globals_lock_stoc_cant_emul(INOUT qox_result integer, p_codemulare1 bigint, p_codobiect bigint,
    p_codgest bigint, p_codioart bigint, p_pret numeric, p_cant numeric)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM stoclockemul WHERE codemulare1 = p_codemulare1 AND userid = qo_userid();
    INSERT INTO stoclockemul (codemulare1, codobiect, codgest, codioart, pret, cant, userid)
    VALUES (p_codemulare1, p_codobiect, p_codgest, p_codioart, p_pret, coalesce(p_cant, 0),
            qo_userid());
END;
$$;

CREATE FUNCTION pkg_globals_lock_stoc_emuleditat(INOUT qox_result integer, p_codemulare bigint)
LANGUAGE sql AS $$
    INSERT INTO emuleditat (codemulare, userid)
    SELECT p_codemulare, qo_userid()
    WHERE NOT EXISTS (SELECT 1 FROM emuleditat WHERE codemulare = p_codemulare
                                                 AND userid = qo_userid());
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_globals_unlock_stoc_cant_emul(INOUT qox_result integer, p_codemulare1 bigint)
LANGUAGE sql AS $$
    DELETE FROM stoclockemul WHERE codemulare1 = p_codemulare1 AND userid = qo_userid();
    SELECT qox_result;
$$;

-- The operated stock of an item object in a warehouse at an accounting type and price, net of
-- the other screens' locks.
CREATE FUNCTION pkg_globals_get_stoc_real_emul(INOUT qox_result numeric, p_codobiect numeric,
    p_codgest numeric, p_codioart numeric, p_pret numeric)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT coalesce(sum(ns.rest), 0) FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir
             WHERE ns.codobiect = p_codobiect AND n.gest = p_codgest AND n.operat = 1
               AND coalesce(ns.codioart, 0) = coalesce(p_codioart, 0)
               AND coalesce(ns.pret, 0) = coalesce(p_pret, 0))
         - (SELECT coalesce(sum(cant), 0) FROM stoclockemul
             WHERE codobiect = p_codobiect AND codgest = p_codgest
               AND coalesce(codioart, 0) = coalesce(p_codioart, 0)
               AND coalesce(pret, 0) = coalesce(p_pret, 0)
               AND coalesce(userid, 0) <> qo_userid());
$$;

CREATE FUNCTION pkg_globals_release_all_stoclock_emul_ext(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM stoclockemul WHERE userid = qo_userid(); SELECT qox_result; $$;

CREATE FUNCTION pkg_globals_release_stoc_emuleditat_ext(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM emuleditat WHERE userid = qo_userid(); SELECT qox_result; $$;

-- Order lines taken over by the invoice generator.
CREATE FUNCTION pkg_globals_lock_cantstinsa_cmd(INOUT qox_result integer, p_codcomanda1 bigint, p_codies1 bigint,
                                                p_cant numeric)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cmdcantlock WHERE codcomanda1 = p_codcomanda1
        AND codies1 = coalesce(p_codies1, 0) AND userid = qo_userid();
    INSERT INTO cmdcantlock (codcomanda1, codies1, cant, userid)
    VALUES (p_codcomanda1, coalesce(p_codies1, 0), coalesce(p_cant, 0), qo_userid());
END;
$$;

CREATE FUNCTION pkg_globals_unlock_cantstinsa_cmd(INOUT qox_result integer, p_codcomanda1 bigint, p_codies1 bigint)
LANGUAGE sql AS $$
    DELETE FROM cmdcantlock WHERE codcomanda1 = p_codcomanda1
        AND codies1 = coalesce(p_codies1, 0) AND userid = qo_userid();
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_globals_cantcmd_preluata_alti_useri(INOUT qox_result numeric,
                                                        p_codcomanda1 numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(cant), 0) FROM cmdcantlock
     WHERE codcomanda1 = p_codcomanda1 AND coalesce(userid, 0) <> qo_userid();
$$;

CREATE FUNCTION pkg_globals_release_all_cmdcantlock(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM cmdcantlock WHERE userid = qo_userid(); SELECT qox_result; $$;

-- Values settled on obligations by documents being edited; the obligation pickers show
-- OBLIGPIF.REST minus the other users' locked values (QO_REST_OBLIGATIE).
CREATE FUNCTION pkg_globals_lock_valstinsa_obligpif(INOUT qox_result integer, p_codstingatorpif bigint,
    p_codstinspif bigint, p_valoare numeric)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM obligpiflock WHERE codstingatorpif = p_codstingatorpif
        AND codobligpif = p_codstinspif AND userid = qo_userid();
    INSERT INTO obligpiflock (codstingatorpif, codobligpif, valoare, userid)
    VALUES (p_codstingatorpif, p_codstinspif, coalesce(p_valoare, 0), qo_userid());
END;
$$;

CREATE FUNCTION pkg_globals_unlock_valstinsa_obligpif(INOUT qox_result integer, p_codstingatorpif bigint,
                                                      p_codstinspif bigint)
LANGUAGE sql AS $$
    DELETE FROM obligpiflock WHERE codstingatorpif = p_codstingatorpif
        AND codobligpif = p_codstinspif AND userid = qo_userid();
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_globals_release_all_obligpiflock(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM obligpiflock WHERE userid = qo_userid(); SELECT qox_result; $$;

CREATE FUNCTION qo_rest_obligatie(p_codobligpif bigint) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT rest FROM obligpif WHERE codobligpif = p_codobligpif), 0)
         - (SELECT coalesce(sum(valoare), 0) FROM obligpiflock
             WHERE codobligpif = p_codobligpif AND coalesce(userid, 0) <> qo_userid());
$$;

-- PKG_EMULARE: receipt numbers of the cash registers and the stock of scanned goods.
-- The next number of a register for a day (text "dd.mm.yyyy"): one above the greatest number
-- of its saved receipts and of the numbers any session holds locked.
CREATE FUNCTION pkg_emulare_getnextnrbon(INOUT qox_result integer, p_codcasa numeric,
                                         p_data varchar)
LANGUAGE sql STABLE AS $$
    SELECT greatest(
        (SELECT coalesce(max(nrbon), 0) FROM emulare
          WHERE codcasamarcat = p_codcasa AND databon = to_date(p_data, 'DD.MM.YYYY')),
        (SELECT coalesce(max(nrbon), 0) FROM nrbonlock
          WHERE codcasa = p_codcasa AND data = to_date(p_data, 'DD.MM.YYYY'))) + 1;
$$;

-- Holds a number of today; a number another session holds is refused (unique per day).
CREATE FUNCTION pkg_emulare_locknrbon(INOUT qox_result integer, p_codcasa numeric, p_nrbon numeric)
LANGUAGE sql AS $$
    INSERT INTO nrbonlock (codcasa, data, nrbon, userid)
    VALUES (p_codcasa, current_date, p_nrbon, qo_userid());
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_emulare_unlocknrbon(INOUT qox_result integer)
LANGUAGE sql AS $$ DELETE FROM nrbonlock WHERE userid = qo_userid(); SELECT qox_result; $$;

CREATE FUNCTION pkg_emulare_gettipcasamarcat(INOUT qox_result integer, p_codcasa numeric)
LANGUAGE sql STABLE AS $$ SELECT tipcasa FROM ncasemarcat WHERE codcasemarcat = p_codcasa; $$;

-- Fills TMP_STOCCODBARE with the operated stock of the item objects of a code: setting 1 looks
-- in the external code, 2 in the internal code, any other in the PLU code.
CREATE FUNCTION qo_stoc_pentru_obiecte(p_obiecte bigint[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM tmp_stoccodbare;
    INSERT INTO tmp_stoccodbare (codobiect, codgest, codioart, pret, stoc)
    SELECT ns.codobiect, n.gest, ns.codioart, ns.pret, sum(ns.rest)
      FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir
     WHERE ns.codobiect = ANY (p_obiecte) AND n.operat = 1 AND ns.rest <> 0
     GROUP BY ns.codobiect, n.gest, ns.codioart, ns.pret;
END;
$$;

CREATE FUNCTION pkg_emulare_get_from_stoc_by_codbare(INOUT qox_result integer, p_cod varchar, p_coloana numeric)
LANGUAGE sql AS $$
    SELECT qo_stoc_pentru_obiecte(ARRAY(
        SELECT codobiect FROM nartobj
         WHERE CASE p_coloana WHEN 1 THEN codextern = p_cod
                              WHEN 2 THEN codintern = p_cod
                              ELSE codplu::varchar = p_cod END));
    SELECT qox_result;
$$;

-- The extended search also finds the codes of the packaging units.
CREATE FUNCTION pkg_emulare_get_from_stoc_by_codbare_ext(INOUT qox_result integer, p_cod varchar, p_coloana numeric)
LANGUAGE sql AS $$
    SELECT qo_stoc_pentru_obiecte(ARRAY(
        SELECT codobiect FROM nartobj
         WHERE CASE p_coloana WHEN 1 THEN codextern = p_cod
                              WHEN 2 THEN codintern = p_cod
                              ELSE codplu::varchar = p_cod END
        UNION SELECT codobiect FROM nartamb WHERE codextern = p_cod));
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_emulare_get_from_stoc_by_codobiect(INOUT qox_result integer, p_codobiect numeric)
LANGUAGE sql AS $$ SELECT qo_stoc_pentru_obiecte(ARRAY[p_codobiect::bigint]); SELECT qox_result; $$;

-- The settlement of the card terminal: the number of receipts of today not yet settled.
CREATE FUNCTION pkg_emulare_postsettlement(INOUT qox_result integer, p_nimic integer DEFAULT NULL)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM emulare WHERE databon = current_date AND preluat = 0;
$$;

-- The serials of a stock lot still in stock, joined by ",": for the stock information text.
CREATE FUNCTION pkg_globals_getseriinirstoc(INOUT qox_result varchar, p_codnirstoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT string_agg(ns.serie, ',' ORDER BY ns.serie)::varchar
      FROM nirser s JOIN nserii ns ON ns.codserie = s.codserie
     WHERE s.codnirstoc = p_codnirstoc AND s.rest <> 0;
$$;

-- The serials received on a lot of a reception not yet operated.
CREATE FUNCTION pkg_globals_getseriinirneoperat(INOUT qox_result varchar, p_codnirstoc numeric)
LANGUAGE sql STABLE AS $$
    SELECT string_agg(ns.serie, ',' ORDER BY ns.serie)::varchar
      FROM nirser s JOIN nserii ns ON ns.codserie = s.codserie
     WHERE s.codnirstoc = p_codnirstoc;
$$;

-- The distinct texts of an array joined by "," (at most 3200 characters), the PostgreSQL form of
-- the lists that SQL texts aggregate for both dialects.
CREATE FUNCTION fnc_array_to_vc3200_dist(p_valori varchar[]) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT left(string_agg(v, ',' ORDER BY ordine), 3200)::varchar
      FROM (SELECT v, min(ordine) AS ordine
              FROM unnest(p_valori) WITH ORDINALITY AS t(v, ordine)
             WHERE v IS NOT NULL AND trim(v) <> '' GROUP BY v) distincte;
$$;
