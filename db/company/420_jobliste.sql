-- List jobs. JOBLISTE holds the jobs (TIPJOB 0 server job, 1 workstation job, 3 correlation
-- check) and JOBLISTE1 their lines, one list each; windows and the server's job runner read both
-- by column position ("J1.*"), so the column order below is part of their format and the work
-- copies TMP_JOBLISTE and TMP_JOBLISTE1 (CREATE_QO_TEMPS) keep it. ORAR holds the schedules of
-- server jobs and alerts (V_ORAR shows EXPIRAT as "NU"/"DA"). FIRMALUNI gives the company's
-- first and last month (the job runner works in the last one). MACHETE holds the company's
-- document templates, copied into the session's TMP_MACHETE by the job runner.
--
-- PKG_JOBLISTE and PKG_ORAR are the record procedures of the job and schedule modules: the
-- work tables are filled by SP_GOTORECORD, emptied by SP_INSERTRECORD, written back by
-- SP_POSTRECORDS (new lines, CODJOB1 0 or below, get codes from SEQ_JOBLISTE1_CODJOB1; lines
-- gone from the work table are deleted), deleted by SP_DELETERECORD. PKG_ORA_LISTS holds the stored-result routines of list jobs:
-- CREATE_VIEW_4_LAST_JOB publishes a line's newest stored result as a view (the line's TABLA
-- when it is a plain name, else V_JOB_<CODJOB1>), DROPCOMPLETEJOBLISTEFIN drops one stored
-- result with its table, DELJOBLISTEFIN_TABLAINEXIST forgets the rows whose table is gone and
-- KEEPLASTRESULT keeps only the newest stored result of each line. Callers: the job runner of
-- the server (SolveJobLista), the stored-results lookups and the job and schedule modules.

CREATE SEQUENCE seq_jobliste_codjob;
CREATE SEQUENCE seq_jobliste1_codjob1;
CREATE SEQUENCE seq_orar_codorar;

CREATE TABLE jobliste (
    codjob       bigint PRIMARY KEY,        -- 0
    denumire     varchar(200) NOT NULL,     -- 1
    userid       bigint,                    -- 2  the user the job runs for
    codorar      bigint,                    -- 3  schedule of a server job
    tipjob       integer NOT NULL DEFAULT 0,-- 4  0 server, 1 workstation, 3 correlation check
    subunitatea  bigint,                    -- 5  empty: sub-unit 1
    blocat       integer DEFAULT 0,         -- 6  1: the job does not run
    activ        integer DEFAULT 1,         -- 7
    newdepo      varchar(5),                -- "True": a new stored result at every run
    webserver    varchar(1)                 -- "1": run through the server method
);

CREATE TABLE jobliste1 (
    codjob1        bigint PRIMARY KEY,      -- 0
    codjob         bigint NOT NULL REFERENCES jobliste ON DELETE CASCADE,  -- 1
    listaid        integer NOT NULL CHECK (listaid BETWEEN 0 AND 65535),   -- 2
    listaver       integer NOT NULL DEFAULT 0 CHECK (listaver BETWEEN 0 AND 65535),  -- 3
    tipinterval    integer DEFAULT 0,       -- 4
    datalinie      date,                    -- 5
    datarulare     timestamp,               -- 6  the last run
    starerulare    varchar(200),            -- 7  its outcome
    printare       integer DEFAULT 0,       -- 8
    codactiune     integer,                 -- 9
    fisier_export  varchar(200),            -- 10
    export         integer DEFAULT 0,       -- 11
    obs            varchar(500),            -- 12
    activ          integer DEFAULT 1,       -- 13
    areconfig      integer DEFAULT 0,       -- 14
    optiune        integer DEFAULT 1,       -- 15
    tabla          varchar(100),            -- 16
    email          varchar(1000),           -- 17
    nrcopii        integer DEFAULT 1,       -- 18 copies printed
    oralinie       varchar(5),              -- 19
    den_lista      varchar(200)             -- 20
);
CREATE INDEX jobliste1_codjob ON jobliste1 (codjob);

