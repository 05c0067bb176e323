-- Deliveries from stock and receptions as the document-line classes keep them: the total lines
-- of a delivery (TMP_LIVRTOT, read by position), the links of output and transfer lines to
-- orders, the per-session work tables of the automatic take-over, the bulk stock locks, the
-- billable taxes of lines, languages and the default item object of an article.

-- Total lines of a delivery, one per document line; its details are the LIVR1 rows. Read by
-- position: 0 the line, 1 the delivery header, 2 the document line, 3 item object, 4 unit,
-- 5 quantity, 6 warehouse, 7 accounting type, 8/9 acquisition and registration prices,
-- 11 parity, 13 the warehouse and type names, 14 resolved, 15 VAT percent, 16 to 23 the
-- accounting type's attributes (18 its stock method MG), 24 the dimension filter, 27 to 30 the
-- weighted average prices, 31 the reserved order line, 32 the production material, 34 to 37
-- the unit relation and dimensions, 39 the order line delivered, 40 the sales type, 42 the
-- linked order line, 43 expiry dates kept, 46/47 secondary quantities, 48 custody stock.
CREATE TABLE livrtot (
    codlivrtot      bigint PRIMARY KEY,
    codlivr         bigint,
    codies1         bigint,
    codobiect       bigint,
    umsec           integer,
    cant            numeric(18, 7),
    gest            bigint NOT NULL DEFAULT 0,
    codioart        bigint NOT NULL DEFAULT 0,
    pretachiz       numeric(18, 7),
    pretinreg       numeric(18, 7),
    text10          varchar(100),
    paritate        numeric(18, 7) NOT NULL DEFAULT 1,
    text12          varchar(100),
    dengestioart    varchar(250),
    stocrezolvat    integer NOT NULL DEFAULT 0,
    proctva         numeric(8, 2) NOT NULL DEFAULT 0,
    difpret         integer NOT NULL DEFAULT 0,
    aretvaneex      integer NOT NULL DEFAULT 0,
    mg              integer NOT NULL DEFAULT 0,
    tiplinie        varchar(1),
    atribut20       bigint,
    contioart       bigint,
    cuserii         integer NOT NULL DEFAULT 0,
    sufixtvaneex    varchar(10),
    filtrudim       integer NOT NULL DEFAULT 0,
    rezervat_25     integer,
    rezervat_26     integer,
    pmp             numeric(18, 7),
    pmpvaluta       numeric(18, 7),
    pmpdoc          numeric(18, 7),
    pmpvalutadoc    numeric(18, 7),
    codcomanda1     bigint NOT NULL DEFAULT 0,
    codcmdprodmat   bigint NOT NULL DEFAULT 0,
    rezervat_33     integer,
    relatieum       integer NOT NULL DEFAULT 0,
    d1              numeric(18, 7),
    d2              numeric(18, 7),
    d3              numeric(18, 7),
    atribut38       bigint,
    codcmdlivrare   bigint NOT NULL DEFAULT 0,
    codioartinterm  bigint,
    atribut41       bigint,
    codliniecomanda bigint NOT NULL DEFAULT 0,
    aretg           integer NOT NULL DEFAULT 0,
    rezervat_44     integer,
    rezervat_45     integer,
    cantum1         numeric(18, 4),
    cantum2impus    numeric(18, 4),
    custodie        integer NOT NULL DEFAULT 0
);

-- Links of output, production and transfer lines to the order lines they take from.
CREATE TABLE ieslink (
    codieslink       bigint PRIMARY KEY,
    codies1          bigint NOT NULL,
    codliniecomanda  bigint,
    codlinieaviz     bigint
);
CREATE TABLE iesprodlink (
    codiesprodlink   bigint PRIMARY KEY,
    codies1          bigint NOT NULL,
    codliniecomanda  bigint
);
CREATE TABLE transflink (
    codtransflink    bigint PRIMARY KEY,
    codtransf1       bigint NOT NULL,
    codliniecomanda  bigint
);
ALTER TABLE rezervats ADD COLUMN codcmdprodmat bigint;

