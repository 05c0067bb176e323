-- Alerts. ALERTE holds the alerts (TIPALERTA 0: a query whose result is mailed, sent by SMS and
-- posted as tasks and messages) and the data procedures (TIPALERTA 1: a block run after a
-- schedule); ALERTE0 their recipients (mail, SMS, task and message channels per user);
-- ALERTE_INFO one row per run (CODRULARE from SEQ_ALERTA_INFO_RULARE, the run's index). The
-- work copies TMP_ALERTE and TMP_ALERTE0 (CREATE_QO_TEMPS) keep the column order.
--
-- PKG_ALERTE: the record procedures of the alert module (SP_GOTORECORD, SP_INSERTRECORD,
-- SP_POSTRECORDS, SP_DELETERECORD, SP_LOCKRECORD over ALERTE and ALERTE0); TEST_DEN (name in
-- position 1; answers 1 when no object of the database has that name, else 0 and the owning
-- schema in position 2); POSTTASK and POSTMESAGERIE (alert code, run index) post one task or
-- one internal message per recipient whose TASK or MESS channel is on, here as rows of
-- ALERTE_POSTARI. PKG_LIST_BASE_CUSTOM.PROCESSLIST fills the raw table of an alert's custom
-- list (list id minus the company's code, version the alert's code): every column of the
-- alert's query becomes the column A_ + its name (added to the raw table when the list's
-- configuration did not declare it), and CUST_LISTID holds the list id. Callers: the server's
-- alert runner (SolveAlerta), the alert module and the alert window.

CREATE SEQUENCE seq_alerte_codalerta;
CREATE SEQUENCE seq_alerta_info_rulare;
CREATE SEQUENCE seq_alerta_info_codalerteinfo;

CREATE TABLE alerte (
    codalerta      bigint PRIMARY KEY,
    denumire       varchar(100) NOT NULL,
    obs            varchar(500),
    activ          integer NOT NULL DEFAULT 0,
    sql            text,
    codorar        bigint,
    userid         bigint,
    subunitatea    bigint,
    tipalerta      integer NOT NULL DEFAULT 0,
    codintern      varchar(100),
    webserver      integer NOT NULL DEFAULT 1,
    tipexport      integer NOT NULL DEFAULT 1,      -- 1 XLSX, 2 HTML, 3 CSV, 4 PDF
    titluxls       varchar(200),
    fielduri       varchar(2000),
    ordonare       varchar(1000),
    customsubject  varchar(1000),
    custommessage  text,
    customfooter   text,
    codalertadef   bigint,
    sqlcusms       integer NOT NULL DEFAULT 0,
    codfirma       bigint,
    jobid          integer
);
CREATE UNIQUE INDEX alerte_denumire ON alerte (upper(denumire));

CREATE TABLE alerte0 (
    codalerta  bigint NOT NULL REFERENCES alerte ON DELETE CASCADE,
    userid     bigint,
    username   varchar(60),
    task       integer DEFAULT 0,
    mess       integer DEFAULT 0,
    email      integer DEFAULT 0,
    recipient  varchar(200),
    sms        integer DEFAULT 0,
    tel        varchar(40)
);
CREATE INDEX alerte0_codalerta ON alerte0 (codalerta);

CREATE TABLE alerte_info (
    codalertainfo  bigint PRIMARY KEY,
    codalerta      bigint NOT NULL,
    codrulare      bigint,
    dataexec       timestamp,
    info_filtre    text,
    rezultat       text
);
CREATE INDEX alerte_info_codalerta ON alerte_info (codalerta);

-- Tasks and internal messages posted by alert runs.
CREATE TABLE alerte_postari (
    codalerta  bigint NOT NULL,
    codrulare  bigint,
    tip        char(1) NOT NULL,                -- 'T' task, 'M' message
    userid     bigint,
    username   varchar(60),
    text       varchar(600),
    datapost   timestamp NOT NULL DEFAULT current_timestamp
);

INSERT INTO qo_temps (tabela) VALUES ('ALERTE'), ('ALERTE0');

