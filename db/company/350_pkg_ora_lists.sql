-- The parameters of list jobs and the dynamic columns of lists.
--
-- VARIABILE_SESIUNE holds, per job line (CODJOB1), the statements that give a list its
-- parameters: the list's SetParams call recorded when the line's dialog was confirmed (TIP_SQL 0,
-- ORDINE 1) and the statements that refill the list's work tables (TIP_SQL 1, ORDINE below 1).
-- The job runner replays a line's rows in the order of ORDINE in one block before it generates
-- the list: an INSERT row as it is, any other row (one call, schema.function(arguments)) behind
-- the procedure-call keyword; so the list sees the work tables and the package state of the
-- recording.
--
-- PKG_ORA_LISTS.GET_VALUES_FROM_TMP (the program calls it when a list being recorded clears its
-- parameters) stores, for every work table registered in JOB_TMP_TABELE, one
-- PKG_ORA_LISTS.CLEAR_TMP call (which empties a registered work table and refuses any other
-- table) and one INSERT row per row of the table. The sub-unit argument is not needed here: the
-- job runner sets the job's sub-unit before the replay.
--
-- LIST_BAGA_DINAMIC_COLS(list id) adds to TMP_DINAMIC_COLS the dynamic columns configured for
-- the list in LISTE_COLOANE_DINAMICE; the list catalogue's dispatch calls it after a definition.
-- TMP_MANEVRA_LISTE, the selection table of list dialogs, gets its third and fourth pairs.

CREATE TABLE variabile_sesiune (
    codjob1   bigint NOT NULL,               -- the job line
    sql_exec  text NOT NULL,                 -- one call
    tip_sql   integer NOT NULL DEFAULT 0,    -- 0 the list's parameter call, 1 a work table
    ordine    integer NOT NULL DEFAULT 1     -- order of replay
);
CREATE INDEX variabile_sesiune_codjob1 ON variabile_sesiune (codjob1, ordine);

-- Work tables (name without TMP_) whose rows a job line keeps.
CREATE TABLE job_tmp_tabele (
    tabela  varchar(60) PRIMARY KEY
);
INSERT INTO job_tmp_tabele (tabela) VALUES ('MANEVRA_LISTE'), ('MANEVRA');

-- Dynamic columns of lists, by list id (the columns of TMP_DINAMIC_COLS).
CREATE TABLE liste_coloane_dinamice (
    listid      integer NOT NULL,
    fieldname   varchar(100) NOT NULL,
    display     varchar(200),
    indexlocal  integer,
    ftype       integer,                    -- 1 date, 2 text, else number
    fsize       integer,
    PRIMARY KEY (listid, fieldname)
);

ALTER TABLE manevra_liste ADD COLUMN filtru2 varchar(30), ADD COLUMN valoare2 varchar(100),
                          ADD COLUMN filtru3 varchar(30), ADD COLUMN valoare3 varchar(100);

-- The registered work table of a name ("TMP_MANEVRA_LISTE"), as the session's table name.
CREATE FUNCTION pkg_ora_lists_tmp_table(p_table varchar) RETURNS varchar
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
    t varchar;
BEGIN
    SELECT 'tmp_' || lower(tabela) INTO t FROM job_tmp_tabele
     WHERE 'TMP_' || upper(tabela) = upper(btrim(p_table));
    IF t IS NULL THEN
        RAISE EXCEPTION '|Tabela de lucru necunoscuta: %|', coalesce(p_table, 'NULL');
    END IF;
    IF to_regclass('pg_temp.' || t) IS NULL THEN
        RAISE EXCEPTION '|Tabela de lucru % lipseste din sesiune|', upper(t);
    END IF;
    RETURN t;
END;
$$;

-- Empties a registered work table of the session (a replayed job line).
CREATE FUNCTION pkg_ora_lists_clear_tmp(p_table varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    EXECUTE format('DELETE FROM pg_temp.%I', pkg_ora_lists_tmp_table(p_table));
END;
$$;

-- Stores the rows of the session's registered work tables for a job line; 1 when stored, 0
-- for no job line.
CREATE FUNCTION pkg_ora_lists_get_values_from_tmp(INOUT qox_result integer, p_subunit numeric,
                                                  p_codjob numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
    t record;
    r record;
    k integer := 0;
BEGIN
    IF coalesce(p_codjob, 0) <= 0 THEN
        qox_result := 0;
        RETURN;
    END IF;
    DELETE FROM variabile_sesiune WHERE codjob1 = p_codjob AND tip_sql = 1;
    FOR t IN SELECT upper(tabela) AS tabela FROM job_tmp_tabele ORDER BY tabela LOOP
        CONTINUE WHEN to_regclass('pg_temp.tmp_' || lower(t.tabela)) IS NULL;
        k := k + 1;
        INSERT INTO variabile_sesiune (codjob1, sql_exec, tip_sql, ordine)
        VALUES (p_codjob, upper(current_schema()) || '.PKG_ORA_LISTS_CLEAR_TMP(' ||
                              quote_literal('TMP_' || t.tabela) || ')', 1, k - 1000000);
        FOR r IN EXECUTE format('SELECT to_jsonb(x) AS j FROM pg_temp.%I x ORDER BY x::text',
                                'tmp_' || lower(t.tabela)) LOOP
            k := k + 1;
            INSERT INTO variabile_sesiune (codjob1, sql_exec, tip_sql, ordine)
            SELECT p_codjob,
                   'INSERT INTO TMP_' || t.tabela || '(' ||
                       string_agg(upper(e.key), ',' ORDER BY e.key) || ') VALUES (' ||
                       string_agg(quote_nullable(e.value), ',' ORDER BY e.key) || ')',
                   1, k - 1000000
              FROM jsonb_each_text(r.j) e;
        END LOOP;
    END LOOP;
    qox_result := 1;
END;
$$;

-- The dynamic columns configured for a list, added to the session's TMP_DINAMIC_COLS.
CREATE FUNCTION list_baga_dinamic_cols(p_listid integer) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
    INSERT INTO tmp_dinamic_cols (fieldname, display, indexlocal, ftype, fsize)
    SELECT fieldname, display, indexlocal, ftype, fsize FROM liste_coloane_dinamice
     WHERE listid = p_listid ORDER BY indexlocal;
END;
$$;