-- Shapes of the work tables of the automatic take-over and of the stock locks.
CREATE TABLE ieslink_initial (LIKE ieslink INCLUDING DEFAULTS);
CREATE TABLE iesprodlink_initial (LIKE iesprodlink INCLUDING DEFAULTS);
CREATE TABLE transflink_initial (LIKE transflink INCLUDING DEFAULTS);
CREATE TABLE prelautomat_codioart (codioart bigint);
CREATE TABLE prelautomat_codgest (codgest bigint);
CREATE TABLE stoclock_bulk (
    codnirstoc  bigint,
    codnirser   bigint,
    cant        numeric(18, 7),
    cantrez     numeric(18, 7),
    userid      bigint
);
INSERT INTO qo_temps (tabela) VALUES ('LIVRTOT'), ('LIVR'), ('LIVR1'), ('LIVRVAL'), ('NIR'),
    ('NIRSTOC'), ('NIRSER'), ('INTRARI'), ('INTRARI1'), ('IESIRI1'), ('IESLINK_INITIAL'),
    ('IESPRODLINK_INITIAL'), ('TRANSFLINK_INITIAL'), ('PRELAUTOMAT_CODIOART'),
    ('PRELAUTOMAT_CODGEST'), ('STOCLOCK_BULK');

-- Stock locks belong to the session that wrote them (PID, with its start, so that a later
-- session with the same number is another one): a lock of a session that has ended counts for
-- nobody and is dropped at the next bulk lock. CANTREZ is the part taken from reservations.
ALTER TABLE stoclock ADD COLUMN cantrez numeric(18, 7) NOT NULL DEFAULT 0;
ALTER TABLE stoclock ADD COLUMN pid integer;
ALTER TABLE stoclock ADD COLUMN pidstart timestamptz;

CREATE VIEW v_stoclock_viu AS
    SELECT sl.* FROM stoclock sl
     WHERE sl.pid IS NULL
        OR EXISTS (SELECT 1 FROM pg_stat_activity a
                    WHERE a.pid = sl.pid AND a.backend_start = sl.pidstart);

-- PKG_GLOBALS.LOCK_STOC_CANT_BULK and UNLOCK_STOC_CANT_BULK: the batch's quantities added to or
-- taken from the locks of each row's user. The batch is TMP_STOCLOCK_BULK of the session, or,
-- when the call runs in a session of its own (committed apart from the document), the rows
-- sent with it as JSON ([[lot, series, quantity, reserved, user], ...]) with the session that
-- owns them.
CREATE FUNCTION qo_stoclock_bulk(p_rows text, p_semn integer, p_pid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    start timestamptz := (SELECT backend_start FROM pg_stat_activity WHERE pid = p_pid);
    randuri jsonb := p_rows::jsonb;
    loturi bigint[];
BEGIN
    -- Locks live no longer than their sessions, which a server crash ends: their commit does
    -- not wait for the disk.
    PERFORM set_config('synchronous_commit', 'off', true);
    -- The rows: those sent, else the session's batch table (read through EXECUTE, so that a
    -- session of its own, which has no such table, never plans it).
    IF randuri IS NULL THEN
        EXECUTE 'SELECT coalesce(jsonb_agg(jsonb_build_array(codnirstoc, codnirser, cant, '
                'coalesce(cantrez, 0), userid)), ''[]'') FROM tmp_stoclock_bulk' INTO randuri;
    END IF;
    SELECT array_agg(DISTINCT coalesce((e->>0)::bigint, 0)) INTO loturi
      FROM jsonb_array_elements(randuri) e;
    -- Locks of ended sessions count for nobody (v_stoclock_viu); those of the batch's lots go.
    DELETE FROM stoclock sl WHERE sl.codnirstoc = ANY (loturi) AND sl.pid IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE a.pid = sl.pid AND a.backend_start = sl.pidstart);
    WITH r AS (
        SELECT coalesce((e->>0)::bigint, 0) AS codnirstoc, coalesce((e->>1)::bigint, 0) AS codnirser,
               sum((e->>2)::numeric) AS cant, sum(coalesce((e->>3)::numeric, 0)) AS cantrez,
               (e->>4)::bigint AS userid
          FROM jsonb_array_elements(randuri) e
         GROUP BY 1, 2, 5),
    modificate AS (
        UPDATE stoclock sl SET cant = sl.cant + p_semn * r.cant, cantrez = sl.cantrez + p_semn * r.cantrez
          FROM r
         WHERE sl.codnirstoc = r.codnirstoc AND sl.codnirser = r.codnirser
           AND coalesce(sl.userid, 0) = coalesce(r.userid, 0)
           AND coalesce(sl.pid, 0) = coalesce(p_pid, 0)
        RETURNING sl.codnirstoc, sl.codnirser, sl.userid)
    INSERT INTO stoclock (codnirstoc, codnirser, cant, cant2, userid, cantrez, pid, pidstart)
    SELECT r.codnirstoc, r.codnirser, r.cant, 0, r.userid, r.cantrez, p_pid, start
      FROM r
     WHERE p_semn > 0 AND NOT EXISTS (SELECT 1 FROM modificate m WHERE m.codnirstoc = r.codnirstoc
                                         AND m.codnirser = r.codnirser
                                         AND coalesce(m.userid, 0) = coalesce(r.userid, 0));
    DELETE FROM stoclock WHERE codnirstoc = ANY (loturi) AND cant <= 0 AND cant2 <= 0;
