-- PKG_LIST_STRUCT: the work tables of list runs. A run's raw table is created from the
-- program's column specification ("DEN V2(50),VAL N(27,7),D DATE": V2(n) text, N(p,s)
-- number, DATE, TIMESTAMP(0), BYTEA, TEXT), filled by the list's own package (PKG_LIST_BASE_*
-- PROCESSLIST), widened by AlterTMP, pivoted by GeneratePIV into <raw>PIV, turned into the
-- final "W" table (or a job's stored result) by PKG_LIST_CONFIG.CLIENTSELECT, and dropped by
-- DropTbl. Names and types reach the DDL only after they are checked. LIST_WORK_TABLES records
-- when each work table and stored result was made (GetTimeStamp). FillTMP is the fill helper
-- of list packages: it inserts a query's rows into a raw table and, when a text is too long,
-- names the column and the sizes in the error (the list then enlarges the column for the next
-- run). Callers: the list object (creation, raw and final steps, pivot, closing).
-- Also here: the run log MODIFICARI, the stored job results JOBLISTEFIN with the dynamic
-- columns of stored results JOB_DINAMIC_COLS, the per-session work tables of lists
-- (TMP_LIST_PARAMS, TMP_DINAMIC_COLS, TMP_MANEVRA_LISTE) and the server's debug list of SQL
-- texts of lists (DEBUG_LISTE). TmpExists is the tools' (204).

CREATE SEQUENCE seq_jobunic;
CREATE SEQUENCE seq_modificari_codmodificare;
CREATE SEQUENCE seq_joblistefin_codjoblistefin;
CREATE SEQUENCE seq_list_counter;

-- One row per list run (TIPMODIF 9): TABLENAME holds "START", then the run's minutes.
CREATE TABLE modificari (
    codmodificare   bigint PRIMARY KEY,
    codmaster       bigint,
    tablename       varchar(100),
    datamodif       timestamp,
    usermodif       bigint,
    tipmodif        integer
);

-- Stored results of list jobs: TABLA names the table that holds the result.
CREATE TABLE joblistefin (
    codjoblistefin  bigint PRIMARY KEY,
    codjob1         bigint,
    tabla           varchar(100),
    subunitatea     bigint,
    skemafirma      varchar(60),
    listaname       varchar(200),
    dataini         date,
    datafin         date,
    datagen         date,
    table_type      integer,
    listid          integer,
    listver         integer,
    faratotal       varchar(100),
    ceamselectat    varchar(1000)
);

-- Dynamic columns of a stored result (TABLENAME is the result's table or "JCL" + job line).
CREATE TABLE job_dinamic_cols (
    tablename       varchar(100),
    fieldname       varchar(100),
    display         varchar(200),
    indexlocal      integer,
    ftype           integer,                      -- 1 date, 2 text, else number
    fsize           integer
);

-- Bases of the per-session work tables of lists (CREATE_QO_TEMPS makes TMP_ copies).
CREATE TABLE list_params (
    denumire        varchar(100),
    valoare         varchar(4000),
    idx             integer
);
CREATE TABLE dinamic_cols (
    fieldname       varchar(100),
    display         varchar(200),
    indexlocal      integer,
    ftype           integer,
    fsize           integer
);
CREATE TABLE manevra_liste (
    filtru          varchar(30),
    filtru1         varchar(30),
    valoare         varchar(100),
    valoare1        varchar(100)
);
INSERT INTO qo_temps (tabela) VALUES ('LIST_PARAMS'), ('DINAMIC_COLS'), ('MANEVRA_LISTE');

CREATE TABLE debug_liste (
    userid          bigint,
    sql_lista       text
);

CREATE TABLE list_work_tables (
    tabla           varchar(63) PRIMARY KEY,
    creat           timestamp NOT NULL DEFAULT localtimestamp(0),
    utilizator      varchar(100)
);

-- A plain identifier (letters, digits, "_", "$", not starting with a digit).
CREATE FUNCTION pkg_list_struct_check_name(p_name varchar) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
    IF p_name IS NULL OR p_name !~ '^[A-Za-z_][A-Za-z0-9_$]{0,62}$' THEN
        RAISE EXCEPTION '|Nume invalid: %|', coalesce(p_name, 'NULL');
    END IF;
    RETURN lower(p_name);
END;
$$;

CREATE FUNCTION pkg_list_struct_register(p_table varchar, p_user varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
    INSERT INTO list_work_tables (tabla, creat, utilizator)
    VALUES (lower(p_table), localtimestamp(0), p_user)
    ON CONFLICT (tabla) DO UPDATE SET creat = EXCLUDED.creat, utilizator = EXCLUDED.utilizator;
$$;

-- The instance number of a list object (unique work-table names).
CREATE FUNCTION pkg_list_struct_list_counter(INOUT qox_result bigint, p_nimic integer DEFAULT NULL)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT nextval('seq_list_counter'); $$;

-- The column list of a specification, each column checked and its type translated.
CREATE FUNCTION pkg_list_struct_columns(p_spec text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
    item text;
    m text[];
    cols text[] := '{}';
    typ text;
BEGIN
    FOREACH item IN ARRAY regexp_split_to_array(coalesce(p_spec, ''), ',(?![^()]*\))') LOOP
        item := btrim(item);
        CONTINUE WHEN item = '';
        m := regexp_match(item, '^([A-Za-z_][A-Za-z0-9_$]*)\s+(.+)$');
        IF m IS NULL THEN
            RAISE EXCEPTION '|Coloana invalida: %|', item;
        END IF;
        typ := upper(btrim(m[2]));
        IF typ ~ '^V2\(\d{1,5}\)$' THEN
            typ := 'varchar(' || substring(typ FROM '\((\d+)\)') || ')';
        ELSIF typ ~ '^N\(\d{1,2},\d{1,2}\)$' THEN
            typ := 'numeric' || substring(typ FROM '\(.*\)');
        ELSIF typ NOT IN ('DATE', 'TIMESTAMP(0)', 'BYTEA', 'TEXT') THEN
            RAISE EXCEPTION '|Tip de coloana invalid: %|', item;
        END IF;
        cols := cols || (quote_ident(lower(m[1])) || ' ' || typ);
    END LOOP;
    RETURN array_to_string(cols, ', ');
END;
$$;

-- The raw table of a run: dropped when it exists, created from the specification.
CREATE FUNCTION pkg_list_struct_generatetmp(INOUT qox_result integer, p_table varchar,
                                            p_spec varchar, p_user varchar,
                                            p_spec2 varchar DEFAULT NULL,
                                            p_spec3 varchar DEFAULT NULL,
                                            p_spec4 varchar DEFAULT NULL,
                                            p_spec5 varchar DEFAULT NULL)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
BEGIN
    EXECUTE format('DROP TABLE IF EXISTS %I', t);
    EXECUTE format('CREATE TABLE %I (%s)', t, pkg_list_struct_columns(
        coalesce(p_spec, '') || coalesce(p_spec2, '') || coalesce(p_spec3, '') ||
        coalesce(p_spec4, '') || coalesce(p_spec5, '')));
    PERFORM pkg_list_struct_register(t, p_user);
END;
$$;

-- New calculated and level columns of a raw table ("ADD COLUMN X NUMERIC(30,7),...").
CREATE FUNCTION pkg_list_struct_altertmp(INOUT qox_result integer, p_table varchar,
                                         p_cols varchar, p_supl varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
    item text;
    m text[];
BEGIN
    FOREACH item IN ARRAY regexp_split_to_array(coalesce(p_cols, ''), ',(?![^()]*\))') LOOP
        CONTINUE WHEN btrim(item) = '';
        m := regexp_match(btrim(item),
                          '^ADD COLUMN ([A-Za-z_][A-Za-z0-9_$]*) (NUMERIC\(30,7\)|VARCHAR\(3000\))$', 'i');
        IF m IS NULL THEN
            RAISE EXCEPTION '|Coloana invalida: %|', item;
        END IF;
        EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I %s', t, lower(m[1]), m[2]);
    END LOOP;
END;
$$;

-- Drops the work tables of a run: the final and pivot tables always, the raw table itself when
-- p_raw is 1 (0: the raw table is a stored result that stays).
CREATE FUNCTION pkg_list_struct_droptbl(INOUT qox_result integer, p_table varchar,
                                        p_raw integer, p_a integer, p_b integer, p_c integer)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
    x varchar;
BEGIN
    FOREACH x IN ARRAY ARRAY['w' || t, t || 'piv', 'w' || t || 'piv'] LOOP
        EXECUTE format('DROP TABLE IF EXISTS %I', x);
        DELETE FROM list_work_tables WHERE tabla = x;
    END LOOP;
    IF p_raw = 1 THEN
        EXECUTE format('DROP TABLE IF EXISTS %I', t);
        DELETE FROM list_work_tables WHERE tabla = t;
    END IF;
END;
$$;

-- The pivot table <raw>PIV with the raw table's columns, filled by the program's statement.
CREATE FUNCTION pkg_list_struct_generatepiv(INOUT qox_result integer, p_table varchar,
                                            p_cmd text, p_user varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
BEGIN
    EXECUTE format('DROP TABLE IF EXISTS %I', t || 'piv');
    EXECUTE format('CREATE TABLE %I (LIKE %I)', t || 'piv', t);
    EXECUTE p_cmd;
    PERFORM pkg_list_struct_register(t || 'piv', p_user);
END;
$$;

-- When a work table or stored result was made ("dd.mm.yyyy hh.mi.ss"), "X" when it is none.
CREATE FUNCTION pkg_list_struct_gettimestamp(INOUT qox_result varchar, p_table varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
    SELECT coalesce((SELECT to_char(creat, 'DD.MM.YYYY HH24.MI.SS') FROM list_work_tables
                      WHERE tabla = lower(p_table) AND to_regclass(tabla) IS NOT NULL), 'X');
$$;

-- The session's list parameters (TMP_LIST_PARAMS) as rows.
CREATE FUNCTION pkg_list_struct_get_param()
RETURNS TABLE (denumire varchar, valoare varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
    RETURN QUERY SELECT t.denumire, t.valoare FROM tmp_list_params t ORDER BY t.idx;
END;
$$;

-- Configuration rows for the dynamic columns of a root: the columns root2 .. root<maxim>
-- get a copy of the row of root1 when they have none.
CREATE FUNCTION pkg_list_struct_add_config_dinamic_cols(INOUT qox_result integer,
                                                         p_listid integer, p_listver integer,
                                                         p_root varchar, p_maxim integer)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    c qormadmin.listcols%ROWTYPE;
    i integer;
BEGIN
    SELECT * INTO c FROM qormadmin.listcols
     WHERE listid = p_listid AND listver = p_listver AND codjob1 IS NULL
       AND upper(fieldname) = upper(p_root) || '1'
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    FOR i IN 2 .. coalesce(p_maxim, 0) LOOP
        CONTINUE WHEN EXISTS (SELECT 1 FROM qormadmin.listcols
                               WHERE listid = p_listid AND listver = p_listver
                                 AND codjob1 IS NULL AND upper(fieldname) = upper(p_root) || i);
        INSERT INTO qormadmin.listcols
        SELECT (jsonb_populate_record(c, jsonb_build_object(
                   'codlistcols', nextval('qormadmin.seq_listcols_codlistcols'),
                   'fieldname', upper(p_root) || i))).*;
    END LOOP;
END;
$$;

-- Inserts rows into a raw table: p_rows is what follows "INSERT INTO <table>", for example
-- "(DEN, VAL) SELECT ...". A text too long for its column raises the error with the column and
-- the sizes: value too long for column "C" of table "T" (actual: n, maximum: m); the rows are
-- tried again in a probe table whose text columns have no limit to find them.
CREATE FUNCTION pkg_list_struct_filltmp(INOUT qox_result integer, p_table varchar, p_rows text)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t varchar := pkg_list_struct_check_name(p_table);
    c record;
    actual integer;
BEGIN
    EXECUTE format('INSERT INTO %I %s', t, p_rows);
EXCEPTION WHEN string_data_right_truncation THEN
    DROP TABLE IF EXISTS pg_temp.qox_fill_probe;
    EXECUTE format('CREATE TEMPORARY TABLE qox_fill_probe (LIKE %I)', t);
    FOR c IN SELECT a.attname FROM pg_attribute a
              WHERE a.attrelid = 'pg_temp.qox_fill_probe'::regclass AND a.attnum > 0
                AND a.atttypid = 'varchar'::regtype LOOP
        EXECUTE format('ALTER TABLE pg_temp.qox_fill_probe ALTER COLUMN %I TYPE text', c.attname);
    END LOOP;
    EXECUTE format('INSERT INTO pg_temp.qox_fill_probe %s', p_rows);
    FOR c IN SELECT a.attname, a.atttypmod - 4 AS maxlen FROM pg_attribute a
              WHERE a.attrelid = to_regclass(quote_ident(t)) AND a.attnum > 0
                AND NOT a.attisdropped AND a.atttypid = 'varchar'::regtype
                AND a.atttypmod > 4 ORDER BY a.attnum LOOP
        EXECUTE format('SELECT max(length(%I)) FROM pg_temp.qox_fill_probe', c.attname)
           INTO actual;
        IF actual > c.maxlen THEN
            DROP TABLE pg_temp.qox_fill_probe;
            RAISE EXCEPTION 'value too long for column "%" of table "%" (actual: %, maximum: %)',
                upper(c.attname), upper(t), actual, c.maxlen
                USING ERRCODE = 'string_data_right_truncation';
        END IF;
    END LOOP;
    DROP TABLE pg_temp.qox_fill_probe;
    RAISE;
END;
$$;