CREATE VIEW v_alerte AS
SELECT a.*, CASE WHEN a.tipalerta = 1 THEN 'Procedura date' ELSE 'Alerta' END::varchar AS denumire_def
  FROM alerte a;

-- ---------------------------------------------------------------- PKG_ALERTE

CREATE FUNCTION pkg_alerte_sp_gotorecord(p_codalerta numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_alerte0;
    DELETE FROM pg_temp.tmp_alerte;
    INSERT INTO pg_temp.tmp_alerte SELECT * FROM alerte WHERE codalerta = p_codalerta;
    INSERT INTO pg_temp.tmp_alerte0 SELECT * FROM alerte0 WHERE codalerta = p_codalerta;
END;
$$;

CREATE FUNCTION pkg_alerte_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    DELETE FROM pg_temp.tmp_alerte0;
    DELETE FROM pg_temp.tmp_alerte;
    INSERT INTO pg_temp.tmp_alerte (codalerta, denumire, activ, tipalerta, webserver, tipexport,
                                    sqlcusms)
    VALUES (0, '', 0, 0, 1, 1, 0);
END;
$$;

CREATE FUNCTION pkg_alerte_sp_deleterecord(p_codalerta numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
    DELETE FROM alerte0 WHERE codalerta = p_codalerta;
    DELETE FROM alerte WHERE codalerta = p_codalerta;
$$;

CREATE FUNCTION pkg_alerte_sp_lockrecord(p_codalerta numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    PERFORM 1 FROM alerte WHERE codalerta = p_codalerta FOR UPDATE NOWAIT;
END;
$$;

CREATE FUNCTION pkg_alerte_sp_postrecords(INOUT p_nou numeric, INOUT p_recid numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    v_old bigint;
    v_cod bigint;
BEGIN
    SELECT codalerta INTO v_old FROM pg_temp.tmp_alerte ORDER BY codalerta LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '|Alerta de lucru lipseste|';
    END IF;
    IF p_nou = 1 OR coalesce(v_old, 0) <= 0 THEN
        v_cod := nextval('seq_alerte_codalerta');
        INSERT INTO alerte SELECT (jsonb_populate_record(t, jsonb_build_object('codalerta', v_cod))).*
          FROM pg_temp.tmp_alerte t WHERE t.codalerta IS NOT DISTINCT FROM v_old;
    ELSE
        v_cod := v_old;
        DELETE FROM alerte0 WHERE codalerta = v_cod;
        UPDATE alerte a
           SET denumire = t.denumire, obs = t.obs, activ = t.activ, sql = t.sql,
               codorar = t.codorar, userid = t.userid, subunitatea = t.subunitatea,
               tipalerta = t.tipalerta, codintern = t.codintern, webserver = t.webserver,
               tipexport = t.tipexport, titluxls = t.titluxls, fielduri = t.fielduri,
               ordonare = t.ordonare, customsubject = t.customsubject,
               custommessage = t.custommessage, customfooter = t.customfooter,
               codalertadef = t.codalertadef, sqlcusms = t.sqlcusms, codfirma = t.codfirma,
               jobid = t.jobid
          FROM pg_temp.tmp_alerte t
         WHERE t.codalerta = v_cod AND a.codalerta = v_cod;
        IF NOT FOUND THEN
            RAISE EXCEPTION '|Alerta % nu mai exista|', v_cod;
        END IF;
    END IF;
    INSERT INTO alerte0 (codalerta, userid, username, task, mess, email, recipient, sms, tel)
    SELECT v_cod, t.userid, t.username, coalesce(t.task, 0), coalesce(t.mess, 0),
           coalesce(t.email, 0), t.recipient, coalesce(t.sms, 0), t.tel
      FROM pg_temp.tmp_alerte0 t;
    p_recid := v_cod;
END;
$$;

CREATE FUNCTION pkg_alerte_test_den(INOUT qox_result integer, p_den varchar,
                                    INOUT p_owner varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT n.nspname INTO p_owner
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE c.relname = lower(btrim(p_den)) AND n.nspname NOT LIKE 'pg\_%'
     ORDER BY n.nspname LIMIT 1;
    IF NOT FOUND THEN
        SELECT n.nspname INTO p_owner
          FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
         WHERE p.proname = lower(btrim(p_den)) AND n.nspname NOT LIKE 'pg\_%'
         ORDER BY n.nspname LIMIT 1;
    END IF;
    qox_result := CASE WHEN p_owner IS NULL THEN 1 ELSE 0 END;
END;
$$;

CREATE FUNCTION pkg_alerte_posteaza(p_codalerta numeric, p_idx numeric, p_tip char)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
    INSERT INTO alerte_postari (codalerta, codrulare, tip, userid, username, text)
    SELECT a0.codalerta, p_idx::bigint, p_tip, a0.userid, a0.username,
           left(coalesce(a.obs, a.denumire), 600)
      FROM alerte0 a0 JOIN alerte a ON a.codalerta = a0.codalerta
     WHERE a0.codalerta = p_codalerta
       AND CASE p_tip WHEN 'T' THEN a0.task ELSE a0.mess END = 1;
$$;

CREATE FUNCTION pkg_alerte_posttask(INOUT qox_result integer, p_codalerta numeric, p_idx numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
    SELECT pkg_alerte_posteaza(p_codalerta, p_idx, 'T');
    SELECT qox_result;
$$;

CREATE FUNCTION pkg_alerte_postmesagerie(INOUT qox_result integer, p_codalerta numeric,
                                         p_idx numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
    SELECT pkg_alerte_posteaza(p_codalerta, p_idx, 'M');
    SELECT qox_result;
$$;

-- ---------------------------------------------------------------- PKG_LIST_BASE_CUSTOM

-- The column type of an alert's result column in the raw table.
CREATE FUNCTION pkg_list_base_custom_tip(p_type oid) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_type IN ('int2'::regtype, 'int4'::regtype, 'int8'::regtype, 'numeric'::regtype,
                        'float4'::regtype, 'float8'::regtype) THEN 'numeric'
        WHEN p_type IN ('date'::regtype, 'timestamp'::regtype, 'timestamptz'::regtype)
            THEN 'timestamp(0)'
        ELSE 'varchar(4000)' END;
$$;

CREATE FUNCTION pkg_list_base_custom_processlist(INOUT qox_result integer, p_table varchar,
                                                 p_listid numeric, p_listver numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
    v_sql text;
    c record;
    v_cols text := '';
    v_vals text := '';
BEGIN
    SELECT a.sql INTO v_sql FROM alerte a WHERE a.codalerta = p_listver;
    v_sql := regexp_replace(coalesce(v_sql, ''), '[\s;]+$', '');
    IF btrim(v_sql) = '' THEN
        RAISE EXCEPTION '|Alerta % nu are fraza SQL|', p_listver;
    END IF;
    DROP TABLE IF EXISTS pg_temp.qox_alerta_coloane;
    EXECUTE format('CREATE TEMPORARY TABLE qox_alerta_coloane AS SELECT * FROM (%s) q LIMIT 0',
                   v_sql);
    FOR c IN SELECT a.attname, a.atttypid FROM pg_attribute a
              WHERE a.attrelid = 'pg_temp.qox_alerta_coloane'::regclass AND a.attnum > 0
                AND NOT a.attisdropped ORDER BY a.attnum LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_attribute x
                        WHERE x.attrelid = to_regclass(quote_ident(t)) AND NOT x.attisdropped
                          AND x.attname = 'a_' || lower(c.attname)) THEN
            EXECUTE format('ALTER TABLE %I ADD COLUMN %I %s', t, 'a_' || lower(c.attname),
                           pkg_list_base_custom_tip(c.atttypid));
        END IF;
        v_cols := v_cols || ', ' || quote_ident('a_' || lower(c.attname));
        v_vals := v_vals || ', q.' || quote_ident(c.attname);
    END LOOP;
    DROP TABLE pg_temp.qox_alerta_coloane;
    EXECUTE format('INSERT INTO %I (cust_listid%s) SELECT %s%s FROM (%s) q', t, v_cols,
                   p_listid, v_vals, v_sql);
END;
$$;