CREATE TABLE orar (
    codorar      bigint PRIMARY KEY,
    denumire     varchar(30),
    obs          varchar(200),
    repetare     integer NOT NULL DEFAULT 0,
    interval     integer NOT NULL DEFAULT 1,
    data_start   date,
    data_fin     date,
    ora          integer,
    min          integer,
    zile_sapt    varchar(40),
    zile_luna    varchar(120),
    explicatii   varchar(500),
    expirat      integer NOT NULL DEFAULT 0
);

CREATE TABLE machete (
    codmacheta  integer PRIMARY KEY,
    prefix      varchar(20),
    numepresc   varchar(60),
    numeext     varchar(200)
);

INSERT INTO qo_temps (tabela) VALUES ('JOBLISTE'), ('JOBLISTE1'), ('ORAR'), ('MACHETE');

ALTER TABLE joblistefin ADD COLUMN tipdepo integer DEFAULT 0,
                        ADD COLUMN deponame varchar(100);

CREATE VIEW firmaluni AS
SELECT (SELECT an FROM luni ORDER BY an DESC, luna DESC LIMIT 1) AS anmaxim,
       (SELECT luna FROM luni ORDER BY an DESC, luna DESC LIMIT 1) AS lunamaxima,
       (SELECT an FROM luni ORDER BY an, luna LIMIT 1) AS aninitial,
       (SELECT luna FROM luni ORDER BY an, luna LIMIT 1) AS lunainitiala;

CREATE VIEW v_jobliste AS
SELECT j.codjob, j.denumire, j.tipjob, j.userid, u.username, u.nume
  FROM jobliste j LEFT JOIN qormadmin.utilizator u ON u.codutilizator = j.userid;

CREATE VIEW v_orar AS
SELECT o.codorar, o.denumire, o.obs, o.repetare, o.interval, o.data_start, o.data_fin, o.ora,
       o.min, o.zile_sapt, o.zile_luna, o.explicatii,
       CASE WHEN o.expirat = 1 OR (o.data_fin IS NOT NULL AND o.data_fin < current_date)
            THEN 'DA' ELSE 'NU' END::varchar AS expirat
  FROM orar o;

-- ---------------------------------------------------------------- PKG_JOBLISTE