END;
$$;
CREATE FUNCTION pkg_globals_lock_stoc_cant_bulk(INOUT qox_result integer, p_rows text DEFAULT NULL,
                                                p_pid integer DEFAULT NULL)
LANGUAGE sql AS $$ SELECT qo_stoclock_bulk(p_rows, 1, p_pid); SELECT qox_result; $$;
CREATE FUNCTION pkg_globals_unlock_stoc_cant_bulk(INOUT qox_result integer, p_rows text DEFAULT NULL,
                                                  p_pid integer DEFAULT NULL)
LANGUAGE sql AS $$ SELECT qo_stoclock_bulk(p_rows, -1, p_pid); SELECT qox_result; $$;

-- Excise duties and taxes of items: the month record of an item names them; a tax is billed
-- by a service item object (CODSERVFACT) by its kind of application (LACEAPLIC: 1 and 2
-- percentages, 3 an amount per unit, 4 per unit of mass, 5 per unit of volume).
ALTER TABLE nart1 ADD COLUMN codaccize bigint;
ALTER TABLE nart1 ADD COLUMN codaccizedvi bigint;
ALTER TABLE nart1 ADD COLUMN codtaxa1 bigint;
ALTER TABLE nart1 ADD COLUMN codtaxa2 bigint;
ALTER TABLE nart_luna ADD COLUMN codaccize bigint;
ALTER TABLE nart_luna ADD COLUMN codaccizedvi bigint;
ALTER TABLE nart_luna ADD COLUMN codtaxa1 bigint;
ALTER TABLE nart_luna ADD COLUMN codtaxa2 bigint;
ALTER TABLE ntaxe ADD COLUMN laceaplic integer NOT NULL DEFAULT 3;
ALTER TABLE ntaxe ADD COLUMN codservfact bigint;
ALTER TABLE ntaxe ADD COLUMN rotvaloare integer NOT NULL DEFAULT 0;
ALTER TABLE ntaxe ADD COLUMN bazamax numeric(18, 4);
ALTER TABLE ntaxe ADD COLUMN bazamin numeric(18, 4);
ALTER TABLE ntaxe ADD COLUMN centralizat integer NOT NULL DEFAULT 0;
ALTER TABLE ntaxe1 ADD COLUMN valoare numeric(18, 4) NOT NULL DEFAULT 0;
ALTER TABLE ntaxe_luna ADD COLUMN valoare numeric(18, 4) NOT NULL DEFAULT 0;

CREATE TABLE obiecte_facturate (
    codobiect  bigint,
    pret       numeric(18, 7),
    cant       numeric(18, 7),
    codlinie   bigint
);
CREATE TABLE taxe_accize (
    codtaxa      bigint,
    rotvaloare   integer,
    codlinie     bigint,
    valoare      numeric(18, 4),
    laceaplic    integer,
    codservfact  bigint,
    pret         numeric(18, 7),
    bazamax      numeric(18, 4),
    bazamin      numeric(18, 4),
    cant         numeric(18, 7),
    masa         numeric(18, 4),
    volum        numeric(18, 4),
    proc         numeric(8, 2)
);
INSERT INTO qo_temps (tabela) VALUES ('OBIECTE_FACTURATE'), ('TAXE_ACCIZE');

-- PKG_TAXE_ACCIZE.PREGATESTE_TEMPORAR_ACCIZE: the taxes of the line in TMP_OBIECTE_FACTURATE
-- (its item's excise and two taxes of the work month) into TMP_TAXE_ACCIZE.
CREATE FUNCTION pkg_taxe_accize_pregateste_temporar_accize(p_tipio numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    m integer := coalesce(pkg_globals_get('ANLUCRU')::integer, 0) * 12
                 + coalesce(pkg_globals_get('LUNALUCRU')::integer, 0);
BEGIN
    DELETE FROM tmp_taxe_accize;
    INSERT INTO tmp_taxe_accize (codtaxa, rotvaloare, codlinie, valoare, laceaplic, codservfact,
                                 pret, bazamax, bazamin, cant, masa, volum, proc)
    SELECT t.codtaxa, t.rotvaloare, f.codlinie,
           coalesce((SELECT t1.valoare FROM ntaxe1 t1 WHERE t1.codtaxa = t.codtaxa
                        AND t1.anstart * 12 + t1.lunastart <= m
                      ORDER BY t1.anstart * 12 + t1.lunastart DESC LIMIT 1), 0),
           t.laceaplic, t.codservfact, f.pret, t.bazamax, t.bazamin, f.cant, o.masa, o.volum,
           (SELECT t1.procent FROM ntaxe1 t1 WHERE t1.codtaxa = t.codtaxa
               AND t1.anstart * 12 + t1.lunastart <= m
             ORDER BY t1.anstart * 12 + t1.lunastart DESC LIMIT 1)
      FROM tmp_obiecte_facturate f
      JOIN nartobj o ON o.codobiect = f.codobiect
      JOIN nart1 a1 ON a1.codarticol = o.codarticol
           AND a1.anstart * 12 + a1.lunastart =
               (SELECT max(x.anstart * 12 + x.lunastart) FROM nart1 x
                 WHERE x.codarticol = o.codarticol AND x.anstart * 12 + x.lunastart <= m)
      JOIN ntaxe t ON t.codtaxa IN (a1.codaccize, a1.codtaxa1, a1.codtaxa2)
     WHERE t.codservfact IS NOT NULL
     ORDER BY t.codtaxa;
END;
$$;

-- Item objects: blocked for some document kinds (BLOCAT: 1 all, 2 receptions, 3 sales, 4 all but
-- offers) and the sale price shown with them.
ALTER TABLE nartobj ADD COLUMN blocat integer NOT NULL DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN pretvanzare numeric(18, 4);

-- PKG_SELECTARTICOLE.GETOBIECTIMPLICIT: the default object of an article (its first object)
-- with its packaging unit, payment days, maximal price kind and price, markup, codes, blocking
-- code and rounding kind.
CREATE FUNCTION pkg_selectarticole_getobiectimplicit(INOUT qox_result numeric,
    p_codarticol numeric, OUT p_umambalare numeric, OUT p_zileplata numeric,
    OUT p_tippretmax numeric, OUT p_pretmax numeric, OUT p_procadaos numeric,
    OUT p_codextern varchar, OUT p_codintern varchar, OUT p_blocat numeric,
    OUT p_rotunjire numeric)
LANGUAGE sql STABLE AS $$
    SELECT o.codobiect, o.umambalare, 0::numeric,
           coalesce((SELECT o1.tippretmax FROM nartobj1 o1 WHERE o1.codobiect = o.codobiect
                      ORDER BY o1.anstart * 12 + o1.lunastart DESC LIMIT 1), 0),
           coalesce((SELECT o1.pretmaximal FROM nartobj1 o1 WHERE o1.codobiect = o.codobiect
                      ORDER BY o1.anstart * 12 + o1.lunastart DESC LIMIT 1), 0),
           0::numeric, o.codextern, o.codintern, o.blocat, o.rotunjire
      FROM (SELECT 1) one
      LEFT JOIN LATERAL (SELECT * FROM nartobj WHERE codarticol = p_codarticol
                          ORDER BY codobiect LIMIT 1) o ON true;
$$;

-- Languages of item names.
CREATE TABLE nlimba (
    codlimba  bigint PRIMARY KEY,
    denlimba  varchar(60) NOT NULL
);