CREATE FUNCTION pkg_jobliste_sp_gotorecord(p_codjob numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_jobliste1;
    DELETE FROM pg_temp.tmp_jobliste;
    INSERT INTO pg_temp.tmp_jobliste SELECT * FROM jobliste WHERE codjob = p_codjob;
    INSERT INTO pg_temp.tmp_jobliste1
    SELECT * FROM jobliste1 WHERE codjob = p_codjob ORDER BY codjob1;
END;
$$;

CREATE FUNCTION pkg_jobliste_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_jobliste1;
    DELETE FROM pg_temp.tmp_jobliste;
    INSERT INTO pg_temp.tmp_jobliste (codjob, denumire, tipjob, blocat, activ)
    VALUES (0, '', 0, 0, 1);
END;
$$;

CREATE FUNCTION pkg_jobliste_sp_deleterecord(p_codjob numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM jobliste1 WHERE codjob = p_codjob;
    DELETE FROM jobliste WHERE codjob = p_codjob;
END;
$$;

CREATE FUNCTION pkg_jobliste_sp_lockrecord(p_codjob numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM 1 FROM jobliste WHERE codjob = p_codjob FOR UPDATE NOWAIT;
END;
$$;

-- p_nou = 1: a new job (its code comes from the sequence); p_recid: the job's code.
CREATE FUNCTION pkg_jobliste_sp_postrecords(INOUT p_nou numeric, INOUT p_recid numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_old bigint;
    v_cod bigint;
BEGIN
    SELECT codjob INTO v_old FROM pg_temp.tmp_jobliste ORDER BY codjob LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '|Jobul de lucru lipseste|';
    END IF;
    IF p_nou = 1 OR coalesce(v_old, 0) <= 0 THEN
        v_cod := nextval('seq_jobliste_codjob');
        INSERT INTO jobliste
        SELECT v_cod, t.denumire, t.userid, t.codorar, t.tipjob, t.subunitatea, t.blocat,
               t.activ, t.newdepo, t.webserver
          FROM pg_temp.tmp_jobliste t WHERE t.codjob IS NOT DISTINCT FROM v_old;
    ELSE
        v_cod := v_old;
        UPDATE jobliste j
           SET denumire = t.denumire, userid = t.userid, codorar = t.codorar, tipjob = t.tipjob,
               subunitatea = t.subunitatea, blocat = t.blocat, activ = t.activ,
               newdepo = t.newdepo, webserver = t.webserver
          FROM pg_temp.tmp_jobliste t
         WHERE t.codjob = v_cod AND j.codjob = v_cod;
        IF NOT FOUND THEN
            RAISE EXCEPTION '|Jobul % nu mai exista|', v_cod;
        END IF;
    END IF;
    DELETE FROM jobliste1 l
     WHERE l.codjob = v_cod
       AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_jobliste1 t WHERE t.codjob1 = l.codjob1);
    UPDATE jobliste1 l
       SET listaid = t.listaid, listaver = t.listaver, tipinterval = t.tipinterval,
           datalinie = t.datalinie, printare = t.printare, codactiune = t.codactiune,
           fisier_export = t.fisier_export, export = t.export, obs = t.obs, activ = t.activ,
           areconfig = t.areconfig, optiune = t.optiune, tabla = t.tabla, email = t.email,
           nrcopii = t.nrcopii, oralinie = t.oralinie, den_lista = t.den_lista
      FROM pg_temp.tmp_jobliste1 t
     WHERE t.codjob1 > 0 AND l.codjob1 = t.codjob1 AND l.codjob = v_cod;
    INSERT INTO jobliste1
    SELECT nextval('seq_jobliste1_codjob1'), v_cod, n.listaid, n.listaver, n.tipinterval,
           n.datalinie, NULL, NULL, n.printare, n.codactiune, n.fisier_export, n.export, n.obs,
           n.activ, n.areconfig, n.optiune, n.tabla, n.email, n.nrcopii, n.oralinie, n.den_lista
      FROM (SELECT t.* FROM pg_temp.tmp_jobliste1 t
             WHERE coalesce(t.codjob1, 0) <= 0 ORDER BY t.codjob1 DESC) n;
    p_recid := v_cod;
END;
$$;

-- ---------------------------------------------------------------- PKG_ORAR

CREATE FUNCTION pkg_orar_sp_gotorecord(p_codorar numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_orar;
    INSERT INTO pg_temp.tmp_orar SELECT * FROM orar WHERE codorar = p_codorar;
END;
$$;

CREATE FUNCTION pkg_orar_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_orar;
    INSERT INTO pg_temp.tmp_orar (codorar, repetare, interval, expirat) VALUES (0, 0, 1, 0);
END;
$$;

CREATE FUNCTION pkg_orar_sp_deleterecord(p_codorar numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
    DELETE FROM orar WHERE codorar = p_codorar;
$$;

CREATE FUNCTION pkg_orar_sp_lockrecord(p_codorar numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM 1 FROM orar WHERE codorar = p_codorar FOR UPDATE NOWAIT;
END;
$$;

-- A schedule expires when its last day is past.
CREATE FUNCTION pkg_orar_sp_postrecords(INOUT p_nou numeric, INOUT p_recid numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_old bigint;
    v_cod bigint;
BEGIN
    SELECT codorar INTO v_old FROM pg_temp.tmp_orar ORDER BY codorar LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '|Orarul de lucru lipseste|';
    END IF;
    v_cod := CASE WHEN p_nou = 1 OR coalesce(v_old, 0) <= 0 THEN nextval('seq_orar_codorar')
                  ELSE v_old END;
    DELETE FROM orar WHERE codorar = v_cod;
    INSERT INTO orar
    SELECT v_cod, upper(t.denumire), t.obs, t.repetare, t.interval, t.data_start, t.data_fin,
           t.ora, t.min, t.zile_sapt, t.zile_luna, t.explicatii,
           CASE WHEN t.data_fin < current_date THEN 1 ELSE 0 END
      FROM pg_temp.tmp_orar t WHERE t.codorar IS NOT DISTINCT FROM v_old;
    p_recid := v_cod;
END;
$$;

-- ---------------------------------------------------------------- PKG_ORA_LISTS

-- The name of a stored table, checked: a plain name of this schema.
CREATE FUNCTION pkg_ora_lists_tabla_depozit(p_tabla varchar) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_tabla IS NULL OR p_tabla !~ '^[A-Za-z][A-Za-z0-9_]{0,62}$' THEN
        RETURN NULL;
    END IF;
    RETURN lower(p_tabla);
END;
$$;

CREATE FUNCTION pkg_ora_lists_create_view_4_last_job(INOUT qox_result integer, p_codjob1 numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_tabla varchar;
    v_view varchar;
BEGIN
    SELECT pkg_ora_lists_tabla_depozit(f.tabla) INTO v_tabla
      FROM joblistefin f
     WHERE f.codjob1 = p_codjob1 AND coalesce(f.tabla, '?') <> '?'
     ORDER BY f.codjoblistefin DESC LIMIT 1;
    IF v_tabla IS NULL OR to_regclass(quote_ident(v_tabla)) IS NULL THEN
        RAISE EXCEPTION '|Jobul % nu are un rezultat depozitat|', p_codjob1;
    END IF;
    SELECT pkg_ora_lists_tabla_depozit(j.tabla) INTO v_view FROM jobliste1 j WHERE j.codjob1 = p_codjob1;
    v_view := coalesce(v_view, 'v_job_' || p_codjob1::bigint);
    IF to_regclass(quote_ident(v_view)) IS NOT NULL
       AND (SELECT c.relkind FROM pg_class c WHERE c.oid = to_regclass(quote_ident(v_view))) <> 'v' THEN
        RAISE EXCEPTION '|Exista deja o tabela cu numele %|', upper(v_view);
    END IF;
    EXECUTE format('DROP VIEW IF EXISTS %I', v_view);
    EXECUTE format('CREATE VIEW %I AS SELECT * FROM %I', v_view, v_tabla);
END;
$$;

CREATE FUNCTION pkg_ora_lists_dropcompletejoblistefin(INOUT qox_result integer,
                                                      p_codjoblistefin numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_tabla varchar;
BEGIN
    SELECT pkg_ora_lists_tabla_depozit(tabla) INTO v_tabla FROM joblistefin
     WHERE codjoblistefin = p_codjoblistefin;
    -- A table still named by another row stays.
    IF v_tabla IS NOT NULL AND NOT EXISTS (SELECT 1 FROM joblistefin
                                            WHERE lower(tabla) = v_tabla
                                              AND codjoblistefin <> p_codjoblistefin) THEN
        EXECUTE format('DROP TABLE IF EXISTS %I CASCADE', v_tabla);
    END IF;
    DELETE FROM job_dinamic_cols WHERE lower(tablename) = v_tabla;
    DELETE FROM joblistefin WHERE codjoblistefin = p_codjoblistefin;
END;
$$;

CREATE FUNCTION pkg_ora_lists_deljoblistefin_tablainexist(INOUT qox_result integer,
                                                          p_nimic integer DEFAULT NULL)
LANGUAGE sql SET search_path FROM CURRENT AS $$
    DELETE FROM joblistefin f
     WHERE coalesce(f.tabla, '?') = '?'
        OR pkg_ora_lists_tabla_depozit(f.tabla) IS NULL
        OR to_regclass(quote_ident(pkg_ora_lists_tabla_depozit(f.tabla))) IS NULL;
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_ora_lists_keeplastresult(INOUT qox_result integer,
                                             p_nimic integer DEFAULT NULL)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT f.codjoblistefin FROM joblistefin f
              WHERE EXISTS (SELECT 1 FROM joblistefin n
                             WHERE n.codjob1 = f.codjob1 AND n.codjoblistefin > f.codjoblistefin) LOOP
        PERFORM pkg_ora_lists_dropcompletejoblistefin(NULL, r.codjoblistefin);
    END LOOP;
END;
$$;

-- PKG_GLOBALS.RESETJOBOK, which lets the job runs go on, is the company-version file's.
